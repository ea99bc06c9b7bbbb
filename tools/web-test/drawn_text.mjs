// Every character the page sets in the packaged fonts, checked against the
// characters the cut-down fonts hold (fonts/glyphs.json, written by
// tools/web-fonts/subset), with those of the Japanese or Chinese faces the
// page has fetched. The example scripts, the menu's panels and the game in
// each language are checked so: a text the game can show needs no glyph the
// fonts lack.
import fs from 'node:fs';
import path from 'node:path';
import { readFileMap } from '../web-pack/pack.mjs';

// Runs in the page (evaluateOnNewDocument): every character set in the
// packaged font, by weight, with a text it came in.
export function recordDrawnText() {
  window.drawnText = { regular: {}, bold: {} };
  window.otherFonts = {};
  const fillText = CanvasRenderingContext2D.prototype.fillText;
  CanvasRenderingContext2D.prototype.fillText = function (text, ...rest) {
    if (!/Palomerra Sans/.test(this.font)) window.otherFonts[this.font] = true;
    else {
      const seen = window.drawnText[/\bbold\b|\b[6-9]00\b/.test(this.font) ? 'bold' : 'regular'];
      for (const c of String(text)) if (!(c in seen)) seen[c] = String(text);
    }
    return fillText.call(this, text, ...rest);
  };
}

// Throws unless the page drew its texts in the two packaged faces and the
// fonts hold every character drawn; `name` says which run it was.
export async function checkDrawnText(page, webDir, name) {
  const glyphs = JSON.parse(fs.readFileSync(path.join(webDir, readFileMap(webDir)['fonts/glyphs.json']), 'utf8'));
  const held = { regular: new Set(glyphs['DejaVuSans.woff2']), bold: new Set(glyphs['DejaVuSans-Bold.woff2']) };
  const seen = await page.evaluate(() => ({
    text: window.drawnText, others: Object.keys(window.otherFonts),
    faces: [...document.fonts].filter((f) => f.family.includes('Palomerra Sans') && f.status === 'loaded').length,
    later: [...document.fonts].filter((f) => f.family.includes('Palomerra CJK') && f.status === 'loaded')
      .map((f) => [f.family.replace(/"/g, '').split(' ').pop(), f.weight]) }));
  for (const [language, weight] of seen.later) {
    const file = `later/NotoSansCJK-${language === 'zh' ? 'zh_CN' : language}-${weight === 'bold' ? 'Bold' : 'Regular'}.woff2`;
    for (const c of glyphs[file] || []) held[weight === 'bold' ? 'bold' : 'regular'].add(c);
  }
  if (seen.faces !== 2) throw new Error(`${name}: ${seen.faces} of the two packaged faces loaded`);
  if (seen.others.length) throw new Error(`${name}: texts drawn in another font: ${seen.others.join(', ')}`);
  const lacking = [];
  let count = 0;
  for (const weight of ['regular', 'bold'])
    for (const [c, text] of Object.entries(seen.text[weight])) {
      count++;
      if (!held[weight].has(c.codePointAt(0))) lacking.push(`"${c}" (U+${c.codePointAt(0).toString(16)}, ${weight}) in "${text}"`);
    }
  if (lacking.length) throw new Error(`${name}: the fonts lack characters the game draws: ` + lacking.join('; '));
  if (count < 10) throw new Error(`${name}: hardly any text was seen drawn`);
}
