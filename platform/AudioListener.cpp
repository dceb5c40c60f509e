/*
 * Holds the listener's process-wide state, restores its defaults on a process reset, and limits
 * volume to 0 through 1.
 */
#include "platform/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "platform/ProcessState.h"

AudioListener::State AudioListener::s;

namespace {
const bool registered = ProcessState::Register("AudioListener", [] { AudioListener::s = AudioListener::State{}; });
}  // namespace

void AudioListener::SetVolume(float v) {
    // clamp would let NaN through.
    if (std::isnan(v)) return;
    s.volume = std::clamp(v, 0.f, 1.f);
}
