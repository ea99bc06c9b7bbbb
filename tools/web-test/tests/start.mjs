// Starting without what the game needs, and quitting.
import { sleep, css, waitForSettled, meanColour } from '../harness.mjs';

const tests = [];
const test = (name, fn, options = {}) => tests.push({ name, fn, ...options });

test('a browser without WebAssembly or WebGL gets a clear message', async ({ server, freshPage, closePage }) => {
  const cases = [
    ['WebAssembly', () => { delete window.WebAssembly; }, /needs a browser with WebAssembly/],
    ['WebGL', () => {
      const get = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) { return kind === 'webgl' ? null : get.call(this, kind, ...rest); };
    }, /needs a browser with WebGL/],
  ];
  for (const [what, before, want] of cases) {
    const page = await freshPage({ before });
    try {
      await page.goto(server.url);
      await sleep(300);
      // Without WebGL the program's script still comes: it must not start the game over the message.
      if (what === 'WebGL') {
        await page.waitForFunction(() => performance.getEntriesByName('palomerra-script').length > 0, { timeout: 20000 });
        await sleep(1000);
      }
      const text = await page.$eval('#message', (m) => m.style.display === 'block' ? m.textContent : '');
      if (!want.test(text)) throw new Error(`without ${what}: "${text}"`);
      if (await page.evaluate(() => window.palomerraExit !== undefined)) throw new Error(`without ${what} the program ran`);
    } finally { await closePage(page); }
  }
});

test('the address\'s options reach the game: ?no-ads alone or with others shows no banner, the plain address does', async ({ server, freshPage, closePage }) => {
  const adTag = [0.03, 0.945, 0.12, 0.975];   // the banner's yellow "AD" at the menu's foot
  for (const [query, banner] of [['', true], ['?no-ads', false], ['?no-ads&seed=5', false]]) {
    const page = await freshPage();
    try {
      await page.goto(server.url + query);
      await waitForSettled(page);
      await sleep(2500);
      const [r, g, b] = await meanColour(page, adTag);
      if ((r > 180 && g > 140 && b < 120) !== banner) throw new Error(`"${query}": the banner's place is ${r},${g},${b}`);
    } finally { await closePage(page); }
  }
});

test('quitting from the exit panel ends the game with a message', async ({ server, freshPage, closePage }) => {
  const page = await freshPage();
  try {
    await page.goto(server.url + '?no-ads');
    await waitForSettled(page);
    await sleep(2500);
    await page.keyboard.press('Escape');
    await sleep(1000);
    await page.touchscreen.tap(...css(360, 900));    // QUIT
    await page.waitForFunction('window.palomerraExit !== undefined', { timeout: 10000 });
    const text = await page.$eval('#message', (m) => m.textContent);
    if (!/Thanks for playing/.test(text)) throw new Error('message: ' + text);
  } finally { await closePage(page); }
});

export default tests;
