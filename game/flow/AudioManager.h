#pragma once
#include <memory>

#include "game/state/Item.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"

// The scene's sound board: one player for short effects (a new effect cuts the previous one),
// one for the background loop, and the clips the runway and the events ask for. A third player
// lays the moments' own colour over them (the slot's pick-up, the crowd, the shutter): those
// never cut the board's effect or each other, so what the board plays is heard as before.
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
    // Laid over the board's effect (OnPlayLayered): a pick-up per slot, a gem, a spill
    // touched, a rival's bump, the photographer's shutter, gems counted on the win screen,
    // the audience's cheer and its gasp.
    std::shared_ptr<AudioClip> pickupWig;
    std::shared_ptr<AudioClip> pickupMakeUp;
    std::shared_ptr<AudioClip> pickupTop;
    std::shared_ptr<AudioClip> pickupSkirt;
    std::shared_ptr<AudioClip> pickupShoes;
    std::shared_ptr<AudioClip> gem;
    std::shared_ptr<AudioClip> spill;
    std::shared_ptr<AudioClip> rivalBump;
    std::shared_ptr<AudioClip> shutter;
    std::shared_ptr<AudioClip> coins;
    std::shared_ptr<AudioClip> cheer;
    std::shared_ptr<AudioClip> gasp;
    Ref<AudioSource> audioSource;
    Ref<AudioSource> audioSourceBackground;
    Ref<AudioSource> audioSourceLayered;

    void OnPlaySound(const std::shared_ptr<AudioClip>& clip);
    void OnStopSound();
    void OnPlayBackground(const std::shared_ptr<AudioClip>& clip);
    void OnStopBackground();
    // Plays `clip` once on the layered player, over whatever plays there and on the board.
    void OnPlayLayered(const std::shared_ptr<AudioClip>& clip);
    // The pick-up clip of a slot (null for a slot out of range).
    const std::shared_ptr<AudioClip>* PickUpClip(Item slot) const;

    // The scene's board, if it has one, plays `clip` (one of the fields above) layered.
    static void PlayLayered(std::shared_ptr<AudioClip> AudioManager::*clip);
};
