/*
 * Stores the shared volume and pause state, resetting both together.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

AudioListener::State AudioListener::s;

namespace {}  // namespace

void AudioListener::SetVolume(float v) {
    // std::clamp would let NaN through.
    if (std::isnan(v)) return;
    s.volume = std::clamp(v, 0.f, 1.f);
}

void AudioListener::ResetProcessState() {
    AudioListener::s = AudioListener::State{};
}
