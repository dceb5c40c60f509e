#pragma once
#include "platform/core/Component.h"

// The ears of the scene (one per scene, usually on the main camera) and the global volume every
// sound plays at. The volume is process-wide; ProcessState::Reset returns it to 1.
class AudioListener : public Component {
  public:
    // Back to the start-up value, as a fresh launch would have it.
    static void ResetProcessState();
    static float volume() { return s.volume; }
    static void SetVolume(float v);  // clamped to [0, 1]
    static bool pause() { return s.paused; }
    static void SetPause(bool p) { s.paused = p; }

    struct State {
        float volume = 1;
        bool paused = false;
    };
    static State s;
};
