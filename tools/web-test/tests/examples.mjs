// Every example script plays in the page, its texts all in the cut-down
// fonts; scripts that fail or are refused.
import fs from 'node:fs';
import path from 'node:path';
import { root, waitForExit, decodeDownloads } from '../harness.mjs';
import { recordDrawnText, checkDrawnText } from '../drawn_text.mjs';

const tests = [];
const test = (name, fn, options = {}) => tests.push({ name, fn, ...options });

for (const file of fs.readdirSync(path.join(root, 'examples')).filter((f) => f.endsWith('.script')).sort()) {
  test(`example ${file} passes in the page`, async ({ server, freshPage, closePage, expectPasses }) => {
    const page = await freshPage({ before: [decodeDownloads, recordDrawnText] });
    try {
      const log = await expectPasses(page, `?script=examples/${file}&no-ads`);
      if (!log.includes(`${file}: passed`)) throw new Error('no pass message:\n' + log);
      await checkDrawnText(page, server.root, file);
      if (file === 'dive_replay.script') {
        // The shared clip is an animated WebP at the clip's width that the browser plays, at most 1 MB.
        await page.waitForFunction('window.downloads.length > 0', { timeout: 10000 }).catch(() => {});
        const downloads = await page.evaluate(() => window.downloads);
        const [name, type, width, height, frames, size] = downloads[0] || [];
        console.log(`    the clip: ${frames} frames, ${size} bytes`);
        if (downloads.length !== 1 || !/\.webp$/.test(name) || type !== 'image/webp' || width !== 540 || height !== 960 || !(frames > 10) || !(size <= 1024 * 1024))
          throw new Error('the shared clip: ' + JSON.stringify(downloads));
      }
    } finally { await closePage(page); }
  });
}

test('a browser that cannot make WebP pictures says the clip could not be saved', async ({ server, freshPage, closePage }) => {
  // Browsers without a WebP encoder hand back a PNG for any type they do not know.
  const example = fs.readFileSync(path.join(root, 'examples/dive_replay.script'), 'utf8');
  const upToShare = example.slice(0, example.indexOf('wait for shown Canvas/ReplayOverlay/Strip/ShareClip'));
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

test('a failing script reports the line as on the desktop, a bad one is refused', async ({ server, freshPage, closePage, reloadWithScript }) => {
  const page = await freshPage({ script: 'wait 0.5\nexpect scene Gallery\n' });
  try {
    await page.goto(server.url + '?no-ads');
    const r = await waitForExit(page, 60000);
    if (r.status !== 1 || !/handed\.script:2: .*Gallery/.test(r.log)) throw new Error(`status ${r.status}:\n${r.log}`);
    const bad = await reloadWithScript(page, 'hop 3\n');
    if (bad.status !== 2 || !/handed\.script:1:/.test(bad.log)) throw new Error(`status ${bad.status}:\n${bad.log}`);
  } finally { await closePage(page); }
});

test('an address naming a script outside the examples is refused', async ({ server, freshPage, closePage }) => {
  const page = await freshPage();
  try {
    await page.goto(server.url + '?script=../../etc/passwd');
    const text = await page.$eval('#message', (m) => m.style.display === 'block' ? m.textContent : '');
    if (!/only the packaged examples/.test(text)) throw new Error('no refusal shown: ' + text);
    if (await page.evaluate(() => window.palomerraExit !== undefined || !!window.Module)) throw new Error('the game started');
  } finally { await closePage(page); }
});

export default tests;
