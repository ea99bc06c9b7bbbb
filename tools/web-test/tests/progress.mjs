// Progress in the page's storage: over a reload, damaged, missing and full storage.
import { waitForExit, waitForSettled, storedValue } from '../harness.mjs';

const tests = [];
const test = (name, fn, options = {}) => tests.push({ name, fn, ...options });

test('coins won survive a reload', async ({ freshPage, closePage, expectPasses, reloadWithScript }) => {
  const page = await freshPage();
  try {
    await expectPasses(page, '?script=examples/first_dive.script&no-ads');
    await waitForSettled(page);
    // A float and a string of every kind of character come back exactly too.
    const set = await reloadWithScript(page, 'set pref probeFloat float -0.375\nset pref probeText string "Zoë ✓ \\"q\\""\nwait 0.1\n');
    if (set.status !== 0) throw new Error('setting the probes:\n' + set.log);
    await waitForSettled(page);
    const r = await reloadWithScript(page, 'wait 1\nexpect pref Coins 30\nexpect pref tutorial 1\nexpect pref probeFloat -0.375\n' +
                                           'expect pref probeText "Zoë ✓ \\"q\\""\ntap Canvas/PlayButton\nwait 2\nexpect text Canvas/Coins/Text "30"\n');
    if (r.status !== 0) throw new Error('after the reload:\n' + r.log);
  } finally { await closePage(page); }
});

test('damaged or missing page storage gives a warning and a game that plays', async ({ server, freshPage, closePage }) => {
  const script = 'wait 1\nexpect scene "Main Manu"\nset pref Coins int 5\nwait 0.1\nexpect pref Coins 5\n';
  const damaged = await freshPage({ script, before: () => {
    // Rows a newer or broken build might have left, written before the game starts.
    const open = indexedDB.open('palomerra', 1);
    open.onupgradeneeded = () => {
      const prefs = open.result.createObjectStore('prefs', { keyPath: 'key' });
      prefs.put({ key: 'Coins', type: 9, value: 'lots' });
      prefs.put({ key: 'Level', type: 1, value: 'three' });
    };
  } });
  try {
    await damaged.goto(server.url + '?no-ads');
    const r = await waitForExit(damaged, 60000);
    if (r.status !== 0 || !/skipped a row/.test(r.log)) throw new Error(`status ${r.status}:\n${r.log}`);
  } finally { await closePage(damaged); }
  const none = await freshPage({ script, before: () => { Object.defineProperty(window, 'indexedDB', { value: undefined }); } });
  try {
    await none.goto(server.url + '?no-ads');
    const r = await waitForExit(none, 60000);
    if (r.status !== 0 || !/page storage cannot be used/.test(r.log)) throw new Error(`status ${r.status}:\n${r.log}`);
  } finally { await closePage(none); }
});

test('a full page storage keeps the changes and writes them once it has room', async ({ server, freshPage, closePage }) => {
  const page = await freshPage({ script: 'set pref Coins int 7\nwait 0.5\n', before: () => {
    window.storageFull = true;
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      if (window.storageFull) throw new DOMException('the disk is full', 'QuotaExceededError');
      return put.apply(this, args);
    };
  } });
  try {
    await page.goto(server.url + '?no-ads');
    const r = await waitForExit(page, 60000);
    if (r.status !== 0 || !/rows could not be saved \(QuotaExceededError: the disk is full\)/.test(r.log))
      throw new Error(`status ${r.status}:\n${r.log}`);
    if ((await storedValue(page, 'Coins')) !== null) throw new Error('a refused write landed');
    await page.evaluate(() => { window.storageFull = false; });
    await page.waitForFunction(() => Module.palomerra.storage.idle(), { timeout: 5000 });
    if ((await storedValue(page, 'Coins')) !== 7) throw new Error('the kept change was not written once there was room');
  } finally { await closePage(page); }
});

export default tests;
