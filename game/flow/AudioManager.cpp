/*
 * Routes clips to three audio sources that differ in how sounds overlap: an effect stops its
 * source first, the background replaces the source's clip, and a layered clip is simply added. A
 * play or stop call does nothing when its source is missing.
 */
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

void AudioManager::OnPlayLayered(const std::shared_ptr<AudioClip>& clip) {
    if (!audioSourceLayered) return;
    audioSourceLayered->PlayOneShot(clip);
}

// Returns the field's address, so null means an unknown slot, while a slot with no clip set gives
// a pointer to an empty shared_ptr.
const std::shared_ptr<AudioClip>* AudioManager::PickUpClip(Item slot) const {
    switch (slot) {
        case Item::Wig:
            return &pickupWig;
        case Item::MakeUp:
            return &pickupMakeUp;
        case Item::Top:
            return &pickupTop;
        case Item::Skirt:
            return &pickupSkirt;
        case Item::Shoes:
            return &pickupShoes;
    }
    return nullptr;
}

// A pointer to member names the clip without a board at hand.
void AudioManager::PlayLayered(std::shared_ptr<AudioClip> AudioManager::*clip) {
    if (AudioManager* audio = Existing()) audio->OnPlayLayered(audio->*clip);
}
