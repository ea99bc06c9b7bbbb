// The game in the browser's language: the Japanese and Chinese faces are
// fetched only when the texts are in that language, every text is set again
// in them once they are in, and every character drawn is in a packaged font.
import path from 'node:path';
import { serve, shots, waitForSettled } from '../harness.mjs';
import { recordDrawnText, checkDrawnText } from '../drawn_text.mjs';
import { workerActive, goOffline } from './offline.mjs';

const tests = [];
const test = (name, fn, options = {}) => tests.push({ name, fn, ...options });

// Runs in the page: the fonts each text with a character past U+2E80 was set in.
function recordWideFonts() {
  window.wideFonts = {};
  const fillText = CanvasRenderingContext2D.prototype.fillText;
  CanvasRenderingContext2D.prototype.fillText = function (text, ...rest) {
    if (/[\u2e80-\uffef]/.test(String(text))) window.wideFonts[this.font] = true;
    return fillText.call(this, text, ...rest);
  };
}

const laterFonts = (requests) => requests.filter((p) => p.includes('/fonts/later/')).map((p) => path.posix.basename(p)).sort();

// Opens the page with `languages` as the browser's; the later fonts it asked for.
async function visit(freshPage, server, languages, query, settle) {
  const page = await freshPage({ before: [recordDrawnText, recordWideFonts, ...(languages ? [`(() => {
    Object.defineProperty(navigator, 'languages', { get: () => ${JSON.stringify(languages)} });
    Object.defineProperty(navigator, 'language', { get: () => ${JSON.stringify(languages[0])} });
  })()`] : [])] });
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  const requests = [];
  page.on('request', (r) => requests.push(new URL(r.url()).pathname));
  await page.goto(server.url + query);
  await waitForSettled(page, 60000);
  await settle(page);
  return { page, requests };
}

const cases = [
  { name: 'Japanese', languages: ['ja-JP', 'ja'], query: '?no-ads', family: 'Palomerra CJK ja', file: 'NotoSansCJK-ja' },
  { name: 'Chinese', languages: null, query: '?no-ads&lang=zh_CN', family: 'Palomerra CJK zh', file: 'NotoSansCJK-zh_CN' },
];
for (const c of cases) {
  test(`a ${c.name} player gets only the ${c.name} faces, and every text is set in them once they are in`, async ({ server, freshPage, closePage }) => {
    const { page, requests } = await visit(freshPage, server, c.languages, c.query, (p) => p.waitForFunction(
      (family) => [...document.fonts].filter((f) => f.family.includes(family) && f.status === 'loaded').length === 2,
      { timeout: 30000 }, c.family));
    try {
      const fetched = laterFonts(requests);
      if (fetched.length !== 2 || !fetched.every((f) => f.startsWith(c.file + '-')))
        throw new Error(`the page fetched ${JSON.stringify(fetched)}`);
      // A frame after the faces came, the texts are set again with them first.
      await page.waitForFunction((family) => Object.keys(window.wideFonts).some((f) => f.indexOf(family) > 0 &&
        f.indexOf(family) < f.indexOf('DejaVu Sans')), { timeout: 10000 }, c.family)
        .catch(() => { throw new Error('no text was set in the fetched faces'); });
      await checkDrawnText(page, server.root, c.name);
      await page.screenshot({ path: path.join(shots, `language-${c.file}.png`) });
    } finally { await closePage(page); }
  });
}

test('an English first visit fetches no Japanese or Chinese face', async ({ server, freshPage, closePage }) => {
  const { page, requests } = await visit(freshPage, server, ['en-GB', 'en'], '?no-ads', () => new Promise((r) => setTimeout(r, 1500)));
  try {
    const fetched = laterFonts(requests);
    if (fetched.length) throw new Error(`an English visit fetched ${fetched.join(', ')}`);
    await checkDrawnText(page, server.root, 'English');
  } finally { await closePage(page); }
});

test('every European language is drawn in the cut-down DejaVu alone', async ({ server, freshPage, closePage }) => {
  for (const language of ['es', 'pt_BR', 'fr', 'de', 'it', 'ru', 'tr']) {
    const { page, requests } = await visit(freshPage, server, null, `?no-ads&lang=${language}`, () => new Promise((r) => setTimeout(r, 1000)));
    try {
      const fetched = laterFonts(requests);
      if (fetched.length) throw new Error(`${language} fetched ${fetched.join(', ')}`);
      await checkDrawnText(page, server.root, language);
    } finally { await closePage(page); }
  }
});

// The page has both faces of `family` in.
const facesIn = (page, family) => page.waitForFunction(
  (f) => [...document.fonts].filter((x) => x.family.includes(f) && x.status === 'loaded').length === 2, { timeout: 30000 }, family);

test('the Japanese faces fetched on a visit the worker serves are there with no network', async ({ server, freshPage, closePage }) => {
  const site = await serve(server.root);
  const page = await freshPage();
  try {
    // The first visit's page is not the worker's yet; the second one's fetches go through it.
    for (let visit = 0; visit < 2; visit++) {
      await page.goto(site.url + '?no-ads&lang=ja');
      await waitForSettled(page, 60000);
      await workerActive(page);
      await facesIn(page, 'Palomerra CJK ja');
    }
    await page.waitForFunction(async () => {
      const cache = await caches.open((await caches.keys()).find((k) => k.startsWith('palomerra-')));
      return (await cache.keys()).filter((r) => r.url.includes('/fonts/later/')).length === 2;
    }, { timeout: 10000 }).catch(() => { throw new Error('the worker did not keep the Japanese faces'); });
    await goOffline(page, site);
    await page.goto(site.url + '?no-ads&lang=ja');
    await waitForSettled(page, 60000);
    await facesIn(page, 'Palomerra CJK ja').catch(() => { throw new Error('offline, the Japanese faces did not load'); });
  } finally { await closePage(page); }
});

export default tests;
