// bench/run's browser figures, written as Google Benchmark JSON for its table:
//   node tools/web-test/web_bench.mjs build/web OUT.json
// - a first visit's bytes over the wire as served (first_visit.mjs: every
//   response until the game has drawn and settled, in a fresh browser
//   context), and what brotli would send for the responses sent plainly;
// - start-up to the first frame drawn, against a bare page that clears a WebGL
//   canvas of the same size, medians of nine fresh loads each, in this run,
//   with the medians of the page's marks of each step of the game's start;
// - the game's work per frame in the main menu's intro (its first 150 frames:
//   input, the frame, drawing it), against the desktop's headless figure for
//   the same moment from scene_bench (MainMenuIntro).
import fs from 'node:fs';
import { serve, launch } from './harness.mjs';
import { firstVisit, describe, kFirstVisitBudget } from './first_visit.mjs';

const [webDir, outFile] = process.argv.slice(2);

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
  const marks = await page.evaluate(() => performance.getEntriesByType('mark').map((m) => [m.name, m.startTime]));
  await context.close();
  return { t, marks };
}
const visit = await firstVisit(browser, server.url + '?no-ads');
console.log('a first visit:\n' + describe(visit));
const game = [], bareTimes = [], steps = new Map();
// Nine of each: the machine may be shared, and a median of nine holds still.
for (let i = 0; i < 9; i++) {
  const load = await firstFrame(server.url + '?no-ads');
  game.push(load.t);
  for (const [name, at] of load.marks) steps.set(name, [...(steps.get(name) || []), at]);
  bareTimes.push((await firstFrame(server.url + 'bare.html')).t);
}

const context = await browser.createBrowserContext();
const page = await context.newPage();
await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1 });
await page.goto(server.url + '?no-ads');
await page.waitForFunction('window.Module && Module.palomerra && Module.palomerra.frameWork().frames >= 150', { timeout: 60000 });
const intro = await page.evaluate(() => Module.palomerra.frameWork());
await browser.close();
await server.close();

console.log(`first frame: ${game.map((t) => t.toFixed(0)).join(' ')} ms, bare page ${bareTimes.map((t) => t.toFixed(0)).join(' ')} ms`);
// The page's marks of the start (page.js, storage.js), medians in ms from the navigation.
const marks = [...steps].map(([name, at]) => [name.replace(/^palomerra-/, ''), median(at)]).sort((a, b) => a[1] - b[1]);
console.log('the start, medians: ' + [...marks, ['first frame', median(game)]].map(([n, t]) => `${n} ${t.toFixed(0)}`).join(', '));
console.log(`menu intro: ${(intro.ms / intro.frames).toFixed(3)} ms a frame over ${intro.frames} frames`);

const row = (name, value) => ({ name, run_name: name, real_time: value, time_unit: 'ms' });
fs.writeFileSync(outFile, JSON.stringify({ benchmarks: [
  row('WebFirstVisit', visit.bytes / 1024), row('WebFirstVisitBrotli', visit.brotli / 1024),
  row('WebFirstVisitTarget', kFirstVisitBudget / 1024),
  row('WebStartup/palomerra_median', median(game)), row('WebStartup/bare_canvas_median', median(bareTimes)),
  row('WebMainMenuIntro', intro.ms / intro.frames),
] }, null, 1));
