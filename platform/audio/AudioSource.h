#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

// A sound player on a scene object. Silent in this build: it keeps time as a device would and
// records every start in AudioPlayLog. Sounds run on real time (the time scale does not slow
// them); a clip plays for length / |pitch| seconds, a looping clip until stopped.
//
// Play() restarts the source's clip; PlayOneShot layers a clip over whatever plays. Stop() cuts
// both. isPlaying covers both. Hiding or disabling the source stops it.
class AudioSource : public Component {
  public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    float volume = 1;        // read clamped to [0, 1]
    float pitch = 1;         // read clamped to [-3, 3]; 0 holds the sound
    float spatialBlend = 0;  // 0 flat, 1 fully positional
    bool ignoreListenerVolume = false;

    void Play();
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
    void Stop();
    bool isPlaying() const;
    // Seconds into the current clip (0 when it is not playing).
    float time() const;

    // Play on awake happens at the first frame (so a clip set right after AddComponent counts)
    // and again on every later showing.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Voice {
        unsigned long logId;
        float startReal;
        float endReal;  // infinity for a loop or a held pitch
        float pitch;
        bool oneShot;
    };
    bool CanPlay(const char* what);
    Voice Start(const AudioClip& c, float volumeScale, bool oneShot);
    float OwnVolume(float volumeScale) const;  // before the global volume
    float EffectiveVolume(float volumeScale) const;
    float EffectivePitch() const;
    void Prune() const;
    mutable std::vector<Voice> voices_;
    bool started_ = false;
};
