// Joins the page's scripts into one file, so that a first visit asks for one
// script instead of one for each part: the scripts index.html loads by a plain
// `<script src="NAME.js"></script>` tag, in the page's order, become
// scripts.js, loaded by one tag where the first stood; the parts leave the
// folder. The joined file is strict mode code from its first line, so every
// part must say 'use strict' itself (one that does not would change meaning).
// Run on the build's folder before packing it (tools/web).
//   node tools/web-pack/bundle.mjs build/web
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const bundleName = 'scripts.js';
const tag = /<script src="([A-Za-z0-9_-]+\.js)"><\/script>\n?/g;

export function bundle(dir) {
  const pageFile = path.join(dir, 'index.html');
  const html = fs.readFileSync(pageFile, 'utf8');
  const parts = [...html.matchAll(tag)].map((m) => m[1]);
  if (parts.length === 0) throw new Error('index.html loads no page script by a plain tag');
  if (parts.includes(bundleName)) throw new Error(`index.html already loads ${bundleName}`);
  const joined = ["'use strict';"];
  for (const name of parts) {
    const text = fs.readFileSync(path.join(dir, name), 'utf8');
    if (!/^'use strict';$/m.test(text)) throw new Error(`${name} is not strict mode code ('use strict')`);
    joined.push(`// ---- ${name}`, text.endsWith('\n') ? text.slice(0, -1) : text);
  }
  fs.writeFileSync(path.join(dir, bundleName), joined.join('\n') + '\n');
  let first = true;
  fs.writeFileSync(pageFile, html.replace(tag, () => {
    if (!first) return '';
    first = false;
    return `<script src="${bundleName}"></script>\n`;
  }));
  for (const name of parts) fs.rmSync(path.join(dir, name));
  return parts;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  try {
    if (!process.argv[2]) throw new Error('usage: node tools/web-pack/bundle.mjs DIR');
    const parts = bundle(process.argv[2]);
    console.log(`web-pack: ${parts.length} page scripts joined into ${bundleName}`);
  } catch (e) {
    console.error(`web-pack: ${e.message}`);
    process.exit(1);
  }
}
