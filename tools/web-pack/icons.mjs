// The installed game's icons, drawn from the desktop icon with librsvg's
// rsvg-convert into DIR/icons/: 192 and 512 pixels as the icon is (a rounded
// tile), and a maskable 512 without the tile's clip, so that a launcher's own
// mask (a circle, a squircle) cuts into the picture and not into empty corners.
import fs from 'node:fs';
import path from 'node:path';
import { spawnSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';

const source = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../packaging/org.palomerra.clifftide.svg');
const tileClip = ' clip-path="url(#tile)"';

export function renderIcons(dir) {
  const svg = fs.readFileSync(source, 'utf8');
  if (!svg.includes(tileClip)) throw new Error(`${source} has no${tileClip} to leave out of the maskable icon`);
  fs.mkdirSync(path.join(dir, 'icons'), { recursive: true });
  for (const [name, size, text] of [['palomerra-192.png', 192, svg], ['palomerra-512.png', 512, svg],
                                    ['palomerra-maskable-512.png', 512, svg.replace(tileClip, '')]]) {
    const out = path.join(dir, 'icons', name);
    const r = spawnSync('rsvg-convert', ['-w', String(size), '-h', String(size), '-f', 'png', '-o', out], { input: text });
    if (r.error || r.status !== 0) throw new Error(`rsvg-convert could not draw ${name}: ${r.error ? r.error.message : r.stderr}`);
  }
}
