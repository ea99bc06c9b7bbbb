// What the browser tests share: a static server for build/web on 127.0.0.1,
// headless Chromium through puppeteer-core (the system's Chromium; nothing is
// downloaded), and helpers that wait for the game.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.ttf': 'font/ttf' };

// Serves `root` on 127.0.0.1 at a free port; resolves to { url, close }.
export function serve(root) {
  const base = path.resolve(root);
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    const file = path.resolve(base, '.' + (name === '/' ? '/index.html' : name));
    if (!file.startsWith(base + path.sep)) { res.writeHead(403); res.end(); return; }
    fs.readFile(file, (err, data) => {
      if (err) { res.writeHead(404); res.end(); return; }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
      res.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((r) => server.close(r)),
  })));
}

export const chromiumFlags = ['--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                              '--autoplay-policy=no-user-gesture-required', '--mute-audio'];

export function launch() {
  return puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
                            args: chromiumFlags, protocolTimeout: 300000 });
}

// A phone-shaped page: 540 x 960 CSS pixels, touch.
export async function openPage(browser, { touch = true } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, hasTouch: touch, isMobile: touch });
  page.on('pageerror', (e) => console.log('  page error: ' + e.message));
  return page;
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

// The mean colour of a box given in fractions of the picture, against `rgb` within `tolerance`.
export function boxMatches(png, box, rgb, tolerance) {
  const [x0, y0, x1, y1] = box;
  let r = 0, g = 0, b = 0, n = 0;
  for (let y = Math.floor(y0 * png.height); y < Math.ceil(y1 * png.height); y++)
    for (let x = Math.floor(x0 * png.width); x < Math.ceil(x1 * png.width); x++) {
      const i = (y * png.width + x) * 4;
      r += png.data[i]; g += png.data[i + 1]; b += png.data[i + 2]; n++;
    }
  const mean = [r / n, g / n, b / n].map(Math.round);
  const ok = mean.every((v, i) => Math.abs(v - rgb[i]) <= tolerance);
  return { ok, mean };
}
