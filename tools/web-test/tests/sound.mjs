// Sound in the page.
import { sleep, css, waitForSettled } from '../harness.mjs';

const tests = [];
const test = (name, fn, options = {}) => tests.push({ name, fn, ...options });

test('sound starts with the first touch and the game is heard', async ({ server, freshPage, closePage }) => {
  const page = await freshPage();
  try {
    await page.goto(server.url + '?no-ads');
    await waitForSettled(page);
    await sleep(1500);
    const silent = await page.evaluate(() => Module.palomerra.audio.played());
    if (silent[0] !== 0) throw new Error('sound played before any touch: ' + silent);
    await page.touchscreen.tap(...css(540, 1500));  // open sky: a touch that presses nothing
    await page.touchscreen.tap(...css(540, 480));   // PLAY: a button's click sound
    await sleep(2000);
    const [blocks, heard] = await page.evaluate(() => Module.palomerra.audio.played());
    if (blocks === 0 || heard === 0) throw new Error(`after the first touch: ${blocks} blocks played, ${heard} heard`);
  } finally { await closePage(page); }
});

export default tests;
