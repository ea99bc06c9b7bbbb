// What a player's first visit downloads: every response the page loads in a
// fresh browser context until the game has drawn and settled, as it came over
// the wire (CDP Network.loadingFinished's encodedDataLength: headers and body
// as sent, compressed or not). For bodies sent without compression it also
// says what brotli would have sent, so that a build served plainly shows
// where compressed serving takes it. Used by bench/run and the browser tests.
import zlib from 'node:zlib';
import { waitForSettled, sleep } from './harness.mjs';

export const kFirstVisitBudget = 800 * 1024;

const header = (headers, name) => {
  for (const key in headers) if (key.toLowerCase() === name) return String(headers[key]);
  return '';
};

// { bytes, brotli, files: [{ url, bytes, encoding, brotli }] }; a lower brotli
// quality is quicker and a little larger.
export async function firstVisit(browser, address, { brotliQuality = 11 } = {}) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1 });
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    const seen = new Map();
    const done = [];
    cdp.on('Network.responseReceived', (e) => seen.set(e.requestId, {
      url: e.response.url, encoding: header(e.response.headers, 'content-encoding') }));
    cdp.on('Network.loadingFinished', (e) => done.push({ id: e.requestId, bytes: e.encodedDataLength }));
    await page.goto(address);
    await waitForSettled(page, 60000);
    await sleep(1000);   // what the page fetches once it runs counts too
    const files = [];
    for (const { id, bytes } of done) {
      const response = seen.get(id);
      if (!response || !/^https?:/.test(response.url)) continue;
      let brotli = bytes;
      if (!response.encoding) {
        const body = await cdp.send('Network.getResponseBody', { requestId: id });
        const raw = Buffer.from(body.body, body.base64Encoded ? 'base64' : 'utf8');
        const squeezed = zlib.brotliCompressSync(raw, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: brotliQuality } });
        brotli = bytes - raw.length + Math.min(raw.length, squeezed.length);
      }
      files.push({ url: response.url, bytes, encoding: response.encoding, brotli });
    }
    const sum = (key) => files.reduce((s, f) => s + f[key], 0);
    return { bytes: sum('bytes'), brotli: sum('brotli'), files };
  } finally { await context.close(); }
}

export function describe(visit) {
  const kib = (n) => (n / 1024).toFixed(1) + ' KiB';
  return visit.files.map((f) => `  ${new URL(f.url).pathname} ${kib(f.bytes)}${f.encoding ? ' (' + f.encoding + ')' : ', brotli ' + kib(f.brotli)}`)
    .join('\n') + `\n  total ${kib(visit.bytes)}, with brotli ${kib(visit.brotli)}`;
}
