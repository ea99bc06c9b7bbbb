// Puts the page's messages of every catalogue into page/texts.js:
//   node tools/web-texts/page_texts.mjs PO_FOLDER TEXTS_JS
// A message is the page's when the template places it in src/platform/backend/web/page/.
import { readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [poFolder, textsFile] = process.argv.slice(2);

// The entries of a .po file: references, msgid and msgstr (no plurals on the page).
function entries(text) {
  const out = [];
  for (const block of text.split(/\n\s*\n/)) {
    let refs = '', field = null;
    const e = { msgid: '', msgstr: '' };
    for (const line of block.split('\n')) {
      if (line.startsWith('#:')) { refs += line; continue; }
      const m = /^(msgid|msgstr) (".*")$/.exec(line);
      if (m) { field = m[1]; e[field] = JSON.parse(m[2]); continue; }
      if (/^(msgctxt|msgid_plural|msgstr\[)/.test(line)) { field = null; continue; }
      if (line.startsWith('"') && field) e[field] += JSON.parse(line);
    }
    if (e.msgid && e.msgstr && refs.includes('src/platform/backend/web/page/')) out.push(e);
  }
  return out;
}

const catalogues = {};
for (const name of readdirSync(poFolder).filter((n) => n.endsWith('.po')).sort()) {
  const texts = {};
  for (const e of entries(readFileSync(join(poFolder, name), 'utf8'))) texts[e.msgid] = e.msgstr;
  catalogues[name.slice(0, -3)] = texts;
}
const source = readFileSync(textsFile, 'utf8');
const marker = '/* catalogues */ {}';
if (!source.includes(marker)) throw new Error(textsFile + ' has no ' + marker);
writeFileSync(textsFile, source.replace(marker, JSON.stringify(catalogues)));
