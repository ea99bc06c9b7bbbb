// The download: what a first visit costs, the loading bar on a slow network,
// a download that fails, and the cut-down fonts against the texts shown with
// the advertisements on.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { root, waitForExit, waitForSettled, sleep } from '../harness.mjs';
import { recordDrawnText, checkDrawnText } from '../drawn_text.mjs';
import { firstVisit, describe, kFirstVisitBudget } from '../first_visit.mjs';

const tests = [];
const test = (name, fn, options = {}) => tests.push({ name, fn, ...options });

async function checkFirstVisit(browser, url) {
  const visit = await firstVisit(browser, url + '?no-ads', { brotliQuality: 5 });
  if (visit.bytes > kFirstVisitBudget)
    throw new Error(`a first visit loads ${(visit.bytes / 1024).toFixed(1)} KiB, over ${kFirstVisitBudget / 1024} KiB:\n${describe(visit)}`);
  return visit;
}

// A path with the build's version hash taken out of its file name.
const plainName = (p) => p.replace(/\.[0-9a-f]{8}(?=\.[^./]+$)/, '');

// The build served as a compressing server would: brotli for every file.
function serveBrotli(dir) {
  const squeezed = new Map();
  const server = http.createServer((req, res) => {
    const name = new URL(req.url, 'http://127.0.0.1').pathname;
    const file = path.join(dir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file)) { res.writeHead(404); res.end(); return; }
    if (!squeezed.has(file)) squeezed.set(file, zlib.brotliCompressSync(fs.readFileSync(file),
      { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 9 } }));
    const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Content-Encoding': 'br' });
    res.end(squeezed.get(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`, root: dir, squeezed, close: () => new Promise((r) => server.close(r)) })));
}

test(`a first visit loads at most ${kFirstVisitBudget / 1024} KiB, the page's scripts as one file`, async ({ server, browser }) => {
  const visit = await checkFirstVisit(browser, server.url);
  // tools/web-pack/bundle.mjs: one request for the page's own scripts.
  const known = new Set(['/scripts.js', '/palomerra.js', '/sound_worklet.js', '/service-worker.js']);
  const others = visit.files.map((f) => plainName(new URL(f.url).pathname)).filter((p) => p.endsWith('.js') && !known.has(p));
  if (others.length || !visit.files.some((f) => plainName(new URL(f.url).pathname) === '/scripts.js'))
    throw new Error(`the page's scripts were not fetched as scripts.js alone (also ${others.join(', ') || 'nothing'}):\n${describe(visit)}`);
});

test('a first visit is counted as the bytes the wire carries', async ({ server, browser }) => {
  // The same check against the build served with brotli: the count must be
  // the compressed bodies (and their headers), not the files' sizes.
  const compressed = await serveBrotli(server.root);
  try {
    const visit = await checkFirstVisit(browser, compressed.url);
    // The bodies of what the visit loaded (the service worker fetches more later).
    const fileOf = (url) => { const name = new URL(url).pathname; return path.join(compressed.root, name === '/' ? 'index.html' : name); };
    const bodyOf = (url) => compressed.squeezed.get(fileOf(url)) || { length: 0 };
    const bodies = visit.files.reduce((s, f) => s + bodyOf(f.url).length, 0);
    if (visit.bytes < bodies || visit.bytes > bodies + 1024 * visit.files.length)
      throw new Error(`counted ${visit.bytes} bytes for ${bodies} bytes of compressed bodies:\n${describe(visit)}`);
  } finally { await compressed.close(); }
});

// Runs in the page: every fill of the loading bar as the page leaves it,
// whether it is shown and whether the game has drawn yet.
function recordBar() {
  window.barFills = [];
  new MutationObserver(() => {
    const box = document.getElementById('loading');
    if (!box) return;
    window.barFills.push({ at: performance.now(), fill: parseFloat(box.firstElementChild.style.width) || 0,
                           shown: box.style.display !== 'none', drawn: window.palomerraFirstFrame !== undefined });
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['style'] });
}

test('on a slow network the loading bar fills as the program comes and is full and gone at the first frame', async ({ server, freshPage, closePage, reloadWithScript }) => {
  const page = await freshPage({ before: recordBar });
  try {
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions',
                   { offline: false, latency: 150, downloadThroughput: 500 * 1024, uploadThroughput: 100 * 1024 });
    await page.goto(server.url + '?no-ads');
    await page.waitForFunction('window.palomerraFirstFrame !== undefined', { timeout: 90000, polling: 100 });
    await sleep(300);
    const { fills, wasmEnd } = await page.evaluate(() => ({
      fills: window.barFills,
      wasmEnd: performance.getEntriesByType('resource').filter((e) => /\.wasm$/.test(e.name)).map((e) => e.responseEnd)[0],
    }));
    const trace = fills.map((f) => `${f.at.toFixed(0)} ms ${f.fill}%${f.shown ? '' : ' hidden'}${f.drawn ? ' drawn' : ''}`).join('\n');
    const fail = (why) => { throw new Error(`${why}; the program's last byte at ${wasmEnd && wasmEnd.toFixed(0)} ms:\n${trace}`); };
    if (!wasmEnd) fail('no program download seen');
    fills.forEach((f, i) => { if (i > 0 && f.fill < fills[i - 1].fill) fail('the bar went back'); });
    const whileComing = fills.filter((f) => f.at < wasmEnd);
    if (whileComing.some((f) => f.fill >= 100 || !f.shown)) fail('the bar was full or gone before the program was in');
    if (new Set(whileComing.map((f) => f.fill)).size < 4) fail('the bar did not move while the program came');
    const beforeFrame = fills.filter((f) => !f.drawn);
    if (Math.max(...beforeFrame.map((f) => f.fill)) < 90) fail('the bar was far from full before the first frame');
    if (fills.some((f) => f.fill >= 100 && !f.drawn)) fail('the bar was full before the first frame');
    const last = fills[fills.length - 1];
    if (!last || last.fill !== 100 || last.shown || !last.drawn) fail('the bar is not full and gone once the game draws');
    // A game run by a script waits for no animation frame, and the bar goes all the same.
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    const r = await reloadWithScript(page, 'wait 0.5\n');
    if (r.status !== 0 || await page.$eval('#loading', (b) => b.style.display !== 'none')) throw new Error('the bar stays over a scripted game');
  } finally { await closePage(page); }
}, { slow: true });

test('a program or its script that cannot be downloaded is said; without a font or the download list the game plays', async ({ server, freshPage, closePage }) => {
  // A file answered 404, and what the player gets: a message, or the game (with a warning in its log).
  const cases = [['palomerra.wasm', 'message'], ['palomerra.js', 'message'],
                 ['fonts/DejaVuSans-Bold.woff2', 'plays', /the packaged font did not load/], ['download.json', 'plays', /the download list did not load/]];
  for (const [file, want, warning] of cases) {
    const page = await freshPage();
    try {
      await page.setRequestInterception(true);
      page.on('request', (r) => (plainName(new URL(r.url()).pathname).endsWith('/' + file) ? r.respond({ status: 404, body: '' }) : r.continue()));
      await page.goto(server.url + '?no-ads');
      if (want === 'message') {
        await page.waitForFunction(() => document.getElementById('message').style.display === 'block', { timeout: 20000 })
          .catch(() => { throw new Error(`without ${file}: no message`); });
        const text = await page.$eval('#message', (m) => m.textContent);
        if (!/could not be loaded/.test(text)) throw new Error(`without ${file}: "${text}"`);
      } else {
        await waitForSettled(page);
        if (await page.$eval('#loading', (b) => b.style.display !== 'none')) throw new Error(`without ${file}: the bar stays`);
        const log = await page.evaluate(() => window.palomerraLog.join('\n'));
        if (!warning.test(log)) throw new Error(`without ${file}, no warning:\n${log}`);
      }
    } finally { await closePage(page); }
  }
});

// The menu's panels with the advertisements on (the banner, the cross-promotion's games).
const menuTour = 'wait 2\ntap Canvas/LowerBar/Settings\nwait 1\ntap Canvas/LowerBar/MoreGames\nwait 1.5\ntap "CLOSE"\nwait 1\n' +
                 'tap Canvas/LowerBar/Exit\nwait 1\ntap "STAY"\nwait 1\n';

// The example scripts check their own texts (examples.mjs); these are the
// texts only shown with the advertisements on.
test('every character drawn with the advertisements on is in the cut-down fonts', async ({ server, freshPage, closePage }) => {
  const runs = [{ name: 'window/window_ads.script', script: fs.readFileSync(path.join(root, 'examples/window/window_ads.script'), 'utf8') },
                { name: 'the menu\'s panels', script: menuTour }];
  await Promise.all(runs.map(async (run) => {
    const page = await freshPage({ before: recordDrawnText, script: run.script });
    try {
      await page.goto(server.url);
      const r = await waitForExit(page, 300000);
      if (r.status !== 0) throw new Error(`${run.name} failed (status ${r.status}):\n${r.log}`);
      await checkDrawnText(page, server.root, run.name);
    } finally { await closePage(page); }
  }));
}, { slow: true });

export default tests;
