// The browser build's one static server, for tools/web and the browser tests:
// 127.0.0.1 only; a versioned file (name.1a2b3c4d.ext) may be kept for a year,
// everything else (the page, the service worker, the manifest) is asked for
// again each time; the .br or .gz copy beside a file is sent to a browser that
// takes it; nothing outside the served folder is given out.
//   node tools/web-pack/serve.mjs DIR [PORT]
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { isVersioned, pageName } from './pack.mjs';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.txt': 'text/plain; charset=utf-8',
  '.script': 'text/plain; charset=utf-8', '.svg': 'image/svg+xml', '.png': 'image/png', '.webp': 'image/webp',
  '.ico': 'image/x-icon', '.ttf': 'font/ttf', '.otf': 'font/otf', '.woff': 'font/woff', '.woff2': 'font/woff2',
  '.ogg': 'audio/ogg', '.opus': 'audio/ogg', '.mp3': 'audio/mpeg', '.wav': 'audio/wav',
};
const typeOf = (name) => types[path.extname(name).toLowerCase()] || 'application/octet-stream';
const cacheControl = (name) => (isVersioned(name) ? 'public, max-age=31536000, immutable' : 'no-cache');

// The codings a request takes (those not refused with q=0).
function accepted(header) {
  const out = new Set();
  for (const part of String(header || '').split(',')) {
    const [coding, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => /^\s*q=([0-9.]+)\s*$/.exec(p)).find(Boolean);
    if (coding && !(q && Number(q[1]) === 0)) out.add(coding);
  }
  return out;
}

function fail(res, status) {
  res.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-cache' });
  res.end(`${status} ${http.STATUS_CODES[status]}\n`);
}

function handler(base, extra) {
  return (req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') { res.setHeader('Allow', 'GET, HEAD'); fail(res, 405); return; }
    let name;
    try { name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname); } catch (e) { fail(res, 400); return; }
    if (name.includes('\0')) { fail(res, 400); return; }
    if (extra[name] !== undefined) {
      res.writeHead(200, { 'Content-Type': path.extname(name) ? typeOf(name) : types['.html'], 'Cache-Control': 'no-cache' });
      res.end(req.method === 'HEAD' ? undefined : extra[name]);
      return;
    }
    if (name.endsWith('/')) name += pageName;
    const file = path.resolve(base, '.' + name);
    if (!file.startsWith(base + path.sep)) { fail(res, 403); return; }
    let stat;
    try { stat = fs.statSync(file); } catch (e) { stat = null; }
    if (!stat || !stat.isFile()) { fail(res, 404); return; }
    const codings = accepted(req.headers['accept-encoding']);
    const [coding, sent] = [['br', '.br'], ['gzip', '.gz']].map(([c, ext]) => [c, file + ext])
      .find(([c, f]) => codings.has(c) && fs.existsSync(f)) || [null, file];
    const size = coding ? fs.statSync(sent).size : stat.size;
    const etag = `"${size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${coding ? '-' + coding : ''}"`;
    const headers = { 'Content-Type': typeOf(file), 'Cache-Control': cacheControl(name), 'Vary': 'Accept-Encoding',
                      'ETag': etag, 'X-Content-Type-Options': 'nosniff' };
    if (req.headers['if-none-match'] === etag) { res.writeHead(304, headers); res.end(); return; }
    if (coding) headers['Content-Encoding'] = coding;
    headers['Content-Length'] = size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') { res.end(); return; }
    fs.createReadStream(sent).on('error', () => res.destroy()).pipe(res);
  };
}

// Serves `root` on 127.0.0.1 (at `port`, or a free one), and `extra` pages by
// path from memory; resolves to { url, port, root, close }.
export function serve(root, extra = {}, port = 0) {
  const base = path.resolve(root);
  const server = http.createServer(handler(base, extra));
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      const at = server.address().port;
      resolve({ url: `http://127.0.0.1:${at}/`, port: at, root: base,
                close: () => new Promise((r) => { server.close(r); server.closeAllConnections(); }) });
    });
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [dir, port = '8080'] = process.argv.slice(2);
  if (!dir || !fs.existsSync(path.join(dir, pageName)) || !/^[0-9]{1,5}$/.test(port)) {
    console.error(`usage: node tools/web-pack/serve.mjs DIR [PORT] (DIR with an ${pageName})`);
    process.exit(2);
  }
  try {
    const { url } = await serve(dir, {}, Number(port));
    console.log(`Palomerra in the browser: ${url}`);
  } catch (e) {
    console.error(`web-pack: cannot serve on 127.0.0.1:${port}: ${e.message}`);
    process.exit(1);
  }
}
