// The scenes are drawn, in a phone window and in landscape windows.
import path from 'node:path';
import { shots, sleep, waitForSettled, meanColour, near } from '../harness.mjs';

const tests = [];
const test = (name, fn, options = {}) => tests.push({ name, fn, ...options });

const pictures = [
  { name: 'menu', query: '?no-ads', boxes: [['sky', [0.05, 0.45, 0.25, 0.6], [118, 186, 232]], ['sea', [0.05, 0.92, 0.95, 0.99], [24, 112, 160]]] },
  { name: 'gallery', query: '?no-ads&scene=Gallery', boxes: [['background', [0.05, 0.85, 0.95, 0.99], [31, 111, 168]]] },
  { name: 'arena', query: '?no-ads&scene=Gameplay2', boxes: [['sky', [0.9, 0.4, 0.99, 0.6], [150, 210, 245]], ['sea', [0.4, 0.94, 0.99, 0.99], [27, 137, 172]]] },
];
for (const p of pictures) {
  test(`the ${p.name} is drawn with its sky and sea`, async ({ server, freshPage, closePage }) => {
    const page = await freshPage();
    try {
      await page.goto(server.url + p.query);
      await waitForSettled(page);
      await sleep(2500);  // what grows or flies in has arrived
      await page.screenshot({ path: path.join(shots, `${p.name}.png`) });
      for (const [what, box, want] of p.boxes) {
        const got = await meanColour(page, box);
        if (!near(got, want, 40)) throw new Error(`${what} at ${box} is rgb(${got}), expected about rgb(${want})`);
      }
    } finally { await closePage(page); }
  });
}


// The share of the page's pixels that are black: bars beside the game.
const blackShare = (page) => page.evaluate(() => {
  const c = document.getElementById('canvas');
  const copy = document.createElement('canvas');
  copy.width = c.width; copy.height = c.height;
  const g = copy.getContext('2d');
  g.drawImage(c, 0, 0);
  const d = g.getImageData(0, 0, c.width, c.height).data;
  let black = 0;
  for (let i = 0; i < d.length; i += 4) if (d[i] < 4 && d[i + 1] < 4 && d[i + 2] < 4) ++black;
  return black / (c.width * c.height);
});

test('a landscape desktop window is filled with the world and the mouse lands where it is drawn', async ({ server, freshPage, closePage }) => {
  const page = await freshPage({ touch: false });
  try {
    await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1 });
    await page.goto(server.url + '?no-ads');
    await waitForSettled(page);
    await sleep(2500);
    // The world to the window's edges: sky beside the menu's column, no bars.
    const side = await meanColour(page, [0.01, 0.2, 0.3, 0.6]);
    const title = [0.42, 0.08, 0.58, 0.11];
    const red = await meanColour(page, title);
    if (!near(side, [90, 169, 215], 40)) throw new Error(`beside the menu is rgb(${side}), not the sky`);
    const bars = await blackShare(page);
    if (bars > 0.05) throw new Error(`${(bars * 100).toFixed(1)} % of the window is black`);
    if (!(red[0] - red[1] > 60)) throw new Error(`no title banner where the menu draws it: rgb(${red})`);
    await page.mouse.click(640, 462);   // PLAY, in the middle of the column
    await sleep(2000);
    await page.screenshot({ path: path.join(shots, 'landscape.png') });
    const after = await meanColour(page, title);
    if (after[0] - after[1] > 60) throw new Error(`the click on PLAY did not reach it (title still rgb(${after}))`);
  } finally { await closePage(page); }
});

// A phone held sideways keeps its cover (tools/web-test/tests/screen.mjs); a tablet or a
// laptop's browser window in landscape shows the arena to its edges.
for (const [what, viewport, touch] of [['a laptop window of 844 x 390', { width: 844, height: 390, deviceScaleFactor: 1 }, false],
                                      ['a tablet of 1180 x 820 in landscape', { width: 1180, height: 820, deviceScaleFactor: 2, hasTouch: true, isMobile: true }, true]]) {
  test(`${what} shows the arena to its edges`, async ({ server, freshPage, closePage }) => {
    const page = await freshPage({ touch });
    try {
      await page.setViewport(viewport);
      await page.goto(server.url + '?no-ads&scene=Gameplay2');
      await waitForSettled(page);
      await sleep(2500);
      await page.screenshot({ path: path.join(shots, `landscape-${viewport.width}x${viewport.height}.png`) });
      const bars = await blackShare(page);
      if (bars > 0.05) throw new Error(`${(bars * 100).toFixed(1)} % of the window is black`);
      // The day sky at both sides (above the cliff on the left), beyond where a portrait strip would end.
      for (const box of [[0.01, 0.15, 0.08, 0.25], [0.92, 0.15, 0.99, 0.25]]) {
        const got = await meanColour(page, box);
        if (!near(got, [120, 192, 245], 30)) throw new Error(`at ${box} is rgb(${got}), not the sky`);
      }
    } finally { await closePage(page); }
  });
}

export default tests;
