// A phone's screen: the notch's insets reach the game's safe area and follow
// a resize and a turn, the full-screen control sits inside them (and only
// where the browser has full screen, never on a message page), and a phone
// held sideways is covered by a picture asking to turn it while the game
// waits under it.
import path from 'node:path';
import { shots, sleep, css, waitForSettled, waitForExit, meanColour, near } from '../harness.mjs';

const tests = [];
const test = (name, fn, options = {}) => tests.push({ name, fn, ...options });

const touch = { deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const upright = { width: 390, height: 844, ...touch };
const sideways = { width: 844, height: 390, ...touch };
const notch = { top: 100, right: 0, bottom: 34, left: 0 };   // the game's area is the whole screen

async function setInsets(page, insets) {
  if (!page.cdp) page.cdp = await page.createCDPSession();
  await page.cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
}
// Turns (or resizes) the phone with the insets of its new position, as the
// browser reports both together.
async function turnTo(page, viewport, insets) {
  await setInsets(page, insets);
  await page.setViewport(viewport);
  await sleep(500);
}
const gameSees = (page) => page.evaluate(() => PalomerraScreen.seen);
const covered = (page) => page.$eval('#turn', (t) => getComputedStyle(t).display !== 'none');
const fullScreenBox = (page) => page.$eval('#fullscreen', (b) => {
  if (getComputedStyle(b).display === 'none') return null;
  const r = b.getBoundingClientRect();
  return [r.left, r.top, r.right, r.bottom];
});
// The control lies inside the page less its insets.
function expectInside(box, viewport, insets, when) {
  if (!box) throw new Error(`${when}: no full-screen control`);
  const [l, t, r, b] = box;
  if (l < insets.left || t < insets.top || r > viewport.width - insets.right || b > viewport.height - insets.bottom)
    throw new Error(`${when}: the full-screen control at [${box}] is not inside the insets ${JSON.stringify(insets)}`);
}
// A fingerprint of the game's canvas: the same while nothing in it moves.
const picture = (page) => page.evaluate(() => {
  const c = document.getElementById('canvas');
  const copy = document.createElement('canvas');
  copy.width = c.width; copy.height = c.height;
  const g = copy.getContext('2d');
  g.drawImage(c, 0, 0);
  const d = g.getImageData(0, 0, c.width, c.height).data;
  let h = 0;
  for (let i = 0; i < d.length; i += 4) h = (h * 31 + d[i] + d[i + 1] * 7 + d[i + 2] * 13) >>> 0;
  return h;
});
// Whether the canvas changes within a while (a busy machine draws few frames).
async function moves(page, withinMs = 2500) {
  const before = await picture(page);
  for (let waited = 0; waited < withinMs; waited += 250) {
    await sleep(250);
    if ((await picture(page)) !== before) return true;
  }
  return false;
}

test('notch insets reach the scene\'s safe area', async ({ server, freshPage, closePage }) => {
  const page = await freshPage({ script: 'frames 3\ndump /data/screen.json\n' });
  try {
    await page.setViewport(upright);
    await setInsets(page, notch);
    await page.goto(server.url + '?no-ads');
    const r = await waitForExit(page, 60000);
    if (r.status !== 0) throw new Error('the script failed:\n' + r.log);
    const dump = JSON.parse(await page.evaluate(() => Module.FS.readFile('/data/screen.json', { encoding: 'utf8' })));
    // The game's area is the whole 1170 x 2532 pixels; the notch takes 300 of them at the top and the
    // home bar 102 at the bottom. The reference canvas's width fits the screen's: 1170 / 1080 pixels a unit.
    const s = 1170 / 1080;
    const want = [0, 960 - (1266 - 102) / s, 1080, 2130 / s];
    const canvas = dump.objects.find((o) => o.name === 'Canvas');
    for (const [what, got] of [['safeAreaCanvas', dump.safeAreaCanvas], ['the scene\'s Canvas', canvas && canvas.canvasRect]]) {
      if (!got || got.some((v, i) => Math.abs(v - want[i]) > 1)) throw new Error(`${what} is [${got}], expected about [${want}]`);
    }
  } finally { await closePage(page); }
});

test('the safe area and the full-screen control follow a resize and a turn of the phone', async ({ server, freshPage, closePage }) => {
  const page = await freshPage();
  try {
    await page.setViewport(upright);
    await setInsets(page, notch);
    await page.goto(server.url + '?no-ads');
    await waitForSettled(page);
    await sleep(2500);   // what grows or flies in has arrived
    await page.screenshot({ path: path.join(shots, 'phone-notch.png') });
    // [what, viewport, insets, the game's safe area in its pixels, covered]
    // The game's area is the whole screen: 1170 x 2532 pixels upright.
    const steps = [
      ['a notch', upright, notch, [0, 102, 1170, 2130], false],
      // 1290 x 2796 pixels; rounded corners cut its sides.
      ['a larger phone with rounded corners', { ...upright, width: 430, height: 932 }, { top: 59, right: 20, bottom: 34, left: 20 }, [60, 102, 1170, 2517], false],
      // 2532 x 1170 pixels, the notch at a side.
      ['turned sideways', sideways, { top: 0, right: 47, bottom: 21, left: 47 }, [141, 63, 2250, 1107], true],
      ['upright again', upright, notch, [0, 102, 1170, 2130], false],
    ];
    for (const [what, viewport, insets, want, cover] of steps) {
      await turnTo(page, viewport, insets);
      const seen = await gameSees(page);
      if (!seen || seen.some((v, i) => v !== want[i])) throw new Error(`${what}: the game's safe area is [${seen}], expected [${want}]`);
      if (await covered(page) !== cover) throw new Error(`${what}: the turn-your-phone picture is ${cover ? 'not ' : ''}shown`);
      if (!cover) expectInside(await fullScreenBox(page), viewport, insets, what);
      else if (await fullScreenBox(page)) throw new Error(`${what}: the full-screen control shows over the cover`);
    }
    // Insets that leave nothing of the game are not believed: it keeps its whole area, and says why.
    await turnTo(page, upright, { top: 500, right: 0, bottom: 500, left: 0 });
    const whole = await gameSees(page);
    if (whole.join() !== '0,0,1170,2532') throw new Error(`insets over the whole game: the game's safe area is [${whole}]`);
    const log = await page.evaluate(() => window.palomerraLog.join('\n'));
    if (!/safe-area insets cover the whole game/.test(log)) throw new Error('no warning about the insets that leave nothing');
  } finally { await closePage(page); }
});

test('the full-screen control shows only where the browser has full screen, and never on a message page', async ({ server, freshPage, closePage }) => {
  const noFullScreen = () => { delete Element.prototype.requestFullscreen; delete Element.prototype.webkitRequestFullscreen; };
  const webkitOnly = () => {
    delete Element.prototype.requestFullscreen;
    Element.prototype.webkitRequestFullscreen = function () { window.fullScreenAsked = true; };
  };
  const noWebGL = () => {
    const get = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) { return kind === 'webgl' ? null : get.call(this, kind, ...rest); };
  };
  const quit = async (page) => {
    await sleep(2500);
    await page.keyboard.press('Escape');
    await sleep(1000);
    await page.touchscreen.tap(...css(360, 900));   // QUIT
    await page.waitForFunction('window.palomerraExit !== undefined', { timeout: 10000 });
  };
  // [what, set-up before the page, what happens on it, shown, a tap on it asks for full screen]
  const cases = [
    ['a browser with full screen', null, null, true, true],
    ['a browser with only WebKit\'s full screen', webkitOnly, null, true, true],
    ['a browser without full screen (an iPhone)', noFullScreen, null, false],
    ['the "needs WebGL" message', noWebGL, null, false],
    ['the "could not be loaded" message', null, 'block the program', false],
    ['the message after quitting', null, quit, false],
  ];
  for (const [what, before, then, shown, tapAsks] of cases) {
    const page = await freshPage(before ? { before } : {});
    try {
      if (then === 'block the program') {
        await page.setRequestInterception(true);
        page.on('request', (req) => (/\/palomerra(\.[0-9a-f]{8})?\.js$/.test(req.url()) ? req.abort() : req.continue()));
      }
      await page.goto(server.url + '?no-ads');
      await sleep(300);
      if (typeof then === 'function') await then(page);
      if (then === 'block the program' &&
          !/could not be loaded/.test(await page.$eval('#message', (m) => m.textContent))) throw new Error(`${what}: no message`);
      const box = await fullScreenBox(page);
      if (!!box !== shown) throw new Error(`${what}: the full-screen control is ${shown ? 'missing' : 'shown'}`);
      if (tapAsks) {
        await page.click('#fullscreen');
        await sleep(300);
        if (!await page.evaluate(() => window.fullScreenAsked || !!document.fullscreenElement))
          throw new Error(`${what}: a tap did not ask for full screen`);
      }
    } finally { await closePage(page); }
  }
});

test('a phone held sideways shows the turn-your-phone picture and the game waits under it', async ({ server, freshPage, closePage }) => {
  const page = await freshPage();
  // The middle of the target panel: it changes when the panel goes (PLAY) or the exit panel comes (Back).
  const panel = () => meanColour(page, [0.15, 0.45, 0.85, 0.6]);
  const same = (a, b) => near(a, b, 12);
  try {
    await page.setViewport(upright);
    await page.goto(server.url + '?no-ads&scene=Gameplay1');
    await waitForSettled(page);
    await sleep(1500);
    if (!await moves(page)) throw new Error('the arena does not move upright');
    const before = await panel();
    await turnTo(page, sideways, {});
    await page.screenshot({ path: path.join(shots, 'phone-sideways.png') });
    if (!await covered(page)) throw new Error('no turn-your-phone picture on a phone held sideways');
    if (await moves(page)) throw new Error('the game goes on under the cover');
    // The phone's Back and a tap on the target panel's PLAY (the game's area is the whole 844 x 390) reach nothing.
    await page.evaluate(() => history.back());
    await page.touchscreen.tap(422, 242);
    await sleep(700);
    await turnTo(page, upright, {});
    if (await covered(page)) throw new Error('the picture stays on a phone turned upright');
    if (!await moves(page)) throw new Error('the game does not go on upright');
    const after = await panel();
    if (!same(after, before)) throw new Error(`the game took input under the cover: the target panel went from rgb(${before}) to rgb(${after})`);
    await page.evaluate(() => history.back());
    await sleep(1000);
    await page.screenshot({ path: path.join(shots, 'phone-upright-again.png') });
    if (same(await panel(), before)) throw new Error('upright again, Back opens no exit panel');
  } finally { await closePage(page); }
});

test('a tablet and a desktop window in landscape play without the cover', async ({ server, freshPage, closePage }) => {
  const cases = [
    ['a low landscape desktop window', { width: 844, height: 390, deviceScaleFactor: 1 }, false],
    ['a tablet held sideways', { width: 1024, height: 768, deviceScaleFactor: 2, hasTouch: true, isMobile: true }, true],
  ];
  for (const [what, viewport, touch] of cases) {
    const page = await freshPage({ touch });
    try {
      await page.setViewport(viewport);
      await page.goto(server.url + '?no-ads&scene=Gameplay1');
      await waitForSettled(page);
      await sleep(1000);
      if (await covered(page)) throw new Error(`${what}: the turn-your-phone picture is shown`);
      if (!await moves(page)) throw new Error(`${what}: the game does not go on`);
    } finally { await closePage(page); }
  }
});

export default tests;
