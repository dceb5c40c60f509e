#include "game/flow/AudioManager.h"

void AudioManager::OnPlaySound(const std::shared_ptr<AudioClip>& clip) {
    if (!audioSource) return;
    if (audioSource->isPlaying()) audioSource->Stop();
    audioSource->PlayOneShot(clip);
}

void AudioManager::OnStopSound() {
    if (audioSource && audioSource->isPlaying()) audioSource->Stop();
}

void AudioManager::OnPlayBackground(const std::shared_ptr<AudioClip>& clip) {
    if (!audioSourceBackground) return;
    if (!audioSourceBackground->enabled()) audioSourceBackground->SetEnabled(true);
    audioSourceBackground->clip = clip;
    audioSourceBackground->Play();
}

void AudioManager::OnStopBackground() {
    if (audioSourceBackground && audioSourceBackground->isPlaying()) audioSourceBackground->Stop();
}
