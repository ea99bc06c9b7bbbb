// Packs the browser build in its folder for serving: every file but the page
// (index.html), the service worker and the manifest gets its content's hash in
// its name (palomerra.wasm becomes palomerra.1a2b3c4d.wasm), so that it can be
// kept for a year; the page's src and href attributes are rewritten, and a map
// from plain to versioned names is written into the page (window.palomerraFiles)
// for what the page and the program load by name. Then the manifest and the
// service worker are written with the build's version (one hash over every
// file), and every text-like, wasm or data file gets .gz and .br copies beside it.
// A file in a folder named `later` (a face only one language needs) is kept by
// the worker once the page first asks for it rather than fetched at install.
//   node tools/web-pack/pack.mjs build/web
// A file whose name already carries its own hash is left as it is (with its
// compressed copies), so a packed folder can be packed again after a change.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import util from 'node:util';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { renderIcons } from './icons.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const pageName = 'index.html';
export const workerName = 'service-worker.js';
export const manifestName = 'manifest.webmanifest';
const unversioned = new Set([pageName, workerName, manifestName]);
// name.1a2b3c4d.ext (or name.1a2b3c4d): the hash is eight hex digits of the content's SHA-256.
const versioned = /^(.+?)\.([0-9a-f]{8})(\.[^./]+)?$/;
const compressible = /\.(html|js|mjs|css|json|webmanifest|svg|txt|script|wasm|data|ttf|otf|wav)$/;
const compressedCopy = /\.(gz|br)(\.part)?$/;   // .part: one being written when a packing stopped

export const isVersioned = (name) => versioned.test(path.posix.basename(name));
const sha256 = (data) => crypto.createHash('sha256').update(data).digest('hex');

// Every file below dir: sorted paths relative to it.
export function listFiles(dir, under = '') {
  return fs.readdirSync(path.join(dir, under), { withFileTypes: true }).flatMap((e) => {
    const name = under ? `${under}/${e.name}` : e.name;
    return e.isDirectory() ? listFiles(dir, name) : e.isFile() ? [name] : [];
  }).sort();
}

// The plain name of a file already versioned by its own content, or null.
function plainOf(name, data) {
  const m = versioned.exec(path.posix.basename(name));
  if (!m || sha256(data).slice(0, 8) !== m[2]) return null;
  return path.posix.join(path.posix.dirname(name), m[1] + (m[3] || ''));
}

function withHash(name, data) {
  const ext = path.posix.extname(name);
  return `${name.slice(0, name.length - ext.length)}.${sha256(data).slice(0, 8)}${ext}`;
}

// Gives every file but the unversioned ones its hashed name; plain name -> versioned name.
function versionFiles(dir) {
  const fresh = new Map(), kept = new Map();
  for (const name of listFiles(dir)) {
    if (unversioned.has(name) || compressedCopy.test(name)) continue;
    const file = path.join(dir, name);
    const data = fs.readFileSync(file);
    const plain = plainOf(name, data);
    if (plain !== null) {
      if (kept.has(plain)) throw new Error(`two versions of ${plain}: ${kept.get(plain)} and ${name}`);
      kept.set(plain, name);
      continue;
    }
    const target = withHash(name, data);
    fs.renameSync(file, path.join(dir, target));
    fresh.set(name, target);
  }
  // A file copied in again replaces what an earlier packing left of it.
  for (const [plain, name] of kept) {
    if (fresh.has(plain) && fresh.get(plain) !== name) { fs.rmSync(path.join(dir, name)); kept.delete(plain); }
  }
  return Object.fromEntries([...kept, ...fresh].sort(([a], [b]) => (a < b ? -1 : 1)));
}

const mapScript = /<script id="palomerra-files">[^<]*<\/script>\n?/;

function writePage(dir, files) {
  const file = path.join(dir, pageName);
  let html = fs.readFileSync(file, 'utf8').replace(mapScript, '');
  // A plain name, or one an earlier packing versioned: this build's version of the file.
  const current = (value) => files[value] || files[value.replace(/\.[0-9a-f]{8}(?=(\.[^./]+)?$)/, '')];
  html = html.replace(/\b(src|href)="([^"]+)"/g, (all, attr, value) => (current(value) ? `${attr}="${current(value)}"` : all));
  const map = JSON.stringify(files).replace(/</g, '\\u003c');
  const tag = `<script id="palomerra-files">window.palomerraFiles = ${map};</script>\n`;
  if (!html.includes('</head>')) throw new Error(`${pageName} has no </head> to put the file map before`);
  html = html.replace('</head>', tag + '</head>');
  fs.writeFileSync(file, html);
  return html;
}

// The map written into a packed page: plain name -> versioned name ({} for an unpacked one).
export function readFileMap(dir) {
  const m = /<script id="palomerra-files">window\.palomerraFiles = (.*);<\/script>/.exec(fs.readFileSync(path.join(dir, pageName), 'utf8'));
  return m ? JSON.parse(m[1]) : {};
}

function writeManifest(dir, files) {
  const manifest = JSON.parse(fs.readFileSync(path.join(here, manifestName), 'utf8'));
  for (const icon of manifest.icons) {
    if (!files[icon.src]) throw new Error(`the manifest's icon ${icon.src} is not in the build`);
    icon.src = files[icon.src];
  }
  const text = JSON.stringify(manifest, null, 2) + '\n';
  fs.writeFileSync(path.join(dir, manifestName), text);
  return text;
}

function writeWorker(dir, files, page, manifest) {
  const template = fs.readFileSync(path.join(here, workerName), 'utf8');
  if (!template.includes('/*BUILD*/ null')) throw new Error(`${workerName} has no /*BUILD*/ placeholder`);
  const version = sha256(JSON.stringify([files, page, manifest, template])).slice(0, 12);
  const all = Object.values(files).sort();
  const later = (name) => name.split('/').includes('later');
  const build = { version, versioned: all.filter((f) => !later(f)), later: all.filter(later),
                  unversioned: { [pageName]: sha256(page), [manifestName]: sha256(manifest) } };
  fs.writeFileSync(path.join(dir, workerName), template.replace('/*BUILD*/ null', JSON.stringify(build)));
  return version;
}

const brotli = util.promisify(zlib.brotliCompress), gzip = util.promisify(zlib.gzip);

async function writeCompressed(file, kind, make) {
  const out = `${file}.${kind}`;
  if (isVersioned(file) && fs.existsSync(out)) return;   // made from this very content before
  fs.writeFileSync(out + '.part', await make(fs.readFileSync(file)));
  fs.renameSync(out + '.part', out);
}

async function compress(dir) {
  const names = listFiles(dir);
  const present = new Set(names);
  for (const name of names.filter((n) => compressedCopy.test(n))) {
    const base = name.slice(0, -3);
    if (name.endsWith('.part') || !present.has(base) || !isVersioned(base)) fs.rmSync(path.join(dir, name));
  }
  await Promise.all(names.filter((n) => compressible.test(n)).flatMap((name) => {
    const file = path.join(dir, name);
    const size = fs.statSync(file).size;
    return [
      writeCompressed(file, 'br', (d) => brotli(d, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
                                                             [zlib.constants.BROTLI_PARAM_SIZE_HINT]: size } })),
      writeCompressed(file, 'gz', (d) => gzip(d, { level: 9 })),
    ];
  }));
}

// Packs `dir` in place; resolves to { version, files }.
export async function pack(dir) {
  if (!fs.existsSync(path.join(dir, pageName))) throw new Error(`${dir} has no ${pageName}`);
  const files = versionFiles(dir);
  const manifest = writeManifest(dir, files);
  const page = writePage(dir, files);
  const version = writeWorker(dir, files, page, manifest);
  await compress(dir);
  return { version, files };
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const dir = process.argv[2];
  try {
    if (!dir) throw new Error('usage: node tools/web-pack/pack.mjs DIR');
    renderIcons(dir);
    const { version, files } = await pack(dir);
    console.log(`web-pack: ${Object.keys(files).length} files versioned, version ${version}`);
  } catch (e) {
    console.error(`web-pack: ${e.message}`);
    process.exit(1);
  }
}
