#pragma once
#include <functional>

// Continuations of the outside services' asynchronous work. Services post here; the engine runs
// what is due in each frame's phase for scheduled calls, on the main thread. Delays are real
// time, as a network round trip does not slow down with the game's time scale.
class MainThread {
  public:
    // Back to the start-up value, as a fresh launch would have it.
    static void ResetProcessState();
    static void Post(std::function<void()> fn, float delaySeconds = 0);
    static void Pump();  // the engine, every frame
    static size_t pending();
};
