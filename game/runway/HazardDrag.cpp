/*
 * Takes a walker through three stages: standing, walk animation started, and moving. The distance
 * along z to the player drives the changes, and `activeSection` and `active` record them, neither
 * being set back here. Nothing advances while the game is not playing or the cheats are open.
 */
#include "game/runway/HazardDrag.h"

#include <algorithm>

#include "game/flow/GameManager.h"
#include "game/runway/EventNode.h"
#include "game/runway/PlayerController.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

void HazardDrag::Start() {
    DressOnFirstFrame();
    SetStageSection();
}

// Decided once, from where the walker stands at Start; a spot at exactly her z counts as before
// her.
void HazardDrag::SetStageSection() {
    stageSection.reset();
    EventNode* node = engine().FindObjectOfType<EventNode>();
    if (!node) return;
    // A spot further down the runway than the walker is met after her: nothing to wait for.
    if (node->transform().position().z > transform().position().z) return;
    stageSection = &node->gameObject();
}

void HazardDrag::Update() {
    GameManager* game = GameManager::Existing();
    if (!game || !game->playing || game->cheatsOpened) return;
    PlayerController* player = game->player.get();
    if (!player) return;
    const float playerZ = player->transform().position().z;
    float dz = transform().position().z - playerZ;

    if (active) {
        // A physics step of 0.02 seconds gives k = 1. From rest, speedZ then grows by 0.007 a
        // frame and reaches 0.07 after ten frames.
        const float k = Time::fixedDeltaTime() * 50;
        const float step = accelerationZ * k;
        speedZ = speedZ < maxSpeedZ ? std::min(speedZ + step, maxSpeedZ)
                                    : std::max(speedZ - step, maxSpeedZ);
        Vector3 p = transform().position();
        p.z -= k * speedZ;
        transform().SetPosition(p);
        dz = p.z - playerZ;
        if (dz < -kBehindPlayer) engine().Destroy(&gameObject());
        return;
    }

    if (!activeSection) {
        const bool near = dz < minimalWalkDistance + kAnimationLead;
        SceneObject* section = stageSection.get();
        if (!section) {
            if (near) StartWalkAnimation();
        } else {
            const bool pastSection = section->transform().position().z - playerZ < -kPastSection;
            // Returning here also holds back the walk itself, however close the player is, until
            // he is more than 5 units past the spot.
            if (!(pastSection && near)) return;
            StartWalkAnimation();
        }
    }
    // With the default distance of 40, the animation starts below 40.25 and the movement below 40.
    if (dz < minimalWalkDistance) active = true;
}

void HazardDrag::StartWalkAnimation() {
    activeSection = true;
    if (Animator* a = anim.get()) a->SetTrigger("Walk");
}
