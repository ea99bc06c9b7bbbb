// The scenes are drawn, in a phone window and in a landscape desktop window.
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


test('a landscape desktop window letterboxes the game and the mouse lands where it is drawn', async ({ server, freshPage, closePage }) => {
  const page = await freshPage({ touch: false });
  try {
    await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1 });
    await page.goto(server.url + '?no-ads');
    await waitForSettled(page);
    await sleep(2500);
    // The area is 405 x 720 at x = 437: black bars beside it.
    const bar = await meanColour(page, [0.01, 0.2, 0.3, 0.8]);
    const title = [0.42, 0.11, 0.58, 0.15];
    const red = await meanColour(page, title);
    if (!near(bar, [0, 0, 0], 2)) throw new Error(`the bar beside the game is rgb(${bar})`);
    if (!(red[0] - red[1] > 60)) throw new Error(`no title banner where the menu draws it: rgb(${red})`);
    await page.mouse.click(437 + 270 * 0.75, 645 * 0.75);   // PLAY, scaled into the area
    await sleep(2000);
    await page.screenshot({ path: path.join(shots, 'landscape.png') });
    const after = await meanColour(page, title);
    if (after[0] - after[1] > 60) throw new Error(`the click on PLAY did not reach it (title still rgb(${after}))`);
  } finally { await closePage(page); }
});

export default tests;
