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
