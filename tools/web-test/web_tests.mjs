// The browser build's tests: headless Chromium plays the page served from
// build/web on 127.0.0.1. Each file in tests/ exports its tests as
// [{ name, fn }]; fn gets the kit of harness.mjs (testKit). The tests run in
// parallel, each slot with a browser of its own (PALOMERRA_WEB_JOBS slots, by
// default as many as the cores allow, at least two).
//   node tools/web-test/web_tests.mjs [build/web] [name filter]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { serve, launch, shots, testKit } from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const webDir = path.resolve(process.argv[2] || path.join(here, '../../build/web'));
const filter = process.argv[3] || '';
fs.mkdirSync(shots, { recursive: true });

const tests = [];
for (const file of fs.readdirSync(path.join(here, 'tests')).filter((f) => f.endsWith('.mjs')).sort()) {
  const { default: list } = await import(pathToFileURL(path.join(here, 'tests', file)));
  tests.push(...list.map((t) => ({ ...t, file })));
}
const chosen = tests.filter((t) => t.name.includes(filter));
// The longest first, so that one slow test does not end the run alone.
chosen.sort((a, b) => (b.slow ? 1 : 0) - (a.slow ? 1 : 0));
const jobs = Math.max(1, Number(process.env.PALOMERRA_WEB_JOBS) || Math.max(2, Math.min(6, os.availableParallelism() - 1)));

const server = await serve(webDir);
let failed = 0, next = 0;
async function slot() {
  const browser = await launch();
  const kit = testKit(server, browser);
  try {
    while (next < chosen.length) {
      const t = chosen[next++];
      const start = Date.now();
      try {
        await t.fn(kit);
        console.log(`ok   ${t.name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
      } catch (e) {
        failed++;
        console.log(`FAIL ${t.name} (${t.file})\n    ${String(e.stack || e).split('\n').join('\n    ')}`);
      }
    }
  } finally { await browser.close(); }
}
const began = Date.now();
await Promise.all(Array.from({ length: Math.min(jobs, chosen.length) }, slot));
await server.close();
console.log(`${((Date.now() - began) / 1000).toFixed(0)} s for ${chosen.length} browser tests, ${jobs} at a time`);
console.log(`browser: ${chosen.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
