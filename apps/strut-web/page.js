// The page's side of strut-web, run before the game: the saved folder in IndexedDB and the one
// tab that writes it, the state hook for tests and the console, the loading bar and the error
// screen, and what makes the page a phone's app: the service worker, full screen and portrait
// on the first touch, the screen kept awake during a level, the pause while the tab is hidden.
// The loading bar: the data package's download (Emscripten reports it as "Downloading data...
// (loaded/total)"), then the program's start. It goes with the first frame.
var strutLoading = { shown: true, fraction: 0, reports: 0 };
Module.setStatus = function (text) {
  var m = /^Downloading data\.\.\. \((\d+)\/(\d+)\)/.exec(text || '');
  var fraction = m ? (Number(m[2]) > 0 ? 0.9 * Math.min(1, Number(m[1]) / Number(m[2])) : 0)
                   : text ? 0 : 0.95;  // '' once everything is in: the program starts
  if (m) strutLoading.reports++;
  strutLoading.fraction = Math.max(strutLoading.fraction, fraction);
  var fill = document.getElementById('loading-fill');
  if (fill) fill.style.width = (100 * strutLoading.fraction).toFixed(1) + '%';
  var status = document.getElementById('loading-status');
  if (status) status.textContent = strutLoading.fraction < 0.95 ? 'Loading…' : 'Starting…';
};

// "?level=N" in the address, for testers: a new game at level N (so at that level's event) in a
// folder of its own. It reads nothing from the browser's storage and writes nothing back, and
// tells no other tab it opened, so a link with it can neither change a player's progress nor stop
// a player's tab saving. N is a whole number of up to nine digits; anything else is ignored.
var strutTestLevel = (function () {
  var asked = new URLSearchParams(window.location.search).get('level');
  if (asked === null) return -1;
  if (!/^[0-9]{1,9}$/.test(asked)) {
    console.warn('strut: ?level wants a whole number, not "' + asked + '"; ignored');
    return -1;
  }
  return Number(asked);
})();
Module.strutTestLevel = function () {
  return strutTestLevel;
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/persistent');
  if (strutTestLevel >= 0) return;  // the game says so in the console
  // The game keeps its save and its settings under /persistent. The browser's copy is read in
  // before the game starts, so the first frame already knows the player's level.
  FS.mount(IDBFS, {}, '/persistent');
  addRunDependency('strut-saved-folder');
  if (strutChannel) strutChannel.postMessage({ opened: true, tab: strutSync.tab });
  strutWithLock(function (unlock) {
    FS.syncfs(true, function (err) {
      unlock();
      if (err) {
        // Writing back now would put a new game over the one that could not be read.
        console.warn('strut: the saved game could not be read from this browser (' + err +
                     '); this visit plays without saving');
      } else {
        strutSync.loaded = true;
      }
      removeRunDependency('strut-saved-folder');
    });
  });
});

// Written back after every save. One write to IndexedDB runs at a time; saves made meanwhile
// go out in one more write once it ends, so the last save always lands.
// Nothing is written back before the stored copy has been read in: the folder in memory would
// still be empty, and the write would wipe the player's progress.
// One tab writes at a time: the one opened last, which read the stored copy after every other
// tab's last write. Each tab says so to the page's other tabs as it opens; an older tab that hears
// it knows the newer one may save progress over which its own folder is old, so it writes no more
// (its next write, when hidden or closed, would put the older game back over the newer) and says
// so on its screen. Where the browser has Web Locks, the read and each write hold one lock, so a
// write under way in an older tab lands before the new tab reads.
var strutSync = { loaded: false, running: false, again: false, asked: 0, written: 0, failed: 0,
                  waiting: [], outdated: false, tab: Math.random().toString(36).slice(2) };
var strutChannel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('strut-save') : null;
if (strutChannel) {
  strutChannel.onmessage = function (e) {
    if (!e.data || e.data.opened !== true || e.data.tab === strutSync.tab || strutSync.outdated) return;
    strutSync.outdated = true;
    strutNotice('Strut is open in a newer tab: this one plays on without saving. ' +
                'Reload it to save here again.');
  };
}
function strutNotice(text) {
  var notice = document.getElementById('notice');
  if (!notice) return;
  notice.textContent = text;
  notice.hidden = false;
}
// Runs step(done) with the saved folder's lock held until done() is called.
function strutWithLock(step) {
  var locks = typeof navigator !== 'undefined' && navigator.locks;
  if (!locks || !locks.request) {
    step(function () {});
    return;
  }
  locks.request('strut-saved-folder', function () {
    return new Promise(function (done) { step(done); });
  }).catch(function () {});
}
Module.strutFlush = function () {
  strutSync.asked++;
  if (!strutSync.loaded || strutSync.outdated) return;
  if (strutSync.running) {
    strutSync.again = true;
    return;
  }
  strutSync.running = true;
  strutWithLock(function (unlock) { FS.syncfs(false, function (err) {
    unlock();
    strutSync.running = false;
    if (err) {
      strutSync.failed++;
      console.error('strut: a save did not reach this browser\'s storage: ' + err);
    } else {
      strutSync.written++;
    }
    if (strutSync.again) {
      strutSync.again = false;
      Module.strutFlush();
      return;
    }
    var waiting = strutSync.waiting;
    strutSync.waiting = [];
    waiting.forEach(function (resolve) { resolve(strutSync.written); });
  }); });
};

// "?sound" in the address: the sound switch on for this visit, as the window's --sound has it.
Module.strutHearClips = function () {
  return new URLSearchParams(window.location.search).has('sound') ? 1 : 0;
};

// "?verbose" in the address: every log line in the console, not only warnings and errors.
Module.strutVerbose = function () {
  return new URLSearchParams(window.location.search).has('verbose') ? 1 : 0;
};

function strutAudioContexts() {
  var out = [];
  if (typeof AL === 'undefined' || !AL.contexts) return out;
  for (var id in AL.contexts) {
    var context = AL.contexts[id];
    if (context && context.audioCtx) out.push(context.audioCtx);
  }
  return out;
}

// Inside the first touch (the only moment a browser allows them): the sound woken, the page full
// screen and held upright where the browser lets a page do so. A refusal changes nothing.
Module.strutWakeSound = function () {
  strutAudioContexts().forEach(function (audio) {
    if (audio.state === 'suspended') audio.resume();
  });
  var root = document.documentElement;
  var standalone = window.matchMedia && window.matchMedia('(display-mode: standalone)').matches;
  if (!document.fullscreenElement && root.requestFullscreen && !standalone) {
    root.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('portrait');
    }).catch(function () {});
  }
};

// The screen stays on while a level is played (the game tells the page as the level begins and
// ends); a browser gives the lock up when the tab is hidden, so it is asked for again on return.
var strutAwake = { wanted: false, lock: null, held: false };
function strutKeepAwake() {
  if (!strutAwake.wanted || strutAwake.lock || document.visibilityState !== 'visible') return;
  if (!navigator.wakeLock || !navigator.wakeLock.request) return;
  strutAwake.lock = navigator.wakeLock.request('screen').then(function (lock) {
    strutAwake.held = true;
    lock.addEventListener('release', function () {
      strutAwake.held = false;
      strutAwake.lock = null;
    });
    if (!strutAwake.wanted) lock.release();
    return lock;
  }, function () {
    strutAwake.lock = null;
  });
}
Module.strutLevelRuns = function (runs) {
  strutAwake.wanted = !!runs;
  if (runs) {
    strutKeepAwake();
  } else if (strutAwake.lock) {
    strutAwake.lock.then(function (lock) { if (lock) lock.release(); });
  }
};

// A tab put away may never come back (phones end background pages at will): whatever the
// folder holds goes out now. Nothing changed since the last write makes this a quick no-op.
// While hidden the game is paused (no frames, no sound); shown again, it plays on where it was.
var strutPaused = false;
var strutSuspended = [];  // the sound this page put to sleep as the tab was hidden
document.addEventListener('visibilitychange', function () {
  var hidden = document.visibilityState === 'hidden';
  if (hidden) Module.strutFlush();
  if (hidden === strutPaused || typeof Module._strut_pause !== 'function' || window.strut.firstFrameMs === null)
    return;
  strutPaused = hidden;
  Module._strut_pause(hidden ? 1 : 0);
  if (hidden) {
    strutSuspended = strutAudioContexts().filter(function (audio) { return audio.state === 'running'; });
    strutSuspended.forEach(function (audio) { audio.suspend(); });
  } else {
    strutSuspended.forEach(function (audio) { audio.resume(); });
    strutSuspended = [];
    strutKeepAwake();
  }
});

Module.strutFirstFrame = function () {
  window.strut.firstFrameMs = performance.now();
  window.strutStarted = true;
  strutLoading.shown = false;
  var loading = document.getElementById('loading');
  if (loading) loading.hidden = true;
  // The player's save should outlive the browser's clear-outs of space.
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(function (granted) { window.strut.persisted = granted; },
                                     function () { window.strut.persisted = false; });
  }
  // The files are kept for playing with no network once the game has shown it can start here.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('strut: the page cannot be kept for playing offline (' + e + ')');
    });
  }
};

Module.strutFailed = function (why) {
  if (window.strutFail) window.strutFail(why);
};

// The hook: strut.dump() is the running game's state as strut-sim prints it; strut.saved()
// resolves once every save so far is in the browser's storage.
window.strut = {
  firstFrameMs: null,
  persisted: null,
  dump: function () {
    return JSON.parse(UTF8ToString(Module._strut_dump()));
  },
  frames: function () {
    return Module._strut_frames();
  },
  // The 3D scene's share of the screen's resolution as drawn, and as the adaptive quality asks
  // (the renderer draws no less than 0.6 of it).
  renderScale: function () {
    return Module._strut_render_scale();
  },
  askedRenderScale: function () {
    return Module._strut_asked_render_scale();
  },
  // Milliseconds so far in the game's steps and in issuing its frames' drawing.
  frameMs: function () {
    return { step: Module._strut_frame_ms(0), draw: Module._strut_frame_ms(1) };
  },
  saved: function () {
    return new Promise(function (resolve) {
      if (!strutSync.running) resolve(strutSync.written);
      else strutSync.waiting.push(resolve);
    });
  },
  paused: function () {
    return strutPaused;
  },
  awake: strutAwake,
  loading: strutLoading,
  storage: strutSync,
};
