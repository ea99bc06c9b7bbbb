// Installable and offline: the browser offers to install the game, the second
// visit plays with no network, full page storage is a warning, a new version
// comes in the background and is used on the next visit; packing, and the
// server's compression, cache headers and refusals.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { serve, sleep, waitForExit, waitForSettled, meanColour, near } from '../harness.mjs';
import { listFiles, pack, readFileMap } from '../../web-pack/pack.mjs';

const tests = [];
const test = (name, fn, options = {}) => tests.push({ name, fn, ...options });

const menuSky = [[0.05, 0.45, 0.25, 0.6], [118, 186, 232]];

// Waits until the page's service worker is active, its version's files cached;
// resolves to the names of the game's caches.
export function workerActive(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    while (registration.active.state !== 'activated') await new Promise((r) => setTimeout(r, 50));
    return caches.keys();
  });
}

// Empties the browser's HTTP cache: what the worker does not keep must come from the server.
async function clearHttpCache(page) {
  const cdp = await page.createCDPSession();
  await cdp.send('Network.clearBrowserCache');
  await cdp.detach();
}

// No network: the site's server stops, the page is offline and the HTTP cache
// is empty, so what comes now comes from the service worker's cache. (The
// page's offline mode alone does not cover the worker's own fetches.)
export async function goOffline(page, site) {
  await site.close();
  await clearHttpCache(page);
  await page.setOfflineMode(true);
}

// Opens `url` and waits for the menu's sky; fails on any request left unanswered.
async function playsMenu(page, url) {
  const failed = [];
  const onFail = (r) => failed.push(`${r.url()} (${r.failure().errorText})`);
  page.on('requestfailed', onFail);
  try {
    await page.goto(url);
    await waitForSettled(page, 60000);
    await sleep(2500);
    const sky = await meanColour(page, menuSky[0]);
    if (!near(sky, menuSky[1], 40)) throw new Error(`the menu's sky is rgb(${sky}), expected about rgb(${menuSky[1]})`);
    if (failed.length) throw new Error('requests that failed: ' + failed.join(', '));
  } finally { page.off('requestfailed', onFail); }
}

test('the browser offers to install the game, standalone and upright, with its icons', async ({ server, browser }) => {
  // Not in a private window (where the tests' fresh pages are): the browser's own profile, cleared afterwards.
  const page = await browser.defaultBrowserContext().newPage();
  try {
    await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
    await playsMenu(page, server.url + '?no-ads');
    await workerActive(page);
    const cdp = await page.createCDPSession();
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    if (installabilityErrors.length) throw new Error('not installable: ' + JSON.stringify(installabilityErrors));
    const { errors, manifest } = await cdp.send('Page.getAppManifest');
    const got = [errors.length, manifest.name, manifest.display, manifest.orientation, manifest.startUrl, manifest.scope,
                 manifest.icons.map((i) => i.sizes).join(' ')];
    const want = [0, 'Palomerra', 'kStandalone', 'PORTRAIT', server.url, server.url, '192x192 512x512 512x512'];
    if (JSON.stringify(got) !== JSON.stringify(want)) throw new Error(`the manifest: ${JSON.stringify(got)}, expected ${JSON.stringify(want)}`);
  } finally {
    await page.evaluate(async () => {
      for (const r of await navigator.serviceWorker.getRegistrations()) await r.unregister();
      for (const name of await caches.keys()) await caches.delete(name);
    }).catch(() => {});
    await page.close();
  }
});

test('after the first visit the game plays with no network, at any query', async ({ server, freshPage, closePage }) => {
  const site = await serve(server.root);
  const page = await freshPage();
  try {
    await playsMenu(page, site.url + '?no-ads');
    await workerActive(page);
    await goOffline(page, site);
    await playsMenu(page, site.url + '?no-ads&seed=7');
    if (!(await page.evaluate(() => navigator.serviceWorker.controller !== null))) throw new Error('the offline page has no service worker');
    const example = await page.goto(site.url + '?script=examples/gallery_unlock.script&no-ads').then(() => waitForExit(page, 150000));
    if (example.status !== 0) throw new Error(`an example offline: status ${example.status}\n${example.log}`);
    await page.evaluateOnNewDocument((s) => { window.palomerraScript = s; }, 'wait 0.5\nexpect scene "Main Manu"\n');
    const handed = await page.goto(site.url + '?no-ads&fps=30').then(() => waitForExit(page, 60000));
    if (handed.status !== 0) throw new Error(`a handed-in script offline: status ${handed.status}\n${handed.log}`);
  } finally {
    await closePage(page);
    await site.close();
  }
}, { slow: true });

test('with the page storage full the game plays on and says it cannot be kept for offline play', async ({ server, freshPage, closePage }) => {
  const page = await freshPage();
  try {
    const cdp = await page.createCDPSession();
    await cdp.send('Storage.overrideQuotaForOrigin', { origin: new URL(server.url).origin, quotaSize: 512 * 1024 });
    await playsMenu(page, server.url + '?no-ads');
    await page.waitForFunction(() => window.palomerraLog.some((l) => /could not be kept for offline play/.test(l)), { timeout: 20000 })
      .catch(() => { throw new Error('no warning that the game is not kept'); });
    const active = await page.evaluate(async () => { const r = await navigator.serviceWorker.getRegistration(); return !!(r && r.active); });
    if (active) throw new Error('a worker without its files is active');
  } finally { await closePage(page); }
});

// Asks the page's worker registration for a newer version; resolves to how its
// installation ended ('installed', 'redundant'), or 'none' when there was none.
function lookForUpdate(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    // The one found may have finished installing (or failed to) before update() is seen to resolve.
    let found = null;
    registration.addEventListener('updatefound', () => { found = found || registration.installing; });
    await registration.update();
    const worker = found || registration.installing || registration.waiting;
    if (!worker) return 'none';
    while (worker.state === 'installing') await new Promise((r) => setTimeout(r, 50));
    return worker.state;
  });
}

test('a new version is fetched in the background and used from the next visit on', async ({ server, browser }) => {
  const temp = fs.mkdtempSync(path.join(os.tmpdir(), 'palomerra-offline-'));
  const v1 = path.join(temp, 'v1'), v2 = path.join(temp, 'v2'), torn = path.join(temp, 'torn');
  fs.cpSync(server.root, v1, { recursive: true });
  fs.cpSync(server.root, v2, { recursive: true });
  // Version 2 changes one versioned file: its old name is gone from the server.
  const scripts = readFileMap(v2)['scripts.js'];
  fs.writeFileSync(path.join(v2, 'scripts.js'), fs.readFileSync(path.join(v2, scripts), 'utf8') + '\nwindow.palomerraBuild = 2;\n');
  const { version } = await pack(v2);
  if (fs.existsSync(path.join(v2, scripts))) throw new Error(`packing again left the old ${scripts}`);
  // Half put up: version 2's worker beside version 1's page.
  fs.cpSync(v2, torn, { recursive: true });
  for (const f of ['index.html', 'index.html.br', 'index.html.gz']) fs.copyFileSync(path.join(v1, f), path.join(torn, f));

  let site = await serve(v1);
  const putUp = async (dir) => { const port = site.port; await site.close(); site = await serve(dir, {}, port); };
  const context = await browser.createBrowserContext();
  const open = async () => {
    const page = await context.newPage();
    await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
    return page;
  };
  const build = (page) => page.evaluate(() => window.palomerraBuild || 1);
  try {
    let page = await open();
    await playsMenu(page, site.url + '?no-ads');
    await workerActive(page);
    await page.close();

    await putUp(torn);
    page = await open();
    await playsMenu(page, site.url + '?no-ads');
    if (await lookForUpdate(page) !== 'redundant') throw new Error('a worker whose page is another version\'s was installed');

    await putUp(v2);
    // A game left open in the background looks for a new version when it is shown again.
    const other = await context.newPage();
    await other.bringToFront();
    await page.bringToFront();
    await other.close();
    await page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return registration.waiting && registration.waiting.state === 'installed';
    }, { timeout: 20000, polling: 100 }).catch(() => { throw new Error('version 2 was not installed when the game was shown again'); });
    if (await build(page) !== 1) throw new Error('a visit while the new version comes in already plays it');
    // The open game still gets its own version's files while the new one waits.
    await clearHttpCache(page);
    const old = await page.evaluate((f) => fetch(f).then((r) => r.status), scripts);
    if (old !== 200) throw new Error(`the open game's ${scripts}: HTTP ${old}`);
    await page.close();

    page = await open();
    await playsMenu(page, site.url + '?no-ads');
    if (await build(page) !== 2) throw new Error('the next visit still plays the old version');
    const names = await workerActive(page);
    if (names.length !== 1 || names[0] !== 'palomerra-' + version) throw new Error('caches: ' + names.join(', '));
    await goOffline(page, site);
    await playsMenu(page, site.url);
    if (await build(page) !== 2) throw new Error('offline, the old version came back');
  } finally {
    await context.close().catch(() => {});
    await site.close();
    fs.rmSync(temp, { recursive: true, force: true });
  }
}, { slow: true });

test('packing names files by their content, again after a change, and refuses a folder it cannot tell apart', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'palomerra-pack-'));
  const write = (name, text) => { fs.mkdirSync(path.dirname(path.join(dir, name)), { recursive: true }); fs.writeFileSync(path.join(dir, name), text); };
  const listing = () => listFiles(dir).join(' ');
  try {
    write('index.html', '<html><head></head><body><script src="a.js"></script></body></html>');
    write('a.js', 'one();');
    for (const icon of ['palomerra-192.png', 'palomerra-512.png', 'palomerra-maskable-512.png']) write('icons/' + icon, icon);
    const first = await pack(dir);
    const a = first.files['a.js'];
    const html = fs.readFileSync(path.join(dir, 'index.html'), 'utf8');
    if (!/^a\.[0-9a-f]{8}\.js$/.test(a) || !html.includes(`src="${a}"`) || JSON.stringify(readFileMap(dir)) !== JSON.stringify(first.files))
      throw new Error('the page after packing: ' + html);
    if (zlib.brotliDecompressSync(fs.readFileSync(path.join(dir, a + '.br'))).toString() !== 'one();') throw new Error('the .br copy');
    if (zlib.gunzipSync(fs.readFileSync(path.join(dir, 'index.html.gz'))).toString() !== html) throw new Error('the .gz copy');
    const once = listing();
    if ((await pack(dir)).version !== first.version || listing() !== once) throw new Error('packing a packed folder changed it: ' + listing());

    write('a.js', 'two();');
    const second = await pack(dir);
    const b = second.files['a.js'];
    if (second.version === first.version || b === a || fs.existsSync(path.join(dir, a)) || fs.existsSync(path.join(dir, a + '.br')) ||
        !fs.readFileSync(path.join(dir, 'index.html'), 'utf8').includes(`src="${b}"`)) throw new Error('after a change: ' + listing());

    write(a, 'one();');   // an old version beside the current one, and no plain file to tell which is meant
    await pack(dir).then(() => { throw new Error('two versions of a.js were packed'); },
                         (e) => { if (!/two versions of a\.js/.test(e.message)) throw e; });
  } finally { fs.rmSync(dir, { recursive: true, force: true }); }
});

function get(url, headers = {}, method = 'GET') {
  return new Promise((resolve, reject) => {
    const u = new URL(url);
    // The path as written: no client tidies it up before the server sees it.
    const req = http.request({ host: u.hostname, port: u.port, path: url.slice(u.origin.length), method, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.end();
  });
}

const decoded = (r) => (r.headers['content-encoding'] === 'br' ? zlib.brotliDecompressSync(r.body)
  : r.headers['content-encoding'] === 'gzip' ? zlib.gunzipSync(r.body) : r.body);

test('the server sends the compressed copy a browser takes, with cache headers, and refuses what is not the build\'s', async ({ server }) => {
  const webDir = server.root;
  const files = readFileMap(webDir);
  const chromium = 'gzip, deflate, br, zstd';
  const cases = [
    // path, Accept-Encoding, status, Content-Encoding, Cache-Control, Content-Type, the file on disk
    ['/', chromium, 200, 'br', 'no-cache', 'text/html; charset=utf-8', 'index.html'],
    ['/?no-ads&script=examples/first_dive.script', 'gzip', 200, 'gzip', 'no-cache', 'text/html; charset=utf-8', 'index.html'],
    ['/' + files['palomerra.wasm'], chromium, 200, 'br', 'public, max-age=31536000, immutable', 'application/wasm', files['palomerra.wasm']],
    ['/' + files['palomerra.wasm'], 'gzip', 200, 'gzip', 'public, max-age=31536000, immutable', 'application/wasm', files['palomerra.wasm']],
    ['/' + files['palomerra.wasm'], 'br;q=0, gzip;q=0.5', 200, 'gzip', 'public, max-age=31536000, immutable', 'application/wasm', files['palomerra.wasm']],
    ['/' + files['download.json'], '', 200, undefined, 'public, max-age=31536000, immutable', 'application/json', files['download.json']],
    ['/' + files['palomerra.js'], chromium, 200, 'br', 'public, max-age=31536000, immutable', 'text/javascript; charset=utf-8', files['palomerra.js']],
    // Compressed already: sent as it is.
    ['/' + files['fonts/DejaVuSans.woff2'], chromium, 200, undefined, 'public, max-age=31536000, immutable', 'font/woff2', files['fonts/DejaVuSans.woff2']],
    ['/' + files['icons/palomerra-512.png'], chromium, 200, undefined, 'public, max-age=31536000, immutable', 'image/png', files['icons/palomerra-512.png']],
    ['/service-worker.js', chromium, 200, 'br', 'no-cache', 'text/javascript; charset=utf-8', 'service-worker.js'],
    ['/manifest.webmanifest', chromium, 200, 'br', 'no-cache', 'application/manifest+json', 'manifest.webmanifest'],
    ['/palomerra.wasm', chromium, 404],
    ['/fonts/', chromium, 404],
  ];
  for (const [where, accept, status, encoding, cache, type, file] of cases) {
    const r = await get(server.url.slice(0, -1) + where, { 'Accept-Encoding': accept });
    const got = [r.status, r.headers['content-encoding'], r.headers['cache-control'], r.headers['content-type']];
    const want = [status, encoding, cache, type];
    if (status !== 200) { got.length = want.length = 1; }
    if (JSON.stringify(got) !== JSON.stringify(want)) throw new Error(`${where} (${accept}): ${JSON.stringify(got)}, expected ${JSON.stringify(want)}`);
    if (status !== 200) continue;
    if (!/Accept-Encoding/.test(r.headers.vary || '')) throw new Error(`${where}: no Vary: Accept-Encoding`);
    if (!decoded(r).equals(fs.readFileSync(path.join(webDir, file)))) throw new Error(`${where} (${accept}): not the file's bytes`);
  }
  const head = await get(server.url + files['palomerra.wasm'], { 'Accept-Encoding': 'br' }, 'HEAD');
  const again = await get(server.url + files['palomerra.wasm'], { 'Accept-Encoding': 'br', 'If-None-Match': head.headers.etag });
  if (head.body.length || again.status !== 304) throw new Error(`HEAD sent ${head.body.length} bytes; a known ETag got ${again.status}`);
  if ((await get(server.url, {}, 'POST')).status !== 405) throw new Error('a POST was taken');

  // Nothing beside the served folder is given out, however the path is written.
  const temp = fs.mkdtempSync(path.join(os.tmpdir(), 'palomerra-serve-'));
  fs.mkdirSync(path.join(temp, 'root'));
  fs.writeFileSync(path.join(temp, 'root/index.html'), '<p>page</p>');
  fs.writeFileSync(path.join(temp, 'secret.txt'), 'the secret');
  const site = await serve(path.join(temp, 'root'));
  try {
    for (const where of ['../secret.txt', '..%2fsecret.txt', '%2e%2e%2fsecret.txt', '%2e%2e/secret.txt', '..%5csecret.txt',
                         '%2fsecret.txt', '..%2f..%2f' + path.basename(temp) + '%2fsecret.txt', 'index.html%00.txt', '%E0%A4%A']) {
      const r = await get(site.url + where);
      if (r.status < 400 || r.body.includes('secret')) throw new Error(`/${where}: ${r.status} ${r.body}`);
    }
  } finally {
    await site.close();
    fs.rmSync(temp, { recursive: true, force: true });
  }
});

export default tests;
