// A lost WebGL context (a GPU reset, memory pressure) and its return, made
// with WEBGL_lose_context: while the context is lost the game goes on and
// nothing fails; once it is back the scene the game is on looks as it would
// have without the loss.
import path from 'node:path';
import { shots, sleep, waitForSettled, meanColour, near } from '../harness.mjs';

// What goes wrong in the page: errors, and WebGL's own complaints (a call on
// a lost context, an object of the lost context used in the new one).
function watch(page) {
  const problems = [];
  page.on('pageerror', (e) => problems.push('page error: ' + e.message));
  page.on('console', (m) => { if (/^WebGL: /.test(m.text())) problems.push('console: ' + m.text()); });
  return problems;
}
function expectNoProblems(problems) {
  if (problems.length) throw new Error(problems.slice(0, 5).join('\n'));
}

// The extension is fetched while the context works (a lost one hands out none).
function lose(page) {
  return page.evaluate(() => {
    const gl = document.getElementById('canvas').getContext('webgl');
    window.gpuLoss = window.gpuLoss || gl.getExtension('WEBGL_lose_context');
    window.gpuLoss.loseContext();
  });
}
async function restore(page) {
  await page.evaluate(() => window.gpuLoss.restoreContext());
  await page.waitForFunction(() => !document.getElementById('canvas').getContext('webgl').isContextLost(), { timeout: 5000 })
    .catch(() => { throw new Error('the browser did not give the context back'); });
  await waitForSettled(page, 10000).catch(async () => {
    const n = await page.evaluate(() => Module.palomerra.painter.pendingSprites());
    throw new Error(`${n} sprites are still without their pictures 10 s after the restore`);
  });
  await sleep(300);
}

// The game goes on while the context is lost: its frames keep coming.
async function expectFramesWhileLost(page) {
  const lost = () => document.getElementById('canvas').getContext('webgl').isContextLost();
  if (!(await page.evaluate(lost))) throw new Error('the context is not lost');
  const before = await page.evaluate(() => Module.palomerra.frameWork().frames);
  await sleep(500);
  const after = await page.evaluate(() => Module.palomerra.frameWork().frames);
  if (!(after - before > 5)) throw new Error(`the game stopped while the context was lost (${after - before} frames in 0.5 s)`);
}

async function means(page, boxes) {
  const out = [];
  for (const [what, box] of boxes) out.push([what, box, await meanColour(page, box)]);
  return out;
}
function expectSame(want, got, tolerance = 8) {
  const wrong = [];
  want.forEach(([what, box, rgb], i) => {
    if (!near(got[i][2], rgb, tolerance)) wrong.push(`${what} at ${box}: rgb(${rgb}) -> rgb(${got[i][2]})`);
  });
  if (wrong.length) throw new Error('the picture after the restore differs:\n' + wrong.join('\n'));
}
// A still scene as a whole: the canvas as a PNG address, and how many of its
// pixels another page draws differently (by more than `tolerance` in a channel).
function picture(page) {
  return page.evaluate(() => {
    const c = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = c.width; copy.height = c.height;
    copy.getContext('2d').drawImage(c, 0, 0);
    return copy.toDataURL('image/png');
  });
}
function differingPixels(page, want, tolerance) {
  return page.evaluate((url, tolerance) => new Promise((resolve, reject) => {
    const c = document.getElementById('canvas');
    const pixels = (source) => {
      const copy = document.createElement('canvas');
      copy.width = c.width; copy.height = c.height;
      const g = copy.getContext('2d');
      g.drawImage(source, 0, 0);
      return g.getImageData(0, 0, c.width, c.height).data;
    };
    const image = new Image();
    image.onload = () => {
      const a = pixels(image), b = pixels(c);
      let n = 0;
      for (let i = 0; i < a.length; i += 4)
        if (Math.abs(a[i] - b[i]) > tolerance || Math.abs(a[i + 1] - b[i + 1]) > tolerance || Math.abs(a[i + 2] - b[i + 2]) > tolerance) n++;
      resolve(n);
    };
    image.onerror = () => reject(new Error('the reference picture does not decode'));
    image.src = url;
  }), want, tolerance);
}

// Boxes that hold still (away from the idling diver): texts, sprites and plain shapes.
const scenes = {
  menu: { query: '?no-ads', boxes: [
    ['title text', [0.2, 0.08, 0.8, 0.135]], ['SHARE button and text', [0.1, 0.27, 0.23, 0.37]],
    ['sun', [0.72, 0.24, 0.93, 0.36]], ['PLAY button', [0.4, 0.66, 0.45, 0.68]],
    ['bottom bar icons', [0.08, 0.8, 0.92, 0.875]], ['sky', [0.05, 0.45, 0.25, 0.6]], ['sea', [0.05, 0.92, 0.95, 0.99]]] },
  gallery: { query: '?no-ads&scene=Gallery', boxes: [
    ['title text', [0.15, 0.145, 0.85, 0.19]], ['coin and count', [0.52, 0.055, 0.8, 0.105]],
    ['back button', [0.09, 0.05, 0.21, 0.115]], ['locked diver', [0.86, 0.38, 1, 0.54]],
    ['SELECT button', [0.29, 0.695, 0.71, 0.77]], ['arrows', [0.06, 0.7, 0.2, 0.77]], ['background', [0.05, 0.85, 0.95, 0.99]]] },
};
const SELECT = [270, 705];   // CSS pixels of the gallery's SELECT button: on to the arenas

async function rested(page, url, scene) {
  await page.goto(url + scenes[scene].query);
  await waitForSettled(page);
  await sleep(2500);   // the intro is over
}

export default [
  { name: 'a lost GPU context comes back with the same picture, the game going on meanwhile', fn: async ({ server, freshPage, closePage }) => {
    for (const scene of ['menu', 'gallery']) {
      const page = await freshPage();
      const problems = watch(page);
      try {
        await rested(page, server.url, scene);
        const before = await means(page, scenes[scene].boxes);
        await page.screenshot({ path: path.join(shots, `gpu-loss-${scene}-before.png`) });
        await lose(page);
        await expectFramesWhileLost(page);
        await restore(page);
        await page.screenshot({ path: path.join(shots, `gpu-loss-${scene}-after.png`) });
        expectSame(before, await means(page, scenes[scene].boxes));
        expectNoProblems(problems);
      } catch (e) { e.message = `${scene}: ${e.message}`; throw e; } finally { await closePage(page); }
    }
  } },

  { name: 'a GPU context lost while the sprites are being decoded comes back with every picture', fn: async ({ server, freshPage, closePage }) => {
    const clean = await freshPage();
    let want;
    try {
      await rested(clean, server.url, 'gallery');
      want = await means(clean, scenes.gallery.boxes);
    } finally { await closePage(clean); }
    // The context goes as the first picture is handed to the browser to decode.
    const page = await freshPage({ before: () => {
      const make = URL.createObjectURL;
      URL.createObjectURL = function (blob) {
        if (!window.gpuLoss && /^image\//.test(blob.type)) {
          window.gpuLoss = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
          window.gpuLoss.loseContext();
        }
        return make.call(this, blob);
      };
    } });
    const problems = watch(page);
    try {
      await page.goto(server.url + scenes.gallery.query);
      await page.waitForFunction(() => window.gpuLoss !== undefined, { timeout: 20000 });
      await expectFramesWhileLost(page);
      await sleep(1000);   // the decodes end while the context is still lost
      await restore(page);
      await sleep(2500);
      await page.screenshot({ path: path.join(shots, 'gpu-loss-decoding-after.png') });
      expectSame(want, await means(page, scenes.gallery.boxes));
      expectNoProblems(problems);
    } finally { await closePage(page); }
  } },

  { name: 'a scene the game went to while the GPU context was lost is drawn once it is back', fn: async ({ server, freshPage, closePage }) => {
    const clean = await freshPage();
    let want;
    try {
      await rested(clean, server.url, 'gallery');
      await clean.touchscreen.tap(...SELECT);
      await sleep(2000);
      want = await picture(clean);
    } finally { await closePage(clean); }
    const page = await freshPage();
    const problems = watch(page);
    try {
      await rested(page, server.url, 'gallery');
      await lose(page);
      await page.touchscreen.tap(...SELECT);
      await expectFramesWhileLost(page);
      await sleep(1500);   // the arenas' scene is built and drawn to no context
      await restore(page);
      await page.screenshot({ path: path.join(shots, 'gpu-loss-scene-change-after.png') });
      // The arenas' scene holds still: it must match pixel for pixel, but for a few edge pixels.
      const differing = await differingPixels(page, want, 32);
      if (differing > 200) throw new Error(`${differing} pixels of the arenas differ from the scene drawn without a loss`);
      expectNoProblems(problems);
    } finally { await closePage(page); }
  } },
];
