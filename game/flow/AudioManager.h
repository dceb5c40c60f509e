#pragma once
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"

// The scene's sound board: one player for short effects (a new effect cuts the previous one),
// one for the background loop, and the clips the runway and the events ask for.
class AudioManager : public Singleton<AudioManager> {
  public:
    std::shared_ptr<AudioClip> good;
    std::shared_ptr<AudioClip> wrong;
    std::shared_ptr<AudioClip> hitByRivalHazard;
    std::shared_ptr<AudioClip> winEvent;
    std::shared_ptr<AudioClip> twerking;
    std::shared_ptr<AudioClip> singing;
    std::shared_ptr<AudioClip> posing;
    std::shared_ptr<AudioClip> dancing;
    std::shared_ptr<AudioClip> backgroundRunner;
    Ref<AudioSource> audioSource;
    Ref<AudioSource> audioSourceBackground;

    void OnPlaySound(const std::shared_ptr<AudioClip>& clip);
    void OnStopSound();
    void OnPlayBackground(const std::shared_ptr<AudioClip>& clip);
    void OnStopBackground();
};
