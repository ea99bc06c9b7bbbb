// What the browser tests share: the build's server (tools/web-pack/serve.mjs),
// headless Chromium through puppeteer-core (the system's Chromium; nothing is
// downloaded), and helpers that wait for the game.
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
export { serve } from '../web-pack/serve.mjs';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
// Screenshots the tests leave for a person to look at.
export const shots = path.join(root, 'build/web-test');

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// Reference canvas points (1080 x 1920, y up) to CSS pixels of the 540 x 960 page.
export const css = (x, y) => [x / 2, (1920 - y) / 2];

export const chromiumFlags = ['--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                              '--autoplay-policy=no-user-gesture-required', '--mute-audio'];

export function launch() {
  return puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
                            args: chromiumFlags, protocolTimeout: 300000 });
}

// Waits until the program has ended; its exit status and everything it printed.
export async function waitForExit(page, timeoutMs) {
  await page.waitForFunction('window.palomerraExit !== undefined', { timeout: timeoutMs, polling: 200 });
  return page.evaluate(() => ({ status: window.palomerraExit, log: window.palomerraLog.join('\n') }));
}

// Waits until the game draws with every picture decoded and its changes are in the page's storage.
export async function waitForSettled(page, timeoutMs = 20000) {
  await page.waitForFunction(() => window.Module && Module.palomerra && Module.calledRun &&
                             Module.palomerra.painter.pendingSprites() === 0 && Module.palomerra.storage.idle(),
                             { timeout: timeoutMs, polling: 100 });
}

// The mean colour of a box of the game's canvas, in fractions of its size.
export function meanColour(page, box) {
  return page.evaluate((b) => {
    const c = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = c.width; copy.height = c.height;
    const g = copy.getContext('2d');
    g.drawImage(c, 0, 0);
    const x = Math.floor(b[0] * c.width), y = Math.floor(b[1] * c.height);
    const w = Math.max(1, Math.floor((b[2] - b[0]) * c.width)), h = Math.max(1, Math.floor((b[3] - b[1]) * c.height));
    const d = g.getImageData(x, y, w, h).data;
    const sum = [0, 0, 0];
    for (let i = 0; i < d.length; i += 4) { sum[0] += d[i]; sum[1] += d[i + 1]; sum[2] += d[i + 2]; }
    return sum.map((v) => Math.round(v / (d.length / 4)));
  }, box);
}

export function near(rgb, want, tolerance) {
  return rgb.every((v, i) => Math.abs(v - want[i]) <= tolerance);
}

// A value of the game's store as the page's storage holds it (floats are their bits).
export function storedValue(page, key) {
  return page.evaluate((k) => new Promise((resolve) => {
    const open = indexedDB.open('palomerra', 1);
    open.onsuccess = () => {
      const get = open.result.transaction('prefs', 'readonly').objectStore('prefs').get(k);
      get.onsuccess = () => { resolve(get.result ? get.result.value : null); open.result.close(); };
      get.onerror = () => resolve(null);
    };
    open.onerror = () => resolve(null);
  }), key);
}

// Without a share sheet a share is a download: each one is decoded by the
// browser and kept in window.downloads as [name, type, width, height, frames].
// Runs in the page (evaluateOnNewDocument).
export function decodeDownloads() {
  window.downloads = [];
  Object.defineProperty(navigator, 'share', { value: undefined });
  HTMLAnchorElement.prototype.click = function () {
    if (!this.download) return;
    const name = this.download;
    fetch(this.href).then((r) => r.blob()).then(async (blob) => {
      const decoder = new ImageDecoder({ data: blob.stream(), type: blob.type });
      await decoder.tracks.ready;
      const { image } = await decoder.decode();
      window.downloads.push([name, blob.type, image.displayWidth, image.displayHeight, decoder.tracks.selectedTrack.frameCount, blob.size]);
    }).catch((e) => window.downloads.push([name, String(e)]));
  };
}

// What every test gets: the server, its browser, and pages in fresh browser
// contexts (each its own page storage; a reload in one keeps the storage, as
// a player's tab does).
export function testKit(server, browser) {
  async function freshPage({ touch = true, script, before } = {}) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, hasTouch: touch, isMobile: touch });
    page.on('pageerror', (e) => console.log('    page error: ' + e.message));
    if (script !== undefined) await page.evaluateOnNewDocument((s) => { window.palomerraScript = s; }, script);
    for (const run of [].concat(before || [])) await page.evaluateOnNewDocument(run);
    page.context = context;
    return page;
  }
  async function closePage(page) { await page.context.close(); }
  async function expectPasses(page, query, timeoutMs = 150000) {
    await page.goto(server.url + query);
    const r = await waitForExit(page, timeoutMs);
    if (r.status !== 0) throw new Error(`the script failed (status ${r.status}):\n${r.log}`);
    return r.log;
  }
  // Reloads with a handed-in script (a harness script replaces the address's).
  async function reloadWithScript(page, script, query = '?no-ads') {
    await page.evaluateOnNewDocument((s) => { window.palomerraScript = s; }, script);
    await page.goto(server.url + query);
    return waitForExit(page, 60000);
  }
  return { server, browser, freshPage, closePage, expectPasses, reloadWithScript };
}
