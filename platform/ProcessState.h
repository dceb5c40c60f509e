#pragma once

// Process-wide values of the engine layer (clocks, input, settings, random source, sound,
// render state, UI selection, the main-thread queue) back to their start-up values, as a fresh
// launch would have them. The game's own reset (GameProcess::Reset) calls this after its own
// values; tests of the engine layer alone call it directly.
class ProcessState {
  public:
    static void Reset();
};
