// The browser build's tests: headless Chromium plays the page served from
// build/web on 127.0.0.1. Every test gets a fresh browser context (its own
// page storage); a reload in it keeps the storage, as a player's tab does.
//   node tools/web-test/web_tests.mjs [build/web] [name filter]
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, launch, waitForExit, waitForSettled, meanColour, near, storedValue } from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const webDir = path.resolve(process.argv[2] || path.join(root, 'build/web'));
const filter = process.argv[3] || '';
const shots = path.join(root, 'build/web-test');
fs.mkdirSync(shots, { recursive: true });

// Reference canvas points (1080 x 1920, y up) to CSS pixels of the 540 x 960 page.
const css = (x, y) => [x / 2, (1920 - y) / 2];
const SKY = [123, 194, 245], SEA = [27, 137, 172];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

let server, browser;
const tests = [];
const test = (name, fn) => tests.push({ name, fn });

async function freshPage({ touch = true, script, before } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, hasTouch: touch, isMobile: touch });
  page.on('pageerror', (e) => console.log('    page error: ' + e.message));
  if (script !== undefined) await page.evaluateOnNewDocument((s) => { window.palomerraScript = s; }, script);
  if (before) await page.evaluateOnNewDocument(before);
  page.context = context;
  return page;
}
async function closePage(page) { await page.context.close(); }

async function expectPasses(page, query, timeoutMs = 150000) {
  await page.goto(server.url + query);
  const r = await waitForExit(page, timeoutMs);
  if (r.status !== 0) throw new Error(`the script failed (status ${r.status}):\n${r.log}`);
  return r.log;
}

// Reloads with a handed-in script (a harness script replaces the address's).
async function reloadWithScript(page, script, query = '?no-ads') {
  await page.evaluateOnNewDocument((s) => { window.palomerraScript = s; }, script);
  await page.goto(server.url + query);
  return waitForExit(page, 60000);
}

// Without a share sheet a share is a download: each one is decoded by the
// browser and kept in window.downloads as [name, type, width, height, frames].
function decodeDownloads() {
  window.downloads = [];
  Object.defineProperty(navigator, 'share', { value: undefined });
  HTMLAnchorElement.prototype.click = function () {
    if (!this.download) return;
    const name = this.download;
    fetch(this.href).then((r) => r.blob()).then(async (blob) => {
      const decoder = new ImageDecoder({ data: blob.stream(), type: blob.type });
      await decoder.tracks.ready;
      const { image } = await decoder.decode();
      window.downloads.push([name, blob.type, image.displayWidth, image.displayHeight, decoder.tracks.selectedTrack.frameCount]);
    }).catch((e) => window.downloads.push([name, String(e)]));
  };
}

// ---- automation in the page ---------------------------------------------------
for (const file of fs.readdirSync(path.join(root, 'examples')).filter((f) => f.endsWith('.script')).sort()) {
  test(`example ${file} passes in the page`, async () => {
    const page = await freshPage({ before: decodeDownloads });
    try {
      const log = await expectPasses(page, `?script=examples/${file}&no-ads`);
      if (!log.includes(`${file}: passed`)) throw new Error('no pass message:\n' + log);
      if (file === 'dive_replay.script') {
        // The shared clip is an animated WebP at the clip's width that the browser plays.
        await page.waitForFunction('window.downloads.length > 0', { timeout: 10000 }).catch(() => {});
        const downloads = await page.evaluate(() => window.downloads);
        const [name, type, width, height, frames] = downloads[0] || [];
        if (downloads.length !== 1 || !/\.webp$/.test(name) || type !== 'image/webp' || width !== 540 || height !== 960 || !(frames > 10))
          throw new Error('the shared clip: ' + JSON.stringify(downloads));
      }
    } finally { await closePage(page); }
  });
}

test('a browser that cannot make WebP pictures says the clip could not be saved', async () => {
  // Browsers without a WebP encoder hand back a PNG for any type they do not know.
  const example = fs.readFileSync(path.join(root, 'examples/dive_replay.script'), 'utf8');
  const upToShare = example.slice(0, example.indexOf('wait for text Canvas/ReplayOverlay/Strip/Message'));
  const page = await freshPage({
    script: upToShare + 'wait for text Canvas/ReplayOverlay/Strip/Message "The clip could not be saved. Tap to go back."\nexpect replaying true\n',
    before: () => {
      const toDataURL = HTMLCanvasElement.prototype.toDataURL;
      HTMLCanvasElement.prototype.toDataURL = function (type, quality) { return toDataURL.call(this, type === 'image/webp' ? 'image/png' : type, quality); };
    },
  });
  try {
    await page.goto(server.url + '?no-ads');
    const r = await waitForExit(page, 150000);
    if (r.status !== 0) throw new Error(`the script failed (status ${r.status}):\n${r.log}`);
    if (!r.log.includes('cannot encode a frame: this browser cannot make WebP pictures')) throw new Error('no reason in the log:\n' + r.log);
  } finally { await closePage(page); }
});

test('a failing script reports the line as on the desktop, a bad one is refused', async () => {
  const page = await freshPage({ script: 'wait 0.5\nexpect scene Gallery\n' });
  try {
    await page.goto(server.url + '?no-ads');
    const r = await waitForExit(page, 60000);
    if (r.status !== 1 || !/handed\.script:2: .*Gallery/.test(r.log)) throw new Error(`status ${r.status}:\n${r.log}`);
    const bad = await reloadWithScript(page, 'hop 3\n');
    if (bad.status !== 2 || !/handed\.script:1:/.test(bad.log)) throw new Error(`status ${bad.status}:\n${bad.log}`);
  } finally { await closePage(page); }
});

test('an address naming a script outside the examples is refused', async () => {
  const page = await freshPage();
  try {
    await page.goto(server.url + '?script=../../etc/passwd');
    const text = await page.$eval('#message', (m) => m.style.display === 'block' ? m.textContent : '');
    if (!/only the packaged examples/.test(text)) throw new Error('no refusal shown: ' + text);
    if (await page.evaluate(() => window.palomerraExit !== undefined || !!window.Module)) throw new Error('the game started');
  } finally { await closePage(page); }
});

test('a browser without WebAssembly or WebGL gets a clear message', async () => {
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
      const text = await page.$eval('#message', (m) => m.style.display === 'block' ? m.textContent : '');
      if (!want.test(text)) throw new Error(`without ${what}: "${text}"`);
    } finally { await closePage(page); }
  }
});

test('quitting from the exit panel ends the game with a message', async () => {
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

// ---- pictures -------------------------------------------------------------------
const pictures = [
  { name: 'menu', query: '?no-ads', boxes: [['sky', [0.05, 0.45, 0.25, 0.6], [118, 186, 232]], ['sea', [0.05, 0.92, 0.95, 0.99], [24, 112, 160]]] },
  { name: 'gallery', query: '?no-ads&scene=Gallery', boxes: [['background', [0.05, 0.85, 0.95, 0.99], [31, 111, 168]]] },
  { name: 'arena', query: '?no-ads&scene=Gameplay2', boxes: [['sky', [0.9, 0.4, 0.99, 0.6], [150, 210, 245]], ['sea', [0.4, 0.94, 0.99, 0.99], [27, 137, 172]]] },
];
for (const p of pictures) {
  test(`the ${p.name} is drawn with its sky and sea`, async () => {
    const page = await freshPage();
    try {
      await page.goto(server.url + p.query);
      await waitForSettled(page);
      await sleep(2500);  // what grows or flies in has arrived
      await page.screenshot({ path: path.join(shots, `${p.name}.png`) });
      for (const [what, box, want] of p.boxes) {
        const got = await meanColour(page, box);
        if (!near(got, want, 40)) throw new Error(`${what} at ${box} is rgb(${got}), expected about rgb(${want})`);
      }
    } finally { await closePage(page); }
  });
}

// ---- playing with a finger and with the mouse ------------------------------------
async function diveInArena(page, input) {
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

test('a dive with touch clears the first level', async () => {
  const page = await freshPage();
  try {
    const cdp = await page.createCDPSession();
    const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }] });
    await diveInArena(page, {
      name: 'touch',
      tap: (x, y) => page.touchscreen.tap(x, y),
      press: (x, y) => touch('touchStart', x, y),
      release: () => touch('touchEnd'),
    });
  } finally { await closePage(page); }
});

test('a dive with the mouse clears the first level', async () => {
  const page = await freshPage({ touch: false });
  try {
    await diveInArena(page, {
      name: 'mouse',
      tap: (x, y) => page.mouse.click(x, y),
      press: async (x, y) => { await page.mouse.move(x, y); await page.mouse.down(); },
      release: () => page.mouse.up(),
    });
  } finally { await closePage(page); }
});

test('a second finger is ignored while the first is down', async () => {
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

test('a landscape desktop window letterboxes the game and the mouse lands where it is drawn', async () => {
  const page = await freshPage({ touch: false });
  try {
    await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1 });
    await page.goto(server.url + '?no-ads');
    await waitForSettled(page);
    await sleep(2500);
    // The area is 405 x 720 at x = 437: black bars beside it.
    const bar = await meanColour(page, [0.01, 0.2, 0.3, 0.8]);
    const title = [0.42, 0.11, 0.58, 0.15];
    const red = await meanColour(page, title);
    if (!near(bar, [0, 0, 0], 2)) throw new Error(`the bar beside the game is rgb(${bar})`);
    if (!(red[0] - red[1] > 60)) throw new Error(`no title banner where the menu draws it: rgb(${red})`);
    await page.mouse.click(437 + 270 * 0.75, 645 * 0.75);   // PLAY, scaled into the area
    await sleep(2000);
    await page.screenshot({ path: path.join(shots, 'landscape.png') });
    const after = await meanColour(page, title);
    if (after[0] - after[1] > 60) throw new Error(`the click on PLAY did not reach it (title still rgb(${after}))`);
  } finally { await closePage(page); }
});

// ---- progress --------------------------------------------------------------------
test('coins won survive a reload', async () => {
  const page = await freshPage();
  try {
    await expectPasses(page, '?script=examples/first_dive.script&no-ads');
    await waitForSettled(page);
    // A float and a string of every kind of character come back exactly too.
    const set = await reloadWithScript(page, 'set pref probeFloat float -0.375\nset pref probeText string "Zoë ✓ \\"q\\""\nwait 0.1\n');
    if (set.status !== 0) throw new Error('setting the probes:\n' + set.log);
    await waitForSettled(page);
    const r = await reloadWithScript(page, 'wait 1\nexpect pref Coins 30\nexpect pref tutorial 1\nexpect pref probeFloat -0.375\n' +
                                           'expect pref probeText "Zoë ✓ \\"q\\""\ntap Canvas/PlayButton\nwait 2\nexpect text Canvas/Coins/Text "30"\n');
    if (r.status !== 0) throw new Error('after the reload:\n' + r.log);
  } finally { await closePage(page); }
});

test('damaged or missing page storage gives a warning and a game that plays', async () => {
  const script = 'wait 1\nexpect scene "Main Manu"\nset pref Coins int 5\nwait 0.1\nexpect pref Coins 5\n';
  const damaged = await freshPage({ script, before: () => {
    // Rows a newer or broken build might have left, written before the game starts.
    const open = indexedDB.open('palomerra', 1);
    open.onupgradeneeded = () => {
      const prefs = open.result.createObjectStore('prefs', { keyPath: 'key' });
      prefs.put({ key: 'Coins', type: 9, value: 'lots' });
      prefs.put({ key: 'Level', type: 1, value: 'three' });
    };
  } });
  try {
    await damaged.goto(server.url + '?no-ads');
    const r = await waitForExit(damaged, 60000);
    if (r.status !== 0 || !/skipped a row/.test(r.log)) throw new Error(`status ${r.status}:\n${r.log}`);
  } finally { await closePage(damaged); }
  const none = await freshPage({ script, before: () => { Object.defineProperty(window, 'indexedDB', { value: undefined }); } });
  try {
    await none.goto(server.url + '?no-ads');
    const r = await waitForExit(none, 60000);
    if (r.status !== 0 || !/page storage cannot be used/.test(r.log)) throw new Error(`status ${r.status}:\n${r.log}`);
  } finally { await closePage(none); }
});

test('a full page storage keeps the changes and writes them once it has room', async () => {
  const page = await freshPage({ script: 'set pref Coins int 7\nwait 0.5\n', before: () => {
    window.storageFull = true;
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      if (window.storageFull) throw new DOMException('the disk is full', 'QuotaExceededError');
      return put.apply(this, args);
    };
  } });
  try {
    await page.goto(server.url + '?no-ads');
    const r = await waitForExit(page, 60000);
    if (r.status !== 0 || !/did not take the changes .*QuotaExceededError|disk is full/.test(r.log))
      throw new Error(`status ${r.status}:\n${r.log}`);
    if ((await storedValue(page, 'Coins')) !== null) throw new Error('a refused write landed');
    await page.evaluate(() => { window.storageFull = false; });
    await page.waitForFunction(() => Module.palomerra.storage.idle(), { timeout: 5000 });
    if ((await storedValue(page, 'Coins')) !== 7) throw new Error('the kept change was not written once there was room');
  } finally { await closePage(page); }
});

// ---- the back key -----------------------------------------------------------------
test('Escape and the browser Back button are the back key; Back stays on the page', async () => {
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

test('sound starts with the first touch and the game is heard', async () => {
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

// ---- services and the app's state ------------------------------------------------
test('links open in a new tab and a share without a share sheet downloads the picture', async () => {
  const page = await freshPage({ before: () => {
    window.opened = [];
    window.open = (address, target) => { window.opened.push([address, target]); return null; };
  } });
  // The downloaded picture must be a PNG the browser can decode (the build writes its own).
  await page.evaluateOnNewDocument(decodeDownloads);
  try {
    await page.goto(server.url + '?no-ads');
    await waitForSettled(page);
    await sleep(2500);
    await page.touchscreen.tap(...css(340, 310));   // rate the game
    await page.touchscreen.tap(...css(180, 1330));  // share
    await page.waitForFunction('window.opened.length > 0 && window.downloads.length > 0', { timeout: 10000 }).catch(() => {});
    const { opened, downloads } = await page.evaluate(() => ({ opened: window.opened, downloads: window.downloads }));
    if (opened.length !== 1 || !/^https:\/\//.test(opened[0][0]) || opened[0][1] !== '_blank')
      throw new Error('opened: ' + JSON.stringify(opened));
    if (downloads.length !== 1 || !/\.png$/.test(downloads[0][0]) || downloads[0][1] !== 'image/png' || downloads[0][2] !== 540 || downloads[0][3] !== 960)
      throw new Error('downloads: ' + JSON.stringify(downloads));
  } finally { await closePage(page); }
});

test('a page hidden for a while brings the app-open advertisement back with it; a quick look away does not', async () => {
  const page = await freshPage({ before: () => {
    let hidden = false;
    Object.defineProperty(document, 'hidden', { get: () => hidden });
    window.setHidden = (h) => { hidden = h; document.dispatchEvent(new Event('visibilitychange')); };
  } });
  try {
    await page.goto(server.url);
    await waitForSettled(page);
    await sleep(3000);
    const box = [0.3, 0.3, 0.7, 0.6];
    const before = await meanColour(page, box);
    const awayFor = async (ms) => {
      await page.evaluate(() => window.setHidden(true));
      await sleep(ms);
      await page.evaluate(() => window.setHidden(false));
      await sleep(1000);
      return meanColour(page, box);
    };
    const quick = await awayFor(300);
    if (!near(quick, before, 30)) throw new Error(`an advertisement after a quick look away (rgb(${before}) -> rgb(${quick}))`);
    const after = await awayFor(31000);  // the game shows one after 30 s away
    await page.screenshot({ path: path.join(shots, 'app-open.png') });
    if (near(after, before, 30)) throw new Error(`no advertisement after 31 s away (rgb(${before}) -> rgb(${after}))`);
  } finally { await closePage(page); }
});

// ---- run -------------------------------------------------------------------------
server = await serve(webDir);
browser = await launch();
let failed = 0;
for (const t of tests.filter((t) => t.name.includes(filter))) {
  const start = Date.now();
  try {
    await t.fn();
    console.log(`ok   ${t.name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
  } catch (e) {
    failed++;
    console.log(`FAIL ${t.name}\n    ${String(e.stack || e).split('\n').join('\n    ')}`);
  }
}
await browser.close();
await server.close();
console.log(failed ? `${failed} browser test(s) failed` : 'all browser tests passed');
process.exit(failed ? 1 : 0);
