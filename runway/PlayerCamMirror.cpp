/*
 * Counts mirror updates and plays the pick-up particles when they are set.
 */
#include "runway/PlayerCamMirror.h"

#include "platform/graphics/ParticleSystem.h"

void PlayerCamMirror::UpdateMirror() {
    ++mirrorUpdates;
}

void PlayerCamMirror::PlayPickUpParticles() {
    if (pickUpParticles) pickUpParticles->Play();
}
