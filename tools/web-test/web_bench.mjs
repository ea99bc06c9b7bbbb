// bench/run's browser figures, written as Google Benchmark JSON for its table:
//   node tools/web-test/web_bench.mjs build/web OUT.json
// - the transfer size: everything the page loads, each file gzipped;
// - start-up to the first frame drawn, against a bare page that clears a WebGL
//   canvas of the same size, medians of five fresh loads each, in this run;
// - the game's work per frame in the main menu's intro (its first 150 frames:
//   input, the frame, drawing it), against the desktop's headless figure for
//   the same moment from scene_bench (MainMenuIntro).
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { serve, launch } from './harness.mjs';
import { readFileMap } from '../web-pack/pack.mjs';

const [webDir, outFile] = process.argv.slice(2);
const loaded = ['index.html', 'screen.js', 'page.js', 'painter.js', 'storage.js', 'install.js', 'palomerra.js', 'palomerra.wasm', 'palomerra.data',
                'fonts/DejaVuSans.ttf', 'fonts/DejaVuSans-Bold.ttf'];
const packed = readFileMap(webDir);
// The sound's scripts, the icon, and the cooked clips the page fetches after start.
loaded.push('sound.js', 'sound_worklet.js', 'favicon.svg', ...Object.keys(packed).filter((f) => f.startsWith('cooked/sounds/')));
const gzipped = loaded.reduce((sum, f) => sum + zlib.gzipSync(fs.readFileSync(path.join(webDir, packed[f] || f)), { level: 9 }).length, 0);

const bare = `<!doctype html><html><body style="margin:0;overflow:hidden"><canvas id="c" style="width:100vw;height:100vh;display:block"></canvas>
<script>const c = document.getElementById('c'); c.width = c.clientWidth; c.height = c.clientHeight;
const gl = c.getContext('webgl'); requestAnimationFrame(() => { gl.clearColor(0, 0, 0, 1); gl.clear(gl.COLOR_BUFFER_BIT);
window.palomerraFirstFrame = performance.now(); });</script></body></html>`;
const server = await serve(webDir, { '/bare.html': bare });
const browser = await launch();
const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function firstFrame(address) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1 });
  await page.goto(address);
  await page.waitForFunction('window.palomerraFirstFrame !== undefined', { timeout: 60000, polling: 10 });
  const t = await page.evaluate(() => window.palomerraFirstFrame);
  await context.close();
  return t;
}
const game = [], bareTimes = [];
for (let i = 0; i < 5; i++) {
  game.push(await firstFrame(server.url + '?no-ads'));
  bareTimes.push(await firstFrame(server.url + 'bare.html'));
}

const context = await browser.createBrowserContext();
const page = await context.newPage();
await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1 });
await page.goto(server.url + '?no-ads');
await page.waitForFunction('window.Module && Module.palomerra && Module.palomerra.frameWork().frames >= 150', { timeout: 60000 });
const intro = await page.evaluate(() => Module.palomerra.frameWork());
await browser.close();
await server.close();

const row = (name, value) => ({ name, run_name: name, real_time: value, time_unit: 'ms' });
fs.writeFileSync(outFile, JSON.stringify({ benchmarks: [
  row('WebTransfer', gzipped / (1024 * 1024)), row('WebTransferTarget', 6),
  row('WebStartup/palomerra_median', median(game)), row('WebStartup/bare_canvas_median', median(bareTimes)),
  row('WebMainMenuIntro', intro.ms / intro.frames),
] }, null, 1));
