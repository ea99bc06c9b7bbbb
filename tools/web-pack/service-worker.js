// The game's service worker: keeps one version of the game in a cache of its
// own, so that every visit after the first plays without a network. Installing
// fetches the whole version in the background; a new version waits until no
// page of the old one is open and is used from the next visit on, so a game
// never mixes the files of two versions. The page is answered from the cache
// too (at any query: the page reads its options itself); the browser looks for
// a new worker on each visit, which is how a new version is found.
// tools/web-pack/pack.mjs writes BUILD: the version, the versioned files, the
// versioned files kept only once the page asks for them (a face only one
// language needs), and the SHA-256 of each unversioned one.
'use strict';
const BUILD = /*BUILD*/ null;
const CACHE = 'palomerra-' + BUILD.version;
const scope = self.registration.scope;
const page = new URL('index.html', scope).href;
const cached = new Set([...BUILD.versioned, ...Object.keys(BUILD.unversioned)].map((f) => new URL(f, scope).href));
const later = new Set(BUILD.later.map((f) => new URL(f, scope).href));

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

// An unversioned file must be this version's: one fetched after a newer version
// was put up names files this worker does not keep.
async function fetchChecked(name, sha256) {
  const response = await fetch(new URL(name, scope).href, { cache: 'no-cache' });
  if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
  const digest = hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
  if (digest !== sha256) throw new Error(`${name} is not version ${BUILD.version}'s`);
  return response;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    const checked = await Promise.all(Object.entries(BUILD.unversioned).map(async ([name, sha256]) =>
      [name, await fetchChecked(name, sha256)]));
    await cache.addAll(BUILD.versioned);
    await Promise.all(checked.map(([name, response]) => cache.put(new URL(name, scope).href, response)));
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((n) => n.startsWith('palomerra-') && n !== CACHE).map((n) => caches.delete(n)))));
});

async function fromCache(key, request) {
  const hit = await (await caches.open(CACHE)).match(key);
  return hit || fetch(request);
}

// Kept in this version's cache once fetched; a failed fetch is not kept, and a
// full cache only means the next visit fetches it again.
async function keptOnce(key, request) {
  const cache = await caches.open(CACHE);
  const hit = await cache.match(key);
  if (hit) return hit;
  const response = await fetch(request);
  if (response.ok) {
    cache.put(key, response.clone()).catch((e) => console.warn(`cannot keep ${key} (${e}); it is fetched again when asked for`));
  }
  return response;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  url.hash = '';
  if (request.mode === 'navigate') {
    url.search = '';
    if (url.href === scope || url.href === page) event.respondWith(fromCache(page, request));
  } else if (cached.has(url.href)) {
    event.respondWith(fromCache(url.href, request));
  } else if (later.has(url.href)) {
    event.respondWith(keptOnce(url.href, request));
  }
});
