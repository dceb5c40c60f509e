#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

// One coin of a fountain's burst: a fast leg out to FanOut, then an accelerating dive to Target
// (world position), after which the coin destroys itself.
class CoinParticle : public Component {
  public:
    static inline bool sfxPlaying = false;
    static void ResetProcessState() { sfxPlaying = false; }

    Vector3 FanOut{};
    Vector3 Target{};
    int32_t id = 0;

    void Start() override;

  private:
    void Dive(Vector3 fanPos);
};
