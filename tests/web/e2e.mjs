// The page in headless Chromium, held as a phone: the error screens (no WebGL 2, a download that
// fails), the loading bar, the manifest and its icons, loaded, tapped to start, steered by a
// touch drag, paused while hidden, the first level won while an older tab stays open, and
// reloaded with the progress kept; then, with the server stopped, loaded again from the service
// worker's cache and played. Prints the page's size as stored and as sent, its time to the first
// frame and its frames per second; then the same phone with its CPU slowed four times plays
// on the runway and in each event and prints the frame rates there.
//
//   node tests/web/e2e.mjs PAGE_FOLDER [SCREENSHOT.png]
//   node tests/web/e2e.mjs PAGE_FOLDER --throttled-only   (the throttled figures alone)
//
// Chromium is the one on PATH (or $STRUT_CHROMIUM); nothing is downloaded.
//
// Every wait is for a state of the page or of the game (strut.dump(), its frame count), never
// for a time: a busy machine only makes the run slower. Input goes in one step a frame, since
// the game reads the pointer once a frame and two taps in one frame are one tap to it. The
// guard below only ends a run that is stuck.
import assert from 'node:assert/strict';
import { request } from 'node:http';
import { mkdtempSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { findChromium } from './chromium.mjs';
import { serve } from '../../scripts/serve-web.mjs';

const folder = process.argv[2];
const shotPath = process.argv[3];
if (!folder) {
  console.error('usage: node tests/web/e2e.mjs PAGE_FOLDER [SCREENSHOT.png]');
  process.exit(2);
}

// A phone held upright: 390 x 844 CSS pixels at three device pixels each.
const phone = { width: 390, height: 844, scale: 3 };
// How long any one state may take to come before the run is taken as stuck.
const guardMs = 300000;

function step(text) {
  console.log(`e2e: ${text}`);
}

const kb = (file) => statSync(join(folder, file)).size / 1024;

// One file as a browser that takes brotli and gzip is sent it: its status, bytes on the wire,
// encoding and cache lifetime.
function sentSize(port, path) {
  return new Promise((done, fail) => {
    const req = request({ host: '127.0.0.1', port, path, headers: { 'Accept-Encoding': 'br, gzip' } }, (res) => {
      let bytes = 0;
      res.on('data', (c) => { bytes += c.length; });
      res.on('end', () => done({ status: res.statusCode, bytes, encoding: res.headers['content-encoding'],
                                 cache: res.headers['cache-control'] }));
    });
    req.on('error', fail);
    req.end();
  });
}

// The level of a new game whose stage holds each event (the level picks it): the first level's
// twerk, then the photoshoot, the dance and the song. The page's tester switch `?level=N` starts
// a new game there, unsaved.
const eventLevels = [0, 1, 2, 3];

// The phone's CPU, slowed four times (DevTools' CPU throttling), at 390x844 and three device
// pixels per pixel: the frame rate, the render scale as drawn (and as the adaptive quality asked)
// and where a frame's time goes, on the runway (the first level's) and in each event, over
// `phaseFrames` frames each (a few seconds); the way between is walked unslowed, and the event's
// outcome does not matter here. Where the time goes: the game's step and the issuing of its
// drawing (the page's own split, strut.frameMs()), the rest of the main thread's script (the
// browser's JavaScript around the frame), the main thread's other work (DevTools' Performance
// metrics: compositing the canvas and waiting on WebGL, which headless Chromium draws with
// SwiftShader, on the CPU, in its GPU process), and the frame's remainder, the main thread idle
// while the GPU process finishes. A fresh browser, with no service worker, on a server of its own.
async function throttledRun() {
  const phaseFrames = 20;
  const server = await serve(folder);
  const browser = await chromium.launch({
    executablePath: findChromium(), headless: true,
    args: ['--headless', '--no-first-run', '--disable-background-networking', '--enable-unsafe-swiftshader'],
  });
  try {
    const context = await browser.newContext({
      viewport: { width: phone.width, height: phone.height }, deviceScaleFactor: phone.scale,
      isMobile: true, hasTouch: true, serviceWorkers: 'block',
    });
    const out = {};
    for (const level of eventLevels) {
      const page = await context.newPage();
      const problems = [];
      page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
      page.on('console', (m) => { if (/\[error\]|abort|Aborted|RuntimeError/.test(m.text())) problems.push(m.text()); });
      const cdp = await context.newCDPSession(page);
      await cdp.send('Performance.enable');
      const slowed = (rate) => cdp.send('Emulation.setCPUThrottlingRate', { rate });
      // The main thread's busy time so far: its script (the game's WebAssembly and the page's
      // JavaScript) and all its tasks.
      const busy = async () => {
        const m = Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((x) => [x.name, x.value]));
        return { script: m.ScriptDuration * 1000, task: m.TaskDuration * 1000 };
      };
      await page.goto(`http://127.0.0.1:${server.address().port}/?level=${level}`);
      await page.waitForFunction(() => window.strut && window.strut.firstFrameMs !== null, null, { timeout: guardMs });
      const state = async () => ({ ...(await page.evaluate(() => ({
        d: window.strut.dump(), frames: window.strut.frames(), at: performance.now(), game: window.strut.frameMs(),
        scale: window.strut.renderScale(), asked: window.strut.askedRenderScale() }))), busy: await busy() });
      const untilThere = async (what, test) => {
        const end = Date.now() + guardMs;
        for (;;) {
          const s = await state();
          if (test(s)) return s;
          if (Date.now() > end) throw new Error(`throttled, level ${level}: ${what}: not after ${guardMs / 1000} s`);
          await page.waitForFunction((f) => window.strut.frames() > f, s.frames, { timeout: guardMs });
        }
      };
      const figures = (a, b) => {
        const frames = b.frames - a.frames;
        const per = (x) => x / frames;
        return { fps: 1000 / per(b.at - a.at), frameMs: per(b.at - a.at), stepMs: per(b.game.step - a.game.step),
                 drawMs: per(b.game.draw - a.game.draw), scriptMs: per(b.busy.script - a.busy.script),
                 mainThreadMs: per(b.busy.task - a.busy.task), scale: b.scale, asked: b.asked };
      };
      // Slowed from a frame after now: the one under way may have begun at the machine's speed.
      const measure = async (what) => {
        await slowed(4);
        const settled = await untilThere('the slowed CPU', () => true);
        const from = await untilThere('the next frame', (s) => s.frames >= settled.frames + 2);
        const to = await untilThere(`${phaseFrames} frames ${what}`, (s) => s.frames >= from.frames + phaseFrames);
        await slowed(1);
        return figures(from, to);
      };
      // A new game opens at the first level's start menu, a later level at home; a tap starts
      // the level from either.
      const there = await untilThere('the start menu or home', (s) => s.d.panels.includes('Canvas/menuMain') ||
                                                                    s.d.panels.includes('Canvas/homeMenu'));
      assert.equal(there.d.gameData.level, level, 'the tester\'s level');
      await page.touchscreen.tap(phone.width / 2, phone.height * 0.7);
      await untilThere('the run', (s) => s.d.gameManager && s.d.gameManager.playing);
      if (level === eventLevels[0]) out.runway = await measure('on the runway');
      // An event's own panel (Canvas/eventTwerk, ...) is shown while it runs.
      const eventPanel = (d) => d.panels.find((p) => /^Canvas\/event[A-Z][a-z]+$/.test(p));
      const at = await untilThere('the event', (s) => eventPanel(s.d));
      out[eventPanel(at.d).slice('Canvas/event'.length).toLowerCase()] = await measure('in the event');
      // A tester's game is never written to the browser's storage.
      const kept = await page.evaluate(() => window.strut.storage);
      assert.equal(kept.written + kept.failed, 0, 'the tester\'s game wrote nothing back');
      assert.deepEqual(problems, [], `no errors on the page at level ${level}`);
      await page.close();
    }
    assert.deepEqual(Object.keys(out), ['runway', 'twerk', 'pose', 'dance', 'sing'], 'the runway and each event');
    for (const [phase, f] of Object.entries(out)) {
      const rest = f.frameMs - f.mainThreadMs;
      step(`throttled 4x, ${phone.width}x${phone.height} at ${phone.scale}x: ${phase} ${f.fps.toFixed(1)} frames per ` +
           `second, render scale ${f.scale.toFixed(2)} drawn (${f.asked.toFixed(2)} asked); a frame ${f.frameMs.toFixed(1)} ms: ` +
           `game step ${f.stepMs.toFixed(1)}, drawing issued ${f.drawMs.toFixed(1)}, other script ` +
           `${Math.max(0, f.scriptMs - f.stepMs - f.drawMs).toFixed(1)}, the rest of the main thread (compositing, ` +
           `waiting on WebGL) ${(f.mainThreadMs - f.scriptMs).toFixed(1)}, idle ${Math.max(0, rest).toFixed(1)}`);
    }
    return out;
  } finally {
    await browser.close();
    server.close();
  }
}

async function main() {
  const server = await serve(folder);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = mkdtempSync(join(tmpdir(), 'strut-chromium-'));
  const browser = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    args: ['--headless', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader'],
    viewport: { width: phone.width, height: phone.height },
    deviceScaleFactor: phone.scale,
    isMobile: true,
    hasTouch: true,
  });
  const problems = [];
  try {
    const page = browser.pages()[0] || (await browser.newPage());
    page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
    const said = [];
    page.on('console', (m) => {
      said.push(m.text());
      if (/\[error\]|abort|Aborted|RuntimeError/.test(m.text())) problems.push(m.text());
    });
    const cdp = await page.context().newCDPSession(page);

    // Until the game has run a frame after this call (two: the one under way may have read
    // its input already).
    async function nextFrame(on, frames = 2) {
      const from = await on.evaluate(() => window.strut.frames());
      await pageState(on, 'the next frame', (f) => window.strut.frames() >= f, from + frames);
    }
    // Polls the game's state on `on` (a page) until `test` holds; returns that state.
    async function untilOn(on, what, test) {
      const end = Date.now() + guardMs;
      let last;
      for (;;) {
        last = await on.evaluate(() => window.strut.dump());
        if (test(last)) return last;
        if (Date.now() > end) break;
        await nextFrame(on);
      }
      throw new Error(`${what}: not after ${guardMs / 1000} s; last state ${JSON.stringify(last).slice(0, 600)}`);
    }
    const until = (what, test) => untilOn(page, what, test);
    const dump = () => page.evaluate(() => window.strut.dump());
    // A state of the page itself, looked at on every animation frame.
    async function pageState(on, what, fn, arg) {
      try {
        return await on.waitForFunction(fn, arg, { timeout: guardMs });
      } catch (e) {
        throw new Error(`${what}: not after ${guardMs / 1000} s (${e.message.split('\n')[0]})`);
      }
    }
    const started = (on) => pageState(on, 'the first frame',
                                      () => window.strut && window.strut.firstFrameMs !== null);
    // Headless tabs are never hidden by the browser itself: the page is told so as a phone tells
    // it when the player leaves the app (the document's visibility, and its event).
    const setHidden = (on, hidden) => on.evaluate((h) => {
      Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    // The page's own animation frames (which go on while the game is paused), n of them.
    const browserFrames = (on, n) => on.evaluate((count) => new Promise((done) => {
      let left = count;
      const tick = () => (--left > 0 ? requestAnimationFrame(tick) : done());
      requestAnimationFrame(tick);
    }), n);
    // The error screen, with its reason and the reload button.
    const failedScreen = async (on, what) => {
      await pageState(on, what, () => !document.getElementById('failed').hidden);
      return on.evaluate(() => ({
        why: document.getElementById('failed-why').textContent,
        reload: !!document.getElementById('reload') && !document.getElementById('reload').hidden,
        loading: !document.getElementById('loading').hidden,
      }));
    };

    // No WebGL 2, and a download that fails: the error screen with a reload button, no game.
    // Neither starts, so neither keeps the page for offline play.
    const noGl = await browser.newPage();
    await noGl.addInitScript(() => {
      const real = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : real.call(this, kind, ...rest);
      };
    });
    await noGl.goto(url);
    let failed = await failedScreen(noGl, 'the error screen without WebGL 2');
    step(`without WebGL 2: "${failed.why}"`);
    assert.match(failed.why, /WebGL 2/);
    assert.ok(failed.reload && !failed.loading, 'a reload button, and the loading screen gone');
    await noGl.close();
    const cut = await browser.newPage();
    await cut.route('**/index.data*', (route) => route.abort('connectionreset'));
    await cut.goto(url);
    failed = await failedScreen(cut, 'the error screen after a failed download');
    step(`a failed download: "${failed.why}"`);
    assert.match(failed.why, /could not be downloaded/);
    assert.ok(failed.reload);
    await cut.close();

    // Tab B, opened first (as a player leaves one open), at the new game's start menu, then hidden:
    // paused, it runs no frames.
    const older = await browser.newPage();
    older.on('pageerror', (e) => problems.push(`tab B: page error: ${e.message}`));
    await older.goto(url);
    await started(older);
    await untilOn(older, 'tab B\'s start menu', (s) => s.panels.includes('Canvas/menuMain'));
    await setHidden(older, true);
    await pageState(older, 'tab B paused', () => window.strut.paused());
    // The tab in front is the one the browser draws at full speed.
    await page.bringToFront();
    const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 2, radiusY: 2, force: 1 }],
    });
    // `watch`, when given, is called with the game's state at each step of the drag.
    async function drag(from, to, steps = 12, watch = null) {
      await touch('touchStart', from.x, from.y);
      for (let i = 1; i <= steps; ++i) {
        await nextFrame(page);
        await touch('touchMove', from.x + ((to.x - from.x) * i) / steps,
                    from.y + ((to.y - from.y) * i) / steps);
        if (watch) watch(await dump());
      }
      await nextFrame(page);
      await touch('touchEnd');
      await nextFrame(page);
      if (watch) watch(await dump());
    }
    const playing = (d) => d.gameManager && d.gameManager.playing;
    const shown = (d, panel) => d.panels.includes(panel);

    // Loaded: the loading bar shown as the page opens and gone with the first frame, and a
    // canvas with the phone's device pixels behind it.
    await page.addInitScript(() => document.addEventListener('DOMContentLoaded', () => {
      const el = document.getElementById('loading');
      window.loadingShown = !!el && !el.hidden && getComputedStyle(el).display !== 'none';
    }));
    const began = Date.now();
    await page.goto(url);
    await started(page);
    const loading = await page.evaluate(() => ({
      shown: window.loadingShown, fraction: window.strut.loading.fraction, reports: window.strut.loading.reports,
      gone: document.getElementById('loading').hidden,
    }));
    step(`the loading bar: shown ${loading.shown}, ${loading.reports} reports of the download, filled to ` +
         `${(100 * loading.fraction).toFixed(0)}%, gone ${loading.gone}`);
    assert.ok(loading.shown && loading.reports > 0 && loading.fraction > 0.5 && loading.gone, JSON.stringify(loading));
    // The manifest parses and names its icons, which are there at their sizes.
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel="manifest"]');
      const m = await (await fetch(link.href)).json();
      const sizes = [];
      for (const icon of m.icons) {
        const img = await createImageBitmap(await (await fetch(new URL(icon.src, link.href))).blob());
        sizes.push(`${icon.sizes}:${img.width}x${img.height}`);
      }
      return { m, sizes };
    });
    step(`manifest: "${manifest.m.name}", ${manifest.m.display}, ${manifest.m.orientation}, icons ${manifest.sizes.join(' ')}`);
    assert.equal(manifest.m.display, 'standalone');
    assert.equal(manifest.m.orientation, 'portrait');
    for (const size of ['192x192', '512x512'])
      assert.ok(manifest.sizes.includes(`${size}:${size}`), `an icon of ${size}`);
    // The older tab heard this one open: it says it plays on without saving.
    const b = await older.evaluate(() => ({ outdated: window.strut.storage.outdated, written: window.strut.storage.written,
                                            notice: document.getElementById('notice').textContent }));
    assert.ok(b.outdated, 'tab B knows a newer tab is open');
    step(`tab B: "${b.notice}"`);
    const firstFrame = await page.evaluate(() => window.strut.firstFrameMs);
    step(`first frame ${firstFrame.toFixed(0)} ms after the page began to load ` +
         `(${Date.now() - began} ms from the test's navigation)`);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { w: c.width, h: c.height, cssW: r.width, cssH: r.height };
    });
    assert.equal(canvas.cssW, phone.width, 'the canvas fills the phone\'s width');
    assert.equal(canvas.cssH, phone.height, 'the canvas fills the phone\'s height');
    assert.equal(canvas.w, phone.width * phone.scale, 'a device pixel behind each pixel');
    assert.equal(canvas.h, phone.height * phone.scale);
    let d = await until('the start menu', (s) => shown(s, 'Canvas/menuMain'));
    assert.equal(d.gameData.level, 0, 'a new player starts at the first level');
    assert.equal(d.gameData.gems, 0);
    // A new visit plays on the local demo, says so once, and warns of nothing.
    assert.equal(d.services.demo, true, 'no keys: the local demo');
    assert.equal(said.filter((t) => t.startsWith('strut: services  local demo')).length, 1, said.join('\n'));
    assert.ok(!said.some((t) => t.includes('[warning]') || t.includes('[info]')), said.join('\n'));
    step(`the console: ${said.filter((t) => t.startsWith('strut: ')).length} lines of what it runs on`);

    // Frames per second while the start menu idles: the time 90 frames take.
    const f0 = await page.evaluate(() => ({ frames: window.strut.frames(), at: performance.now() }));
    const f1 = await (await pageState(page, 'ninety frames', (f) => window.strut.frames() >= f &&
                                      { frames: window.strut.frames(), at: performance.now() },
                                      f0.frames + 90)).jsonValue();
    const fps = (f1.frames - f0.frames) / ((f1.at - f0.at) / 1000);
    step(`${fps.toFixed(1)} frames per second at ${canvas.w}x${canvas.h} (start menu)`);

    // A tap starts the run.
    await page.touchscreen.tap(phone.width / 2, phone.height * 0.7);
    d = await until('the run to start after a tap', playing);
    step('a tap started the run');
    // The level asks for the screen to stay on (headless Chromium may refuse the lock itself).
    const awake = await (await pageState(page, 'the wake lock wanted', () => window.strut.awake.wanted &&
                                         { held: window.strut.awake.held, persisted: window.strut.persisted })).jsonValue();
    step(`the screen kept awake during the level: wanted, ${awake.held ? 'held' : 'not granted here'}; ` +
         `persistent storage ${awake.persisted ? 'granted' : 'not granted here'}`);

    // Hidden mid-run: paused (no game frames while the browser's go on, the model where he
    // stood), then shown: he walks on from there.
    await setHidden(page, true);
    await pageState(page, 'the run paused', () => window.strut.paused());
    const held = await page.evaluate(() => ({ frames: window.strut.frames(), at: window.strut.dump().player.position }));
    await browserFrames(page, 30);
    const still = await page.evaluate(() => ({ frames: window.strut.frames(), at: window.strut.dump().player.position }));
    assert.equal(still.frames, held.frames, 'no game frame while hidden');
    assert.deepEqual(still.at, held.at, 'the model stands still');
    assert.ok((await dump()).gameManager.playing, 'the run is still on');
    await setHidden(page, false);
    d = await until('the model walking on after the pause', (s) => s.player.position[2] !== held.at[2]);
    step(`hidden: paused for 30 of the browser's frames at z ${held.at[2].toFixed(2)}; shown: on to ` +
         `z ${d.player.position[2].toFixed(2)}`);
    assert.ok(d.gameManager.playing, 'the same run goes on');

    // A drag to the right steers the model right; one as long back brings him about to the middle.
    // Where he went is read at each step of the drag: on a slow machine the drag can last until
    // he reaches the stage, whose walk to the event's spot brings him back to the middle.
    const x0 = d.player.position[0];
    const mid = { x: phone.width / 2, y: phone.height * 0.75 };
    let x1 = x0;
    await drag(mid, { x: mid.x + 80, y: mid.y }, 12, (s) => { x1 = Math.max(x1, s.player.position[0]); });
    step(`dragged 80 px right: the model went from x ${x0.toFixed(2)} to ${x1.toFixed(2)}`);
    assert.ok(x1 > x0 + 0.5, 'the drag moved the model to the right');
    await drag({ x: mid.x + 80, y: mid.y }, mid);
    d = await until('the model to move left after the drag back', (s) => s.player.position[0] < x1 - 0.5);
    step(`and back: x ${d.player.position[0].toFixed(2)}`);
    assert.ok(d.player.position[0] < x1 - 0.5, 'the drag back moved him to the left');


    // The first level's twerk: sweeps up and down fill the bar before the rival's.
    const runFrom = { frames: await page.evaluate(() => window.strut.frames()), at: Date.now() };
    d = await until('the twerk', (s) => s.events.twerk && s.events.twerk.twerkingEvent);
    const runFps = ((await page.evaluate(() => window.strut.frames())) - runFrom.frames) /
                   ((Date.now() - runFrom.at) / 1000);
    step(`the twerk began; ${runFps.toFixed(1)} frames per second on the runway on the way`);
    const top = { x: phone.width / 2, y: phone.height * 0.35 };
    const bottom = { x: phone.width / 2, y: phone.height * 0.65 };
    // One sweep a frame, however long a frame takes, until the event ends; a sweep in every
    // frame outpaces the rival.
    await touch('touchStart', bottom.x, bottom.y);
    const sweepsEnd = Date.now() + guardMs;
    for (let sweep = 0; ; ++sweep) {
      const to = sweep % 2 ? bottom : top;
      await nextFrame(page);
      await touch('touchMove', to.x, to.y);
      d = await dump();
      if (!d.events.twerk.twerkingEvent) break;
      if (Date.now() > sweepsEnd) throw new Error(`the twerk did not end after ${guardMs / 1000} s`);
    }
    await touch('touchEnd');
    step(`twerk over: the model's bar ${d.events.twerk.pProgress.toFixed(2)}, ` +
         `the rival's ${d.events.twerk.rProgress.toFixed(2)}`);

    // The judges, then the win screen: the level is saved as passed and the reward paid.
    d = await until('the win screen', (s) => shown(s, 'Canvas/winMenu') || shown(s, 'Canvas/loseMenu'));
    assert.ok(shown(d, 'Canvas/winMenu'), 'the level is won');
    d = await until('the reward', (s) => s.gameData.gems > 0);
    const won = { level: d.gameData.level, gems: d.gameData.gems };
    await pageState(page, 'the wake lock given up with the level over', () => !window.strut.awake.wanted);
    step(`won: level ${won.level}, ${won.gems} gems`);
    assert.equal(won.level, 1);
    const written = await page.evaluate(() => window.strut.saved());
    step(`${written} writes of the saved folder to IndexedDB so far`);
    assert.ok(written > 0, 'the save reached the browser\'s storage');
    const wonPrefs = d.prefs;
    // Tab B, with its older game, shown and hidden again (where it used to write its folder
    // back over the newer one), then closed: it writes nothing.
    await setHidden(older, false);
    await nextFrame(older);
    await setHidden(older, true);
    await older.evaluate(() => window.strut.saved());
    const bAfter = await older.evaluate(() => window.strut.storage.written);
    assert.equal(bAfter, b.written, 'tab B wrote nothing after the newer tab opened');
    await older.close();

    if (shotPath) await page.screenshot({ path: shotPath });
    const png = await page.screenshot();
    const shot = await page.evaluate(async (bytes) => {
      // The picture's own pixels, counted in the page: a blank one has a single colour.
      const blob = new Blob([new Uint8Array(bytes)], { type: 'image/png' });
      const img = await createImageBitmap(blob);
      const c = new OffscreenCanvas(img.width, img.height);
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const px = g.getImageData(0, 0, img.width, img.height).data;
      const colours = new Set();
      for (let i = 0; i < px.length; i += 4 * 97) colours.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
      return { w: img.width, h: img.height, colours: colours.size };
    }, [...png]);
    step(`screenshot ${shot.w}x${shot.h} with ${shot.colours} colours in its sample`);
    assert.ok(shot.colours > 50, 'the screenshot is not blank');

    // A reload is a new launch that reads the save back from IndexedDB.
    await page.reload();
    await started(page);
    d = await until('the game after the reload', (s) => s.scene && s.scene.index > 0 && s.gameData);
    step(`after the reload: level ${d.gameData.level}, ${d.gameData.gems} gems`);
    assert.equal(d.gameData.level, won.level, 'the level is kept');
    assert.equal(d.gameData.gems, won.gems, 'the gems are kept');
    assert.deepEqual(d.prefs, wonPrefs, 'and the settings, as the winning tab left them');

    // A visit where the browser refuses IndexedDB plays a game of its own and writes nothing
    // back; the stored progress is still there on the next visit.
    const refused = await browser.newPage();
    const warnings = [];
    refused.on('console', (m) => warnings.push(m.text()));
    await refused.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', {
        get() { return { open() { throw new Error('storage refused'); } }; },
      });
    });
    await refused.goto(url);
    await started(refused);
    // The new game's first save, kept in memory only.
    await pageState(refused, 'the refused visit\'s first save', () => window.strut.storage.asked > 0);
    await untilOn(refused, 'the refused visit\'s start menu', (s) => shown(s, 'Canvas/menuMain'));
    const visit = await refused.evaluate(() => ({ d: window.strut.dump(), storage: window.strut.storage }));
    step(`without IndexedDB: level ${visit.d.gameData.level}, ${visit.storage.asked} saves, ` +
         `${visit.storage.written} writes back, ${visit.storage.failed} failed`);
    assert.ok(visit.storage.asked > 0, 'the refused visit saved in memory');
    assert.equal(visit.d.gameData.level, 0, 'the refused visit starts afresh');
    assert.equal(visit.storage.written + visit.storage.failed, 0, 'and writes nothing back');
    assert.ok(warnings.some((w) => w.includes('could not be read')), 'it says why');

    // Turned to a landscape window (a desktop browser), the page shows a phone's column in the
    // middle, and the mouse is the finger: a click on the start menu's SHOP opens the shop.
    await refused.setViewportSize({ width: 1280, height: 720 });
    await pageState(refused, 'the canvas laid out for the landscape window', (scale) => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return r.height === 720 && c.width === Math.round(r.width * scale);
    }, phone.scale);
    await nextFrame(refused);  // the game lays out for the new size in its next frame
    const column = await refused.evaluate(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { left: r.left, width: r.width, height: r.height, pixels: c.width };
    });
    step(`landscape: a column ${column.width.toFixed(0)}x${column.height} from x ${column.left.toFixed(0)}`);
    assert.equal(column.height, 720);
    assert.ok(Math.abs(column.width - (720 * 9) / 19.5) < 1, 'a phone\'s aspect');
    assert.ok(Math.abs(column.left - (1280 - column.width) / 2) < 1, 'centred');
    assert.equal(column.pixels, Math.round(column.width * phone.scale));
    // The keyboard types into the game's text fields: seven clicks on the hidden corner ask for
    // the developer code, a click on its field gives it the keys.
    const at = (fx, fy) => [column.left + column.width * fx, column.height * fy];
    // Each click waits for the game to count it.
    let cheat;
    for (let i = 1; i <= 7; ++i) {
      await refused.mouse.click(...at(0.0627, 0.0287));
      cheat = (await untilOn(refused, `the hidden corner's click ${i} counted`,
                             (s) => (i < 7 ? s.cheat.timesTapped === i : s.cheat.codePanelShown))).cheat;
    }
    assert.ok(cheat.codePanelShown, 'the code is asked for');
    await refused.mouse.click(...at(0.5, 0.4056));
    await pageState(refused, 'the keys given to the code field',
                    () => document.activeElement && document.activeElement.id === 'strut-keys');
    await refused.keyboard.type('wrongcode1');
    await refused.keyboard.press('Backspace');
    await refused.keyboard.type('23');
    cheat = (await untilOn(refused, 'eleven characters in the code field', (s) => s.cheat.codeTyped === 11)).cheat;
    step(`typed into the code field: ${cheat.codeTyped} characters`);
    assert.equal(cheat.codeTyped, 11, 'ten typed, one taken back, two more');
    await refused.keyboard.press('Enter');  // the field ends its edit; Cancel closes the panel
    await nextFrame(refused);
    await refused.mouse.click(...at(0.5 - 190 / 1125, 0.5 - 20 / 2436));
    cheat = (await untilOn(refused, 'the code panel cancelled', (s) => !s.cheat.codePanelShown)).cheat;
    assert.ok(!cheat.codePanelShown, 'cancelled');

    // SHOP sits at 14.5% of the column's width and 21% of its height.
    await refused.mouse.click(column.left + column.width * 0.145, column.height * 0.2125);
    await pageState(refused, 'the shop opened by a mouse click in the column', () => {
      const s = window.strut.dump().shop;
      return s && s.tabbed && s.tabbed.shown;
    });
    await refused.close();
    await page.bringToFront();
    await page.reload();
    await started(page);
    d = await until('the game after the refused visit', (s) => s.scene && s.scene.index > 0 && s.gameData);
    assert.equal(d.gameData.level, won.level, 'the stored level outlived the refused visit');
    assert.equal(d.gameData.gems, won.gems, 'and the gems too');

    const sizes = { wasm: kb('index.wasm'), data: kb('index.data'), js: kb('index.js'), html: kb('index.html') };
    step(`page size: ${sizes.wasm.toFixed(0)} KiB wasm + ${sizes.data.toFixed(0)} KiB data ` +
         `(+ ${sizes.js.toFixed(0)} KiB js, ${sizes.html.toFixed(1)} KiB html)`);
    // As sent to a browser that takes brotli: every file the page asks for, once.
    const version = await page.evaluate(() => document.querySelector('meta[name="strut-version"]').content);
    const files = ['/', `/index.js?v=${version}`, `/index.wasm?v=${version}`, `/index.data?v=${version}`,
                   '/manifest.webmanifest', '/icon-192.png', '/icon-512.png', '/sw.js'];
    let sent = 0, stored = 0;
    for (const f of files) {
      const r = await sentSize(server.address().port, f);
      assert.equal(r.status, 200, f);
      if (/\.(js|wasm|data)\?v=/.test(f)) {
        assert.equal(r.encoding, 'br', `${f} is sent compressed`);
        assert.match(r.cache, /max-age=31536000/, `${f} is kept for a year`);
      }
      sent += r.bytes;
      stored += statSync(join(folder, f === '/' ? 'index.html' : f.slice(1).split('?')[0])).size;
    }
    const mb = (n) => (n / 1e6).toFixed(2);
    step(`page as sent: ${mb(sent)} MB (brotli) of ${mb(stored)} MB stored, ${files.length} files`);
    assert.ok(sent < 6e6, 'under 6 MB transferred');
    sizes.sentBytes = sent;

    // Played with no network: the service worker kept the build's files on the first visit.
    await pageState(page, 'the service worker in control', () => navigator.serviceWorker.controller !== null);
    const kept = await page.evaluate(async () => {
      const names = (await caches.keys()).filter((n) => n.startsWith('strut-'));
      return { names, files: names.length ? (await (await caches.open(names[0])).keys()).length : 0 };
    });
    step(`kept for offline: ${kept.names.join(', ')} with ${kept.files} files`);
    assert.deepEqual(kept.names, [`strut-${version}`]);
    assert.equal(kept.files, files.length - 1, 'every file but the worker itself');
    server.closeAllConnections();
    await new Promise((done) => server.close(done));
    await page.reload();
    await started(page);
    d = await until('the game with the server stopped', (s) => s.scene && s.scene.index > 0 && s.gameData);
    step(`with the server stopped: the page loaded and plays (scene ${d.scene.index}, level ${d.gameData.level})`);
    assert.equal(d.gameData.level, won.level);
    const goOn = await page.evaluate(() => window.strut.frames());
    await pageState(page, 'frames with the server stopped', (f) => window.strut.frames() > f + 10, goOn);

    assert.deepEqual(problems, [], 'no errors on the page');
    const throttled = await throttledRun();
    writeFileSync(join(tmpdir(), 'strut-e2e-figures.json'),
                  JSON.stringify({ firstFrameMs: firstFrame, menuFps: fps, runwayFps: runFps, sizes, throttled }) + '\n');
    step('passed');
  } finally {
    await browser.close();
    if (server.listening) server.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

(process.argv.includes('--throttled-only') ? throttledRun() : main()).catch((e) => {
  console.error(`e2e: FAILED: ${e.stack || e}`);
  process.exit(1);
});
