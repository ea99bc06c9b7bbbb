// Links, sharing and the app's state.
import path from 'node:path';
import { shots, sleep, css, waitForSettled, meanColour, near, decodeDownloads } from '../harness.mjs';

const tests = [];
const test = (name, fn, options = {}) => tests.push({ name, fn, ...options });

test('links open in a new tab and a share without a share sheet downloads the picture', async ({ server, freshPage, closePage }) => {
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

// Runs in the page: every text the game draws, in window.drawn, and every
// download's name in window.downloaded.
function recordTextsAndDownloads() {
  window.drawn = [];
  window.downloaded = [];
  const fillText = CanvasRenderingContext2D.prototype.fillText;
  CanvasRenderingContext2D.prototype.fillText = function (text, ...rest) {
    window.drawn.push(String(text));
    return fillText.call(this, text, ...rest);
  };
  HTMLAnchorElement.prototype.click = function () { if (this.download) window.downloaded.push(this.download); };
}

// The menu's SHARE with the browser's share sheet in each of its answers, and
// without one; the toast tells what became of the picture.
for (const c of [
  { name: 'a share sheet that takes the picture', answer: 'take', toast: 'Shared.', downloads: 0 },
  { name: 'a share sheet the player closes', answer: 'AbortError', toast: null, downloads: 0 },
  { name: 'a share sheet that refuses the picture', answer: 'NotAllowedError', toast: 'Saved to your downloads', downloads: 1 },
  { name: 'a share sheet that cannot take files', answer: 'no files', toast: 'Saved to your downloads', downloads: 1 },
  { name: 'no share sheet', answer: 'none', toast: 'Saved to your downloads', downloads: 1 },
]) {
  test(`a share with ${c.name} says so on the toast`, async ({ server, freshPage, closePage }) => {
    const page = await freshPage({ before: [recordTextsAndDownloads] });
    await page.evaluateOnNewDocument((answer) => {
      window.shares = [];
      const share = (data) => {
        window.shares.push(data.files ? data.files.map((f) => f.name + ' ' + f.type) : []);
        return answer === 'take' ? Promise.resolve() : Promise.reject(new DOMException('no', answer));
      };
      Object.defineProperty(navigator, 'share', { value: answer === 'none' ? undefined : share });
      Object.defineProperty(navigator, 'canShare', { value: answer === 'none' ? undefined : (d) => answer !== 'no files' || !d.files });
    }, c.answer);
    try {
      await page.goto(server.url + '?no-ads');
      await waitForSettled(page);
      await sleep(2500);
      await page.touchscreen.tap(...css(180, 1330));  // share
      const told = ['Shared.', 'Saved to your downloads', 'The picture could not be saved.'];
      await page.waitForFunction((t) => window.drawn.some((d) => t.includes(d)), { timeout: 4000 }, told).catch(() => {});
      const r = await page.evaluate((t) => ({ said: window.drawn.filter((d) => t.includes(d)), shares: window.shares,
                                              downloaded: window.downloaded, log: window.palomerraLog.join('\n') }), told);
      if (JSON.stringify(r.said) !== JSON.stringify(c.toast ? [c.toast] : []))
        throw new Error(`the toast said ${JSON.stringify(r.said)}:\n${r.log}`);
      if (r.downloaded.length !== c.downloads || (c.downloads && !/\.png$/.test(r.downloaded[0])))
        throw new Error('downloads: ' + JSON.stringify(r.downloaded));
      const offered = ['take', 'AbortError', 'NotAllowedError'].includes(c.answer);
      if (offered && (r.shares.length !== 1 || !/\.png image\/png$/.test(r.shares[0][0])))
        throw new Error('the share sheet was given ' + JSON.stringify(r.shares));
    } finally { await closePage(page); }
  });
}

test('a page hidden for a while brings the app-open advertisement back with it; a quick look away does not', async ({ server, freshPage, closePage }) => {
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
}, { slow: true });

export default tests;
