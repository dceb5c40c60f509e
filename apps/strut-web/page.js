// The page's side of strut-web, run before the game: the saved folder in IndexedDB, the state
// hook for tests and the console, and the loading and failure notes.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The game keeps its save and its settings under /persistent. The browser's copy is read in
  // before the game starts, so the first frame already knows the player's level.
  FS.mkdir('/persistent');
  FS.mount(IDBFS, {}, '/persistent');
  addRunDependency('strut-saved-folder');
  FS.syncfs(true, function (err) {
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

// Written back after every save. One write to IndexedDB runs at a time; saves made meanwhile
// go out in one more write once it ends, so the last save always lands.
// Nothing is written back before the stored copy has been read in: the folder in memory would
// still be empty, and the write would wipe the player's progress.
var strutSync = { loaded: false, running: false, again: false, asked: 0, written: 0, failed: 0, waiting: [] };
Module.strutFlush = function () {
  strutSync.asked++;
  if (!strutSync.loaded) return;
  if (strutSync.running) {
    strutSync.again = true;
    return;
  }
  strutSync.running = true;
  FS.syncfs(false, function (err) {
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
  });
};

// "?sound" in the address: the sound switch on for this visit, as the window's --sound has it.
Module.strutHearClips = function () {
  return new URLSearchParams(window.location.search).has('sound') ? 1 : 0;
};

// "?verbose" in the address: every log line in the console, not only warnings and errors.
Module.strutVerbose = function () {
  return new URLSearchParams(window.location.search).has('verbose') ? 1 : 0;
};

// Browsers start a page's sound suspended; inside the first touch it may be woken.
Module.strutWakeSound = function () {
  if (typeof AL === 'undefined' || !AL.contexts) return;
  for (var id in AL.contexts) {
    var context = AL.contexts[id];
    if (context && context.audioCtx && context.audioCtx.state === 'suspended') context.audioCtx.resume();
  }
};

// A tab put away may never come back (phones end background pages at will): whatever the
// folder holds goes out now. Nothing changed since the last write makes this a quick no-op.
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') Module.strutFlush();
});

Module.strutFirstFrame = function () {
  window.strut.firstFrameMs = performance.now();
  var note = document.getElementById('note');
  if (note) note.hidden = true;
};

Module.strutFailed = function (why) {
  var note = document.getElementById('note');
  if (note) {
    note.textContent = why;
    note.hidden = false;
  }
};

// The hook: strut.dump() is the running game's state as strut-sim prints it; strut.saved()
// resolves once every save so far is in the browser's storage.
window.strut = {
  firstFrameMs: null,
  dump: function () {
    return JSON.parse(UTF8ToString(Module._strut_dump()));
  },
  frames: function () {
    return Module._strut_frames();
  },
  renderScale: function () {
    return Module._strut_render_scale();
  },
  saved: function () {
    return new Promise(function (resolve) {
      if (!strutSync.running) resolve(strutSync.written);
      else strutSync.waiting.push(resolve);
    });
  },
  storage: strutSync,
};
