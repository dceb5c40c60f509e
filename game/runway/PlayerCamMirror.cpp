/*
 * Copies the shown state of the player's parts to their partners on the mirror, paired by index; a
 * length mismatch is logged once.
 */
#include "game/runway/PlayerCamMirror.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/graphics/ParticleSystem.h"

void PlayerCamMirror::UpdateMirror() {
    ++mirrorUpdates;
    if (playerModel.size() != mirror.size() && !sizeMismatchLogged) {
        sizeMismatchLogged = true;
        Log::Warning("PlayerCamMirror: " + std::to_string(playerModel.size()) +
                     " parts on the player but " + std::to_string(mirror.size()) +
                     " on the mirror; the extra ones are left as they are");
    }
    const size_t n = std::min(playerModel.size(), mirror.size());
    for (size_t i = 0; i < n; ++i) {
        // An empty entry skips its pair without shifting the others.
        if (!playerModel[i] || !mirror[i]) continue;
        // A part under a hidden parent counts as hidden too.
        mirror[i]->SetActive(playerModel[i]->activeInHierarchy());
    }
}

void PlayerCamMirror::PlayPickUpParticles() {
    if (pickUpParticles) pickUpParticles->Play();
}
