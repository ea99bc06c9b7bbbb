// The page's storage never stops the game: no storage at all, a refused
// database, a quota too small for any write, transactions the browser aborts,
// a data folder save that never answers, and a page hidden or left with
// changes still queued.
import fs from 'node:fs';
import path from 'node:path';
import { root, shots, sleep, meanColour, near, storedValue, waitForExit } from '../harness.mjs';

const tests = [];
const test = (name, fn, options = {}) => tests.push({ name, fn, ...options });

const cannotSave = 'Progress cannot be saved in this browser window';
const savedAgain = 'Progress is saved again';
const firstDive = fs.readFileSync(path.join(root, 'examples/first_dive.script'), 'utf8');

// Limits the page storage of the page's origin, before its first load.
async function limitQuota(page, server, bytes) {
  const cdp = await page.createCDPSession();
  await cdp.send('Storage.overrideQuotaForOrigin', { origin: server.url.replace(/\/$/, ''), quotaSize: bytes });
  return cdp;
}

// A file of the data folder as the page's storage holds it (IDBFS's database), or null.
function storedFile(page, file) {
  return page.evaluate((f) => new Promise((resolve) => {
    const open = indexedDB.open('/data');
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve(null); return; }
      const get = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get(f);
      get.onsuccess = () => { resolve(get.result ? new TextDecoder().decode(get.result.contents) : null); db.close(); };
      get.onerror = () => resolve(null);
    };
    open.onerror = () => resolve(null);
  }), file);
}

// Each way of having nothing to keep: the player is told once, on the game's
// own strip, and the first dive plays as on any first visit.
const nothingKept = [
  { name: 'no IndexedDB', before: () => { Object.defineProperty(window, 'indexedDB', { value: undefined }); } },
  { name: 'a refused database (SecurityError)', before: () => {
    IDBFactory.prototype.open = function () { throw new DOMException('The operation is insecure.', 'SecurityError'); };
  } },
  { name: 'a 4 KiB quota', quota: 4096 },
];
for (const c of nothingKept) {
  test(`${c.name}: the player is told progress cannot be saved, and the first dive plays`, async ({ server, freshPage, closePage }) => {
    const script = `wait for text Notices/Strip/Text "${cannotSave}"\n${firstDive}`;
    const page = await freshPage({ script, before: c.before });
    try {
      if (c.quota) await limitQuota(page, server, c.quota);
      await page.goto(server.url + '?no-ads');
      const r = await waitForExit(page, 150000);
      if (r.status !== 0) throw new Error(`status ${r.status}:\n${r.log}`);
      const told = r.log.split('\n').filter((l) => l.includes('the player is told'));
      if (told.length !== 1 || !told[0].includes(cannotSave)) throw new Error('the player was not told once:\n' + r.log);
      await page.screenshot({ path: path.join(shots, `storage-${c.name.split(' ').slice(0, 3).join('-')}.png`) });
      // The arena of the second level, drawn.
      const sky = await meanColour(page, [0.9, 0.4, 0.99, 0.6]);
      if (!near(sky, [44, 58, 108], 30)) throw new Error(`the second level's sky is rgb(${sky})`);
    } finally { await closePage(page); }
  }, { slow: true });
}

// The browser aborts every write past a tiny quota at commit time. Each abort
// answers (the page says so, the player is told), the rows and the installed
// level table stay queued, and once there is room they land and the player
// hears that progress is saved again.
test('writes aborted by a full quota answer, stay queued and land once there is room', async ({ server, freshPage, closePage }) => {
  const script = `set pref Coins int 7\nwait for text Notices/Strip/Text "${cannotSave}"\nwait for text Notices/Strip/Text "${savedAgain}"\n`;
  const page = await freshPage({ script });
  try {
    const cdp = await limitQuota(page, server, 4096);
    await page.goto(server.url + '?no-ads');
    await page.waitForFunction(() => {
      const log = window.palomerraLog.join('\n');
      return /rows could not be saved \(QuotaExceededError/.test(log) && /data folder could not be saved \(QuotaExceededError/.test(log);
    }, { timeout: 20000, polling: 100 });
    if ((await storedValue(page, 'Coins')) !== null) throw new Error('a write past the quota landed');
    await page.waitForFunction(() => window.palomerraLog.some((l) => l.includes('the player is told')), { timeout: 20000, polling: 100 });
    await cdp.send('Storage.overrideQuotaForOrigin', { origin: server.url.replace(/\/$/, '') });
    const r = await waitForExit(page, 60000);
    if (r.status !== 0) throw new Error(`status ${r.status}:\n${r.log}`);
    if ((await storedValue(page, 'Coins')) !== 7) throw new Error('the queued change did not land once there was room');
    // The data folder goes again with its next save, every few seconds.
    const table = fs.readFileSync(path.join(root, 'assets/LevelTable.json'), 'utf8');
    let landed = false;
    for (let waited = 0; waited < 15000 && !landed; waited += 500) {
      landed = (await storedFile(page, '/data/LevelTable.json')) === table;
      if (!landed) await sleep(500);
    }
    if (!landed) throw new Error('the installed level table did not land');
  } finally { await closePage(page); }
});

// The first save of the data folder never answers (its IndexedDB request
// goes silent). The menu installs the level table on the first frame and the
// game goes on drawing meanwhile; the silent save gives up in time, and a
// later one saves the table.
test('a data folder save that never answers holds up neither the game nor later saves', async ({ freshPage, closePage, server }) => {
  const page = await freshPage({ before: () => {
    const openKeyCursor = IDBIndex.prototype.openKeyCursor;
    let looks = 0;
    IDBIndex.prototype.openKeyCursor = function (...args) {
      // The first look is the read before the game starts; the second one never answers.
      if (this.objectStore.name === 'FILE_DATA' && ++looks === 2) return {};
      return openKeyCursor.apply(this, args);
    };
  } });
  try {
    await page.goto(server.url + '?no-ads');
    await page.waitForFunction(() => window.Module && Module.calledRun, { timeout: 20000 });
    // Well before the silent save gives up, the game has drawn many frames.
    await page.waitForFunction(() => Module.palomerra.frameWork().frames > 60, { timeout: 8000 });
    const sky = await meanColour(page, [0.05, 0.45, 0.25, 0.6]);
    if (!near(sky, [118, 186, 232], 40)) throw new Error(`the menu's sky is rgb(${sky})`);
    await page.waitForFunction(() => window.palomerraLog.some((l) => /data folder could not be saved .*did not answer/.test(l)), { timeout: 20000 });
    const want = fs.readFileSync(path.join(root, 'assets/LevelTable.json'), 'utf8');
    for (let i = 0; i < 100 && (await storedFile(page, '/data/LevelTable.json')) !== want; i++) await sleep(200);
    if ((await storedFile(page, '/data/LevelTable.json')) !== want) throw new Error('no later save of the data folder landed');
  } finally { await closePage(page); }
}, { slow: true });

// The read of the data folder before the game starts never answers: the game
// starts anyway, and what could not be read is not overwritten by the folder
// of this visit.
test('a data folder that cannot be read back in time is kept as it was', async ({ freshPage, closePage, server }) => {
  const page = await freshPage({ before: () => {
    if (!sessionStorage.getItem('silent')) return;
    const openKeyCursor = IDBIndex.prototype.openKeyCursor;
    let looks = 0;
    IDBIndex.prototype.openKeyCursor = function (...args) {
      // The read before the game starts never answers; later looks do.
      if (this.objectStore.name === 'FILE_DATA' && ++looks === 1) return {};
      return openKeyCursor.apply(this, args);
    };
  } });
  try {
    await page.goto(server.url + '?no-ads');
    await page.waitForFunction(() => window.Module && Module.calledRun, { timeout: 20000 });
    await page.evaluate(() => { Module.FS.writeFile('/data/kept.txt', 'from the last visit'); });
    for (let i = 0; i < 50 && (await storedFile(page, '/data/kept.txt')) === null; i++) await sleep(200);
    await page.evaluate(() => { sessionStorage.setItem('silent', '1'); });
    await page.reload();
    await page.waitForFunction(() => window.Module && Module.calledRun, { timeout: 20000 });
    await page.waitForFunction(() => Module.palomerra.frameWork().frames > 30, { timeout: 10000 });
    if (!(await page.evaluate(() => window.palomerraLog.some((l) => /data folder could not be read back .*did not answer/.test(l)))))
      throw new Error('the silent read was not reported');
    await sleep(6000);   // past the next save of the folder
    if ((await storedFile(page, '/data/kept.txt')) !== 'from the last visit') throw new Error('the folder that could not be read was overwritten');
  } finally { await closePage(page); }
}, { slow: true });

// A page hidden by another one brought to the front gets no timers it can
// count on: what is queued goes at once. The rows are refused until just
// before the hide (their retry is a second away), and the data folder was
// just looked at (its next save is seconds away), so only the hide can save
// them in time.
test('a page hidden with changes queued saves them at once, and the game hears it went away', async ({ freshPage, closePage, server }) => {
  const page = await freshPage({ before: () => {
    window.storageFull = true;
    window.seen = { refused: 0, rowPut: 0, filePut: 0, folderLook: 0, hidden: 0, framesAtHide: 0 };
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      if (this.name === 'prefs') {
        if (window.storageFull) { window.seen.refused = performance.now(); throw new DOMException('the disk is full', 'QuotaExceededError'); }
        if (document.hidden && !window.seen.rowPut) window.seen.rowPut = performance.now();
      }
      if (args[1] === '/data/hidden.txt' && !window.seen.filePut) window.seen.filePut = performance.now();
      return put.apply(this, args);
    };
    const transaction = IDBDatabase.prototype.transaction;
    IDBDatabase.prototype.transaction = function (...args) {
      if (this.name === '/data') window.seen.folderLook = performance.now();
      return transaction.apply(this, args);
    };
    document.addEventListener('visibilitychange', () => {
      if (!document.hidden) return;
      window.seen.hidden = performance.now();
      window.seen.framesAtHide = Module.palomerra.frameWork().frames;
    });
  } });
  try {
    await page.goto(server.url + '?no-ads');
    await page.waitForFunction(() => window.Module && Module.calledRun && Module.palomerra.painter.pendingSprites() === 0, { timeout: 20000 });
    await sleep(2500);
    await page.touchscreen.tap(270, 645);   // PLAY: the gallery stores the diver shown
    await page.waitForFunction(() => window.seen.refused > 0, { timeout: 10000 });
    await page.waitForFunction(() => performance.now() - window.seen.refused < 100 && performance.now() - window.seen.folderLook < 2000,
                               { timeout: 20000, polling: 10 });
    await page.evaluate(() => { window.storageFull = false; Module.FS.writeFile('/data/hidden.txt', 'kept'); });
    const other = await page.context.newPage();
    await other.bringToFront();
    await sleep(1500);
    const seen = await page.evaluate(() => ({ ...window.seen, frames: Module.palomerra.frameWork().frames }));
    if (!seen.hidden) throw new Error('the page was not hidden');
    if (!(seen.rowPut && seen.rowPut - seen.refused < 900)) throw new Error(`the queued rows were not saved on the hide: ${JSON.stringify(seen)}`);
    if (!(seen.filePut && seen.filePut - seen.folderLook < 4500)) throw new Error(`the data folder was not saved on the hide: ${JSON.stringify(seen)}`);
    if (seen.frames !== seen.framesAtHide + 1) throw new Error(`a hidden page had ${seen.frames - seen.framesAtHide} frames instead of one`);
    if ((await storedValue(page, 'SelectedPlayer')) !== 0) throw new Error('the diver shown is not in the page storage');
    if ((await storedFile(page, '/data/hidden.txt')) !== 'kept') throw new Error('the file is not in the page storage');
  } finally { await closePage(page); }
});

// Leaving the page (a reload here) with a change still queued: the page saves
// it on its way out, before the retry that would have come a second later.
test('a change still queued when the page is left is there after a reload', async ({ freshPage, closePage, server }) => {
  const page = await freshPage();
  try {
    await page.evaluateOnNewDocument(() => {
      if (sessionStorage.getItem('left')) return;
      window.palomerraScript = 'set pref Coins int 9\nwait 1\n';
      window.storageFull = true;
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        if (this.name === 'prefs' && window.storageFull) { window.refused = performance.now(); throw new DOMException('the disk is full', 'QuotaExceededError'); }
        return put.apply(this, args);
      };
    });
    await page.goto(server.url + '?no-ads');
    await waitForExit(page, 60000);
    await page.waitForFunction(() => performance.now() - window.refused < 100, { timeout: 10000, polling: 10 });
    await Promise.all([page.waitForNavigation(),
                       page.evaluate(() => { sessionStorage.setItem('left', '1'); window.storageFull = false; location.reload(); })]);
    await page.waitForFunction(() => window.Module && Module.calledRun, { timeout: 20000 });
    if ((await storedValue(page, 'Coins')) !== 9) throw new Error('the change queued when the page was left is lost');
  } finally { await closePage(page); }
});

export default tests;
