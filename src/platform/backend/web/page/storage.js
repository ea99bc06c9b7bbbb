// The page's storage: the key-value store's rows in IndexedDB and the data
// folder (/data: the installed level table, pictures to share) in emscripten's
// IDBFS. Nothing here may hold up the game: every IndexedDB request and
// transaction answers, with an error when the browser aborts it or when it
// does not answer in time, and the program's own fsync on the data folder
// never waits for IndexedDB. When nothing can be kept (no IndexedDB, a
// refused database, writes that keep failing) the player is told once, through
// takeNotice(), which the program asks every frame.
'use strict';
(function () {
  const kNoAnswerMs = 10000;      // a request or transaction silent this long has failed
  const kRetryRowsMs = 1000;      // queued rows go again this often until they land
  const kSaveFolderMs = 5000;     // the data folder is saved this often, and when the page goes away
  const kTellAfterMs = 3000;      // rows failing this long: the player is told
  // Told through the program's notices strip, which shows them in the player's language.
  const N_ = function (msgid) { return msgid; };
  const kCannotSave = N_('Progress cannot be saved in this browser window');
  const kSavedAgain = N_('Progress is saved again');

  // Calls `callback` once: with the first answer, or with a timeout error
  // after `ms`. Late answers are dropped.
  function answerOnce(callback, ms, what) {
    let timer = setTimeout(function () {
      answer(new DOMException(what + ' did not answer in ' + ms / 1000 + ' s', 'TimeoutError'));
    }, ms);
    function answer() {
      if (!timer) return;
      clearTimeout(timer);
      timer = 0;
      callback.apply(null, arguments);
    }
    return answer;
  }

  function PalomerraStorage(warn, info) {
    let db = null, rows = null, why = 'not opened yet';
    const pending = new Map();   // key -> row not yet in IndexedDB
    let busy = 0, retry = 0;
    let Module = null;

    // ---- whether anything can be kept ---------------------------------------
    // Each kind of write ('rows', 'the data folder') that is failing, since
    // when. The player hears about the rows (the progress) only: the data
    // folder's files can be made again.
    const failing = new Map();
    const notices = [];
    let told = false, toldAgain = false;
    function wrote(kind) {
      if (!failing.has(kind)) return;
      failing.delete(kind);
      info('page storage: ' + kind + ' can be saved again');
      if (kind === 'rows' && told && !toldAgain) { toldAgain = true; notices.push(kSavedAgain); }
    }
    function refused(kind, error, retried) {
      if (failing.has(kind)) return;
      failing.set(kind, performance.now());
      warn('page storage: ' + kind + ' could not be saved (' + error + '); ' + retried);
    }
    function cannotKeepAnything() {
      if (told) return;
      told = true;
      notices.push(kCannotSave);
    }

    // The databases index.html began to open (window.palomerraStorageOpen):
    // 'rows' or 'folder', as [error] or [null, database].
    function earlyOpen(which) {
      const early = window.palomerraStorageOpen;
      return (early && early[which]) || Promise.resolve([new Error('the page did not open its storage')]);
    }

    // ---- the key-value store's rows -------------------------------------------
    function openRows() {
      return new Promise(function (resolve) {
        const done = answerOnce(function (error, opened, all) {
          if (error) { why = String(error); if (opened) opened.close(); cannotKeepAnything(); }
          else { db = opened; rows = all; }
          resolve();
        }, kNoAnswerMs, 'opening the page storage');
        earlyOpen('rows').then(function (answer) {
          const opened = answer[1];
          if (answer[0]) { done(answer[0]); return; }
          try {
            const all = opened.transaction('prefs', 'readonly').objectStore('prefs').getAll();
            all.onsuccess = function () { done(null, opened, all.result.map(function (r) { return [r.key, r.type, r.value]; })); };
            all.onerror = function () { done(all.error, opened); };
          } catch (e) { done(e, opened); }
        });
      });
    }
    // Hands every queued row to one transaction; rows leave the queue only
    // once their transaction completed.
    function writeRows() {
      if (!db || pending.size === 0) return;
      if (retry) { clearTimeout(retry); retry = 0; }
      const batch = new Map(pending);
      busy++;
      const answer = answerOnce(function (error) {
        busy--;
        if (!error) { wrote('rows'); return; }
        refused('rows', error, 'they stay queued and go again with the next change and every second');
        if (!retry) retry = setTimeout(function () { retry = 0; writeRows(); }, kRetryRowsMs);
      }, kNoAnswerMs, 'saving the rows');
      let tx;
      try {
        tx = db.transaction('prefs', 'readwrite');
        tx.oncomplete = function () {
          batch.forEach(function (row, key) { if (pending.get(key) === row) pending.delete(key); });
          answer(null);
        };
        tx.onabort = function () { answer(tx.error || new DOMException('the transaction was aborted', 'AbortError')); };
        const prefs = tx.objectStore('prefs');
        batch.forEach(function (row) { prefs.put(row); });
        // Committed now rather than when the page next idles: the page may be going away.
        if (tx.commit) tx.commit();
      } catch (e) {
        // A put can refuse at once (a full disk, a closing database): nothing of the batch stays.
        if (tx) try { tx.abort(); } catch (ignored) { /* already over */ }
        answer(e);
      }
    }

    // ---- the data folder --------------------------------------------------------
    // IDBFS's own transactions answer neither an abort (a quota refused at
    // commit time) nor a request that never ends; the page's syncs go through
    // a guard that gives each one answer. The program's fsync reaches IDBFS
    // too, and would have the frame wait for a whole sync: it is answered at
    // once, and the folder is saved right after the frame.
    let syncFolder = null, saving = false, again = false, soon = 0;
    function guardIdbfs(IDBFS) {
      const syncfs = IDBFS.syncfs, reconcile = IDBFS.reconcile;
      IDBFS.reconcile = function (src, dst, callback) {
        const idb = src.db || dst.db;
        idb.transaction = function () {
          const tx = IDBDatabase.prototype.transaction.apply(idb, arguments);
          tx.addEventListener('abort', function () { callback(tx.error || new DOMException('the transaction was aborted', 'AbortError')); });
          return tx;
        };
        try { reconcile.call(this, src, dst, callback); } finally { delete idb.transaction; }
      };
      IDBFS.syncfs = function (mount, populate, callback) { saveFolderSoon(); callback(null); };
      return function (mount, populate, callback) {
        const answer = answerOnce(callback, kNoAnswerMs, 'the data folder');
        try { syncfs.call(IDBFS, mount, populate, answer); } catch (e) { answer(e); }
      };
    }
    function saveFolder() {
      if (!syncFolder) return;
      if (saving) { again = true; return; }
      saving = true;
      again = false;
      syncFolder(function (error) {
        saving = false;
        if (error) refused('the data folder', error, 'it is saved again every few seconds');
        else wrote('the data folder');
        if (again) saveFolder();
      });
    }
    function saveFolderSoon() {
      if (!soon) soon = setTimeout(function () { soon = 0; saveFolder(); }, 0);
    }
    // Read back before the game starts; without page storage the folder is
    // in memory for this visit.
    function keepFolder() {
      Module.FS.mkdir('/data');
      if (!window.indexedDB) { warn('no page storage: the data folder lasts for this visit only'); return; }
      let sync, mount;
      try {
        sync = guardIdbfs(Module.IDBFS);
        mount = Module.FS.mount(Module.IDBFS, {}, '/data').mount;
      } catch (e) {
        warn('the data folder cannot be kept (' + e + '); it lasts for this visit only');
        return;
      }
      Module.addRunDependency('data');
      // IDBFS takes the database index.html opened where it has IDBFS's form,
      // and otherwise opens its own.
      const begin = answerOnce(function (error, opened) {
        const IDBFS = Module.IDBFS;
        if (opened && opened.version === IDBFS.DB_VERSION && opened.objectStoreNames.contains(IDBFS.DB_STORE_NAME) &&
            !IDBFS.dbs[mount.mountpoint]) IDBFS.dbs[mount.mountpoint] = opened;
        else if (opened) opened.close();
        if (error && error.name === 'TimeoutError') read(error);
        else sync(mount, true, read);
      }, kNoAnswerMs, 'opening the data folder');
      earlyOpen('folder').then(function (answer) { begin(answer[0], answer[1]); });
      function read(error) {
        performance.mark('palomerra-folder');
        Module.removeRunDependency('data');
        // A read still under way must not be overwritten by a folder it has
        // not filled yet: such a visit keeps its folder in memory.
        if (error && error.name === 'TimeoutError') {
          warn('the data folder could not be read back (' + error + '); this visit keeps it in memory only');
          return;
        }
        if (error) warn('the data folder could not be read back (' + error + '); starting with an empty one');
        syncFolder = function (callback) { sync(mount, false, callback); };
        setInterval(saveFolder, kSaveFolderMs);
      }
    }

    // ---- the page going away ---------------------------------------------------
    // Everything the program handed over goes now: the queued rows and the
    // data folder. The program's last frame before it is hidden commits its
    // rows as every frame does.
    function saveAll() { writeRows(); saveFolder(); }
    document.addEventListener('visibilitychange', function () { if (document.hidden) saveAll(); });
    window.addEventListener('pagehide', saveAll);
    document.addEventListener('freeze', saveAll);

    // ---- what the page and the program call ------------------------------------
    // The rows are read while the program comes; open(), before the program
    // starts (preRun), waits for them and reads the data folder's files into
    // the program's memory.
    const rowsRead = openRows();
    this.open = function (module) {
      Module = module;
      keepFolder();
      Module.addRunDependency('storage');
      rowsRead.then(function () { performance.mark('palomerra-rows'); Module.removeRunDependency('storage'); });
    };
    this.rowsJson = function () { return db ? JSON.stringify(rows) : null; };
    this.problem = function () { return why; };
    this.commit = function (text) {
      if (!db) return false;
      let list;
      try { list = JSON.parse(text); } catch (e) { return false; }
      for (const r of list) pending.set(r[0], { key: r[0], type: r[1], value: r[2] });
      writeRows();
      return true;
    };
    // True once everything handed over is in the page's storage.
    this.idle = function () { return pending.size === 0 && busy === 0; };
    // A note for the player, or null; asked every frame.
    this.takeNotice = function () {
      const since = failing.get('rows');
      if (since !== undefined && performance.now() - since >= kTellAfterMs) cannotKeepAnything();
      return notices.length ? notices.shift() : null;
    };
  }
  window.PalomerraStorage = PalomerraStorage;
})();
