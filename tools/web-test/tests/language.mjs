// The game in the browser's language: navigator.languages (or the address's
// ?lang=) chooses the program's texts and the page's own.
import { sleep, waitForSettled } from '../harness.mjs';

const tests = [];
const test = (name, fn, options = {}) => tests.push({ name, fn, ...options });

// Runs in the page: the browser asks for `languages`, and every text drawn is kept.
function asking(languages) {
  return [
    new Function(`Object.defineProperty(navigator, 'languages', { get: () => ${JSON.stringify(languages)} });
                  Object.defineProperty(navigator, 'language', { get: () => ${JSON.stringify(languages[0] || '')} });`),
    () => {
      window.drawnTexts = new Set();
      const fillText = CanvasRenderingContext2D.prototype.fillText;
      CanvasRenderingContext2D.prototype.fillText = function (text, ...rest) {
        window.drawnTexts.add(String(text));
        return fillText.call(this, text, ...rest);
      };
    },
  ];
}

test('the menu speaks the first of the browser\'s languages we ship, or the address\'s', async ({ server, freshPage, closePage }) => {
  const cases = [
    [['nl-NL', 'ja-JP', 'en'], '', '共有'],
    [['de-AT', 'en'], '', 'TEILEN'],
    [['pt-PT'], '', 'ENVIAR'],
    [['zh-TW', 'fr'], '', 'PARTAGER'],      // no simplified catalogue for traditional characters
    [['sv-SE'], '', 'SHARE'],
    [['ja-JP'], '&lang=es', 'ENVIAR'],
  ];
  for (const [languages, query, share] of cases) {
    const page = await freshPage({ before: asking(languages) });
    try {
      await page.goto(server.url + '?no-ads' + query);
      await waitForSettled(page);
      await sleep(2500);  // the menu's intro has shown the share button
      const drawn = await page.evaluate(() => [...window.drawnTexts]);
      if (!drawn.includes(share)) throw new Error(`${languages}${query}: no "${share}" among ${JSON.stringify(drawn)}`);
    } finally { await closePage(page); }
  }
});

test('the page\'s own texts follow the browser\'s language', async ({ server, freshPage, closePage }) => {
  const noWebGL = () => {
    const get = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) { return kind === 'webgl' ? null : get.call(this, kind, ...rest); };
  };
  const cases = [
    [['de-DE'], /^Palomerra braucht einen Browser mit aktiviertem WebGL\.$/, 'Halte dein Handy aufrecht zum Spielen'],
    [['ru'], /^Для Palomerra нужен браузер с включённым WebGL\.$/, 'Поверни телефон вертикально'],
    [['xx'], /^Palomerra needs a browser with WebGL turned on\.$/, 'Turn your phone upright to play'],
  ];
  for (const [languages, message, turn] of cases) {
    const page = await freshPage({ before: [...asking(languages), noWebGL] });
    try {
      await page.goto(server.url);
      await sleep(300);
      const text = await page.$eval('#message', (m) => m.style.display === 'block' ? m.textContent : '');
      if (!message.test(text)) throw new Error(`${languages}: "${text}"`);
      const cover = await page.$eval('#turn div', (d) => d.textContent);
      if (cover !== turn) throw new Error(`${languages}: the cover says "${cover}"`);
    } finally { await closePage(page); }
  }
});

export default tests;
