// page.js's writes of the saved folder to IndexedDB, with the file system stubbed: nothing goes
// out before the stored copy is read in, saves made while a write runs go out in one more
// write, and strut.saved() waits for the last of them.
//
//   node --test tests/web/page-storage.test.mjs
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import vm from 'node:vm';

const source = readFileSync(new URL('../../apps/strut-web/page.js', import.meta.url), 'utf8');

// The page as page.js sees it before the game's runtime starts; syncfs calls wait until the test
// ends them.
function load() {
  const syncs = [];
  const listeners = {};
  const context = {
    Module: {},
    FS: {
      mkdir() {}, mount() {},
      syncfs(populate, done) { syncs.push({ populate, done }); },
    },
    IDBFS: {},
    addRunDependency() {}, removeRunDependency() {},
    console: { warn() {}, error() {}, log() {} },
    document: {
      visibilityState: 'visible',
      addEventListener(name, f) { listeners[name] = f; },
      getElementById() { return null; },
    },
    performance: { now: () => 0 },
    window: {},
  };
  vm.createContext(context);
  vm.runInContext(source, context);
  context.Module.preRun.forEach((f) => f());
  return { page: context, syncs, listeners, strut: context.window.strut };
}

test('nothing is written back before the stored copy is read in, or after it failed', () => {
  for (const readFails of [false, true]) {
    const { page, syncs, listeners } = load();
    assert.equal(syncs.length, 1);
    assert.equal(syncs[0].populate, true, 'the first call reads the stored copy in');
    page.Module.strutFlush();  // a save while the read is still running
    page.document.visibilityState = 'hidden';
    listeners.visibilitychange();
    assert.equal(syncs.length, 1, 'no write while the folder in memory is still empty');
    syncs[0].done(readFails ? new Error('refused') : null);
    page.Module.strutFlush();
    assert.equal(syncs.length, readFails ? 1 : 2, readFails ? 'never after a failed read' : 'after it');
    if (!readFails) assert.equal(syncs[1].populate, false);
  }
});

test('saves during a write go out in one more write, and saved() waits for the last', async () => {
  const { page, syncs, strut } = load();
  syncs[0].done(null);
  page.Module.strutFlush();
  page.Module.strutFlush();
  page.Module.strutFlush();
  assert.equal(syncs.length, 2, 'one write at a time');
  let saved = null;
  strut.saved().then((n) => { saved = n; });
  syncs[1].done(null);
  assert.equal(syncs.length, 3, 'the saves made meanwhile go out together');
  await Promise.resolve();
  assert.equal(saved, null, 'not saved while the last write runs');
  syncs[2].done(new Error('quota'));
  await new Promise((r) => setImmediate(r));
  assert.equal(saved, 1, 'resolved once the writes end, with the count that landed');
  assert.equal(strut.storage.failed, 1);
  assert.equal(await strut.saved(), 1, 'with nothing running it resolves at once');
});
