// Sound in the page as a phone lives it: the cooked clips arriving after
// start, the audio context made by the first real activation, and silence
// while the page is really hidden (a second page brought to the front).
import { sleep, css, waitForSettled } from '../harness.mjs';

const tests = [];
const test = (name, fn, options = {}) => tests.push({ name, fn, ...options });

const played = (page) => page.evaluate(() => Module.palomerra.audio.played());
const sound = (page) => page.evaluate(() => Module.palomerra.audio.state());

// Every warning, error and failed request of a page, from its first request on.
function watchTrouble(page) {
  const trouble = [];
  page.on('console', (m) => { if (m.type() === 'warn' || m.type() === 'error') trouble.push(`console ${m.type()}: ${m.text()}`); });
  page.on('pageerror', (e) => trouble.push('page error: ' + e.message));
  page.on('requestfailed', (r) => trouble.push(`request failed: ${r.url()} (${r.failure()?.errorText})`));
  page.on('response', (r) => { if (r.status() >= 400) trouble.push(`HTTP ${r.status()}: ${r.url()}`); });
  return trouble;
}

// Loads the menu and waits until `clips` of the cooked clips have arrived.
async function openMenu(page, url, clips = 8) {
  await page.goto(url + '?no-ads');
  await waitForSettled(page);
  try {
    await page.waitForFunction((n) => Module.palomerra.audio.state().clips === n, { timeout: 10000, polling: 100 }, clips);
  } catch (e) {
    const log = await page.evaluate(() => window.palomerraLog.join('\n'));
    throw new Error(`${(await sound(page)).clips} of the cooked clips arrived, not ${clips}:\n${log}`);
  }
}

async function waitForHeard(page, since, what) {
  try {
    await page.waitForFunction((n) => Module.palomerra.audio.played()[1] > n, { timeout: 5000, polling: 100 }, since);
  } catch (e) { throw new Error(`${what}: nothing heard (${await played(page)} blocks played, heard)`); }
}

test('a load logs no warning and no failed request, and the menu music is heard from the first tap on', async ({ server, freshPage, closePage }) => {
  const page = await freshPage();
  try {
    const trouble = watchTrouble(page);
    const sounds = [];
    page.on('response', (r) => { if (/\/cooked\/sounds\/\w+(\.[0-9a-f]{8})?\.ogg$/.test(r.url())) sounds.push(r.url()); });
    await openMenu(page, server.url);
    await sleep(500);
    const before = await played(page);
    if (before[0] !== 0) throw new Error('sound played before any touch: ' + before);
    if ((await sound(page)).madeBy !== null) throw new Error('an audio context before any touch');
    if (sounds.length !== 8) throw new Error('the cooked sounds fetched: ' + sounds.join(', '));
    await page.touchscreen.tap(...css(540, 1500));  // open sky: a touch that presses nothing, so only the music sounds
    await waitForHeard(page, 0, 'after the first tap');
    const log = await page.evaluate(() => window.palomerraLog.join('\n'));
    if (/warning/.test(log)) trouble.push('the game warned:\n' + log);
    if (trouble.length) throw new Error(trouble.join('\n'));
  } finally { await closePage(page); }
});

// A clip that cannot be fetched or decoded is made by the game instead, with
// a warning, and a browser that cannot play Ogg Vorbis fetches none: the
// game makes them all at start. Either way the menu music plays.
const faults = [
  { what: 'a missing and a damaged clip', arrive: 6,
    before: async (page) => {
      await page.setRequestInterception(true);
      page.on('request', (r) => {
        if (/\/GameplayMusic(\.[0-9a-f]{8})?\.ogg$/.test(r.url())) r.respond({ status: 404, body: '' });
        else if (/\/Splash(\.[0-9a-f]{8})?\.ogg$/.test(r.url())) r.respond({ status: 200, contentType: 'audio/ogg', body: 'OggS but not really' });
        else r.continue();
      });
    },
    warnings: [/the sound GameplayMusic could not be fetched \(cooked\/sounds\/GameplayMusic\.ogg: HTTP 404\); it is made afresh/,
               /the sound Splash could not be fetched \(cooked\/sounds\/Splash\.ogg: .+\); it is made afresh/] },
  { what: 'no Ogg Vorbis', arrive: 0,
    before: (page) => page.evaluateOnNewDocument(() => { HTMLMediaElement.prototype.canPlayType = () => ''; }),
    warnings: [/the sound \/assets\/cooked\/sounds\/MenuMusic\.wav cannot be used \(.+\); it is made afresh/] },
];
test('cooked clips that cannot be had are made by the game, with a warning, and the music plays', async ({ server, freshPage, closePage }) => {
  for (const f of faults) {
    const page = await freshPage();
    try {
      await f.before(page);
      await openMenu(page, server.url, f.arrive);
      await sleep(300);
      const log = await page.evaluate(() => window.palomerraLog.join('\n'));
      for (const want of f.warnings) if (!want.test(log)) throw new Error(`${f.what}: no warning ${want}:\n${log}`);
      await page.touchscreen.tap(...css(540, 1500));
      await waitForHeard(page, 0, `${f.what}: the menu music`);
    } finally { await closePage(page); }
  }
});

// A phone may keep a context suspended (made by a key that is no activation,
// an interruption): the next activation resumes it.
test('a suspended audio context is resumed by the next activation', async ({ server, freshPage, closePage }) => {
  const page = await freshPage({ before: () => {
    const Real = window.AudioContext;
    window.AudioContext = class extends Real { constructor(options) { super(options); this.suspend(); } };
  } });
  try {
    await openMenu(page, server.url);
    await page.keyboard.press('KeyA');
    await page.waitForFunction(() => Module.palomerra.audio.state().context === 'suspended', { timeout: 5000, polling: 50 });
    await page.keyboard.press('KeyA');
    await page.waitForFunction(() => Module.palomerra.audio.state().context === 'running', { timeout: 5000, polling: 50 });
    await waitForHeard(page, 0, 'once resumed');
  } finally { await closePage(page); }
});

// A page too busy to feed the worklet in time: the lead grows a block per
// dry spell, to at most 8 blocks, and the sound goes on.
test('a worklet that ran dry gets a longer lead, up to a bound', async ({ server, freshPage, closePage }) => {
  const page = await freshPage();
  try {
    await openMenu(page, server.url);
    await page.touchscreen.tap(...css(540, 1500));
    await waitForHeard(page, 0, 'before the page was busy');
    const calm = (await sound(page)).lead;
    for (let i = 0; i < 12; i++) {
      await page.evaluate(() => { const t = performance.now(); while (performance.now() - t < 150); });
      await sleep(100);
    }
    const { lead } = await sound(page);
    if (!(lead > calm && lead <= 8 * 512)) throw new Error(`the lead went from ${calm} to ${lead} frames`);
    await waitForHeard(page, (await played(page))[1], 'after the busy spell');
  } finally { await closePage(page); }
});

// Both feeds: the worklet, and the ScriptProcessorNode where a browser has no
// AudioWorkletNode or refuses the worklet's code.
const feeds = [
  { what: 'worklet', path: 'worklet' },
  { what: 'no AudioWorkletNode', path: 'script', before: () => { delete window.AudioWorkletNode; } },
  { what: 'worklet refused', path: 'script',
    before: () => { AudioWorklet.prototype.addModule = () => Promise.reject(new Error('refused')); } },
];
for (const { what, path, before } of feeds) {
  test(`a hidden page is silent and its sound comes back when it is shown again (${what})`, async ({ server, freshPage, closePage }) => {
    const page = await freshPage({ before });
    try {
      await openMenu(page, server.url);
      await page.touchscreen.tap(...css(540, 1500));
      await waitForHeard(page, 0, 'before the page was hidden');
      const state = await sound(page);
      if (state.path !== path) throw new Error(`the sound goes through the ${state.path} feed`);

      const other = await page.context.newPage();  // another app in front: this page is really hidden
      await other.bringToFront();
      await page.waitForFunction(() => document.visibilityState === 'hidden', { timeout: 5000 });
      await sleep(300);
      const hidden = await played(page);
      await sleep(3000);
      const later = await played(page);
      const whileHidden = await sound(page);
      if (later[1] !== hidden[1]) throw new Error(`${later[1] - hidden[1]} blocks heard while the page was hidden`);
      if (whileHidden.context !== 'suspended') throw new Error('the audio context is ' + whileHidden.context + ' while hidden');

      await page.bringToFront();
      await page.waitForFunction(() => document.visibilityState === 'visible', { timeout: 5000 });
      await waitForHeard(page, later[1], 'once the page was shown again');
      if ((await sound(page)).context !== 'running') throw new Error('the audio context did not resume');
      await other.close();
    } finally { await closePage(page); }
  });
}

export default tests;
