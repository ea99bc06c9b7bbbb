// Playing with a finger and with the mouse; a second finger; the back key.
import path from 'node:path';
import { shots, sleep, css, waitForSettled, meanColour, near, storedValue } from '../harness.mjs';

const tests = [];
const test = (name, fn, options = {}) => tests.push({ name, fn, ...options });

async function diveInArena({ server, reloadWithScript }, page, input) {
  // The tutorial was seen on an earlier run: its flag is in the page's storage.
  const seeded = await reloadWithScript(page, 'set pref tutorial int 1\n');
  if (seeded.status !== 0) throw new Error('could not prepare the store:\n' + seeded.log);
  await waitForSettled(page);
  await page.evaluateOnNewDocument(() => { delete window.palomerraScript; });
  await page.goto(server.url + '?no-ads&scene=Gameplay1');
  await waitForSettled(page);
  await sleep(1500);
  await input.tap(...css(540, 740));            // PLAY on the target panel
  await sleep(2500);                            // the game takes a finger a moment later
  await input.press(...css(540, 1000));         // aim straight down the cliff
  await sleep(150);
  await input.release(...css(540, 1000));
  // The coins count up after the splash; the storage follows frame by frame.
  for (let i = 0; i < 60 && (await storedValue(page, 'Coins')) !== 30; i++) await sleep(500);
  const coins = await storedValue(page, 'Coins');
  await page.screenshot({ path: path.join(shots, `dive-${input.name}.png`) });
  if (coins !== 30) throw new Error(`a cleared first dive gives 30 coins; the storage holds ${coins}`);
}

test('a dive with touch clears the first level', async (kit) => {
  const { freshPage, closePage } = kit;
  const page = await freshPage();
  try {
    const cdp = await page.createCDPSession();
    const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }] });
    await diveInArena(kit, page, {
      name: 'touch',
      tap: (x, y) => page.touchscreen.tap(x, y),
      press: (x, y) => touch('touchStart', x, y),
      release: () => touch('touchEnd'),
    });
  } finally { await closePage(page); }
});

test('a dive with the mouse clears the first level', async (kit) => {
  const { freshPage, closePage } = kit;
  const page = await freshPage({ touch: false });
  try {
    await diveInArena(kit, page, {
      name: 'mouse',
      tap: (x, y) => page.mouse.click(x, y),
      press: async (x, y) => { await page.mouse.move(x, y); await page.mouse.down(); },
      release: () => page.mouse.up(),
    });
  } finally { await closePage(page); }
});

test('a second finger is ignored while the first is down', async ({ server, freshPage, closePage }) => {
  const page = await freshPage();
  try {
    await page.goto(server.url + '?no-ads&scene=Gameplay1');
    await waitForSettled(page);
    await sleep(1500);
    const panel = [0.36, 0.595, 0.64, 0.635];  // the green PLAY button
    const shown = await meanColour(page, panel);
    const cdp = await page.createCDPSession();
    const [sx, sy] = css(540, 1700), [px, py] = css(540, 740);
    const touches = (points) => ({ touchPoints: points.map(([x, y, id]) => ({ x, y, id })) });
    // The first finger rests on open sky; a second one taps PLAY and lifts; then the first lifts.
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', ...touches([[sx, sy, 1]]) });
    await sleep(100);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', ...touches([[sx, sy, 1], [px, py, 2]]) });
    await sleep(100);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', ...touches([[sx, sy, 1]]) });
    await sleep(100);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await sleep(1500);
    const after = await meanColour(page, panel);
    if (!near(after, shown, 12)) throw new Error(`the second finger pressed PLAY (rgb(${shown}) -> rgb(${after}))`);
    // The first finger presses PLAY while a second one comes and goes on the sky: the press still lands.
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', ...touches([[px, py, 3]]) });
    await sleep(100);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', ...touches([[px, py, 3], [sx, sy, 4]]) });
    await sleep(100);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', ...touches([[px, py, 3]]) });
    await sleep(100);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await sleep(1500);
    await page.screenshot({ path: path.join(shots, 'second-finger.png') });
    if (near(await meanColour(page, panel), shown, 12)) throw new Error('the first finger\'s press on PLAY did nothing');
  } finally { await closePage(page); }
});

test('Escape and the browser Back button are the back key; Back stays on the page', async ({ server, freshPage, closePage }) => {
  for (const how of ['Escape', 'history']) {
    const page = await freshPage();
    try {
      await page.goto(server.url + '?no-ads');
      await waitForSettled(page);
      await sleep(2500);
      const before = await meanColour(page, [0.3, 0.4, 0.7, 0.5]);
      if (how === 'Escape') await page.keyboard.press('Escape');
      else await page.evaluate(() => history.back());
      await sleep(1500);
      const after = await meanColour(page, [0.3, 0.4, 0.7, 0.5]);
      await page.screenshot({ path: path.join(shots, `back-${how}.png`) });
      // The exit panel covers the middle of the menu.
      if (near(after, before, 30)) throw new Error(`${how}: no exit panel (rgb(${before}) -> rgb(${after}))`);
      if (!page.url().startsWith(server.url)) throw new Error(`${how}: the page was left for ${page.url()}`);
    } finally { await closePage(page); }
  }
});

export default tests;
