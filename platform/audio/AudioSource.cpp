/*
 * Tracks playback as a list of voices, each holding its start and precomputed end in unscaled
 * time. Play and PlayOneShot pass through CanPlay, then the private Start logs the sound and
 * returns the voice they store. Volume and pitch are read once at that moment, so later changes
 * leave running voices as they are. Ended voices stay in the list until isPlaying or time prunes
 * them.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioPlayLog.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace {
constexpr float kForever = std::numeric_limits<float>::infinity();
}

float AudioSource::OwnVolume(float volumeScale) const {
    if (mute) return 0;
    // NaN is replaced first because clamp would let it through. Only volume is capped at 1: volume
    // 0.5 with scale 3 gives 1.5.
    return std::clamp(std::isnan(volume) ? 0.f : volume, 0.f, 1.f) * std::max(0.f, volumeScale);
}

float AudioSource::EffectiveVolume(float volumeScale) const {
    const float v = OwnVolume(volumeScale);
    return ignoreListenerVolume ? v : v * AudioListener::volume();
}

float AudioSource::EffectivePitch() const {
    return std::clamp(std::isnan(pitch) ? 1.f : pitch, -3.f, 3.f);
}

bool AudioSource::CanPlay(const char* what) {
    if (isActiveAndEnabled()) return true;
    Log::Warning(std::string("Can not ") + what + " a disabled audio source on '" +
                 gameObject().name + "'");
    return false;
}

AudioSource::Voice AudioSource::Start(const AudioClip& c, float volumeScale, bool oneShot) {
    float now = Time::unscaledTime();
    float p = EffectivePitch();
    bool loops = loop && !oneShot;
    // Pitch 0 is tested before the division and never ends. A 6 second clip at pitch -2 ends 3
    // seconds from now.
    float end = (loops || p == 0) ? kForever : now + std::max(0.f, c.length) / std::abs(p);
    AudioPlayLog::Entry e;
    e.clip = c.name;
    e.source = gameObject().name;
    e.time = Time::time();
    e.realTime = now;
    e.frame = Time::frameCount();
    e.volume = EffectiveVolume(volumeScale);
    e.ownVolume = OwnVolume(volumeScale);
    e.ignoresListener = ignoreListenerVolume;
    e.pitch = p;
    e.oneShot = oneShot;
    e.loop = loops;
    e.endRealTime = end;
    unsigned long id = AudioPlayLog::Add(e);
    return {id, now, end, p, oneShot};
}

void AudioSource::Play() {
    // Leaving here keeps the current run going, since nothing has been ended yet.
    if (!clip || !CanPlay("play")) return;
    // Restart: the previous run of the source's own clip ends here, one-shots go on.
    float now = Time::unscaledTime();
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (!it->oneShot) {
            AudioPlayLog::EndAt(it->logId, now);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
    voices_.push_back(Start(*clip, 1, false));
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("PlayOneShot was called with no clip on '" + gameObject().name + "'");
        return;
    }
    if (!CanPlay("play")) return;
    voices_.push_back(Start(*oneShot, volumeScale, true));
}

void AudioSource::Stop() {
    float now = Time::unscaledTime();
    for (auto& v : voices_) AudioPlayLog::EndAt(v.logId, now);
    voices_.clear();
}

void AudioSource::Prune() const {
    float now = Time::unscaledTime();
    // An end equal to now counts as finished; an infinite end never does. voices_ is mutable so
    // that const queries can prune.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [now](const Voice& v) { return v.endReal <= now; }),
                  voices_.end());
}

bool AudioSource::isPlaying() const {
    Prune();
    return !voices_.empty();
}

float AudioSource::time() const {
    Prune();
    for (auto& v : voices_)
        if (!v.oneShot) {
            // A looping 4 second clip at pitch 2, asked after 5 seconds, gives 10, wrapped to 2.
            // Negative pitch also counts upwards.
            float t = (Time::unscaledTime() - v.startReal) * std::abs(v.pitch);
            if (clip && clip->length > 0 && loop) t = std::fmod(t, clip->length);
            return t;
        }
    return 0;
}

void AudioSource::Start() {
    started_ = true;
    if (playOnAwake && clip) Play();
}

void AudioSource::OnEnable() {
    // The engine sends the first OnEnable before Start, so started_ keeps that first showing from
    // playing twice.
    if (started_ && playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}
