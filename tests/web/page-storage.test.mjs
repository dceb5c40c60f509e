// page.js's writes of the saved folder to IndexedDB, with the file system stubbed: nothing goes
// out before the stored copy is read in, saves made while a write runs go out in one more
// write, strut.saved() waits for the last of them, and a tab that another tab's save has made
// outdated writes no more. Also the pause of a hidden tab.
//
//   node --test tests/web/page-storage.test.mjs
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import vm from 'node:vm';

const source = readFileSync(new URL('../../apps/strut-web/page.js', import.meta.url), 'utf8');

// The page's tabs share one channel, as BroadcastChannel gives them (delivered at once here).
function channels() {
  const open = [];
  return class {
    constructor(name) { this.name = name; open.push(this); }
    postMessage(data) {
      for (const c of open) if (c !== this && c.name === this.name && c.onmessage) c.onmessage({ data });
    }
  };
}

// The page as page.js sees it before the game's runtime starts; syncfs calls wait until the test
// ends them.
function load(Channel = channels(), search = '') {
  const syncs = [];
  const listeners = {};
  const elements = {};
  const pauses = [];
  const warnings = [];
  const context = {
    Module: { _strut_pause(p) { pauses.push(p); } },
    BroadcastChannel: Channel || undefined,
    navigator: {},
    FS: {
      mkdir() {}, mount() {},
      syncfs(populate, done) { syncs.push({ populate, done }); },
    },
    IDBFS: {},
    addRunDependency() {}, removeRunDependency() {},
    console: { warn(text) { warnings.push(text); }, error() {}, log() {} },
    URLSearchParams,
    document: {
      visibilityState: 'visible',
      addEventListener(name, f) { listeners[name] = f; },
      getElementById(id) { return (elements[id] ||= { hidden: true, style: {}, textContent: '' }); },
      querySelector() { return null; },
    },
    performance: { now: () => 0 },
    window: { location: { search } },
  };
  vm.createContext(context);
  vm.runInContext(source, context);
  context.Module.preRun.forEach((f) => f());
  return { page: context, syncs, listeners, elements, pauses, warnings, strut: context.window.strut };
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

// `?level=N`, a tester's game: it reads nothing in, writes nothing back, and leaves a player's
// tab saving; anything but a whole number is ignored, with a warning, and the visit saves as usual.
test('a tester\'s level is a game of its own that never reaches the stored one', () => {
  for (const [search, level] of [['?level=3', 3], ['?level=0', 0], ['?level=-1', -1], ['?level=2x', -1],
                                 ['?level=1234567890', -1], ['?level=', -1], ['?sound', -1]]) {
    const Channel = channels();
    const player = load(Channel);
    player.syncs[0].done(null);
    const tester = load(Channel, search);
    assert.equal(tester.page.Module.strutTestLevel(), level, search);
    assert.equal(tester.warnings.length, level < 0 && search.startsWith('?level') ? 1 : 0, search);
    if (level < 0) {
      assert.equal(tester.syncs.length, 1, `${search}: the stored game is read in as usual`);
      continue;
    }
    assert.equal(tester.syncs.length, 0, `${search}: nothing read in`);
    tester.page.Module.strutFlush();
    tester.page.document.visibilityState = 'hidden';
    tester.listeners.visibilitychange();
    assert.equal(tester.syncs.length, 0, `${search}: its saves are never written back`);
    assert.equal(player.strut.storage.outdated, false, `${search}: the player's tab saves on`);
    player.page.Module.strutFlush();
    assert.equal(player.syncs.length, 2, search);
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

// Two tabs, as the player lost progress with them: B opens at level 0, A opens, saves level 1
// and closes, B is hidden and writes its folder back over A's. Now A's opening tells B its folder
// may be old: B writes nothing more, hidden or not, and says so; A saves, and so does a tab
// opened after A, which A then makes way for.
test('a tab outdated by a newer tab writes no more and says so', () => {
  const Channel = channels();
  const b = load(Channel);
  b.syncs[0].done(null);
  b.page.Module.strutFlush();
  assert.equal(b.syncs.length, 2, 'alone, B saves');
  b.syncs[1].done(null);
  const a = load(Channel);
  a.syncs[0].done(null);
  assert.equal(b.strut.storage.outdated, true);
  assert.equal(a.strut.storage.outdated, false, 'a tab is not outdated by itself');
  assert.equal(b.elements.notice.hidden, false);
  assert.match(b.elements.notice.textContent, /newer tab/);
  a.page.Module.strutFlush();
  assert.equal(a.syncs.length, 2, 'A saves');
  a.syncs[1].done(null);
  b.page.Module.strutFlush();
  b.page.document.visibilityState = 'hidden';
  b.listeners.visibilitychange();
  assert.equal(b.syncs.length, 2, 'B never writes its older folder back');
  const c = load(Channel);
  c.syncs[0].done(null);
  a.page.Module.strutFlush();
  c.page.Module.strutFlush();
  assert.equal(a.syncs.length, 2, 'A makes way for the tab opened after it');
  assert.equal(c.syncs.length, 2);
  // Without BroadcastChannel the page still plays and saves.
  const alone = load(null);
  alone.syncs[0].done(null);
  alone.page.Module.strutFlush();
  assert.equal(alone.syncs.length, 2);
});

// Hidden: the game is paused once (after its first frame), shown: it goes on; the sound that was
// playing is put to sleep and woken, the sound that was not is left alone.
test('a hidden tab pauses the game and its sound until it is shown', () => {
  const { page, listeners, pauses, strut } = load();
  const playing = { state: 'running', suspend() { this.state = 'suspended'; }, resume() { this.state = 'running'; } };
  const quiet = { state: 'suspended', suspend() {}, resume() { this.state = 'running'; } };
  page.AL = { contexts: { 1: { audioCtx: playing }, 2: { audioCtx: quiet } } };
  page.document.visibilityState = 'hidden';
  listeners.visibilitychange();
  assert.deepEqual(pauses, [], 'no pause before the game has started');
  page.document.visibilityState = 'visible';
  listeners.visibilitychange();
  page.Module.strutFirstFrame();
  for (const state of ['hidden', 'hidden', 'visible']) {
    page.document.visibilityState = state;
    listeners.visibilitychange();
  }
  assert.deepEqual(pauses, [1, 0]);
  assert.equal(playing.state, 'running');
  assert.equal(quiet.state, 'suspended', 'sound the player never woke stays asleep');
  assert.equal(strut.paused(), false);
});
