/*
 * Moves a timing meter's needle back and forth over 0 to 1 and turns the position into a rotation.
 * It keeps no state: position, direction and the running flag belong to the caller and change
 * through references. Restart begins a round, Sweep advances it and Stop ends it, but Sweep does
 * not look at the running flag, so the caller has to.
 */
#include "game/events/MeterSweep.h"

#include <algorithm>
#include <string>

#include "game/flow/GameManager.h"
#include "game/runway/PlayerController.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

void MeterSweep::Step(float& position, int& sign, float distance) {
    position += distance * static_cast<float>(sign);
    if (position <= 0 || position >= 1) {
        // A step of 0.1 from 0.95 reaches 1.05, which is held at 1; the excess is dropped, not
        // reflected.
        position = std::clamp(position, 0.f, 1.f);
        sign = -sign;
    }
}

Quaternion MeterSweep::NeedleRotation(float position) {
    return Quaternion::Euler(0, 0, 90 - 180 * position);
}

void MeterSweep::Restart(RectTransform* needle, bool& running, Button* button) {
    if (needle) needle->transform().SetLocalRotation(NeedleRotation(0));
    running = true;
    if (button) button->interactable = true;
}

void MeterSweep::Sweep(float& position, int& sign, float distance, RectTransform* needle) {
    Step(position, sign, distance);
    if (needle) needle->transform().SetLocalRotation(NeedleRotation(position));
}

void MeterSweep::Stop(bool& running, Button* button) {
    running = false;
    if (button) button->interactable = false;
}

int MeterSweep::PiecesWorn(const char* meter) {
    GameManager* game = GameManager::Existing();
    PlayerController* player = game ? game->player.get() : nullptr;
    if (!player) {
        Log::Warning(std::string(meter) + ": no player to count the pieces of; taken as none");
        return 0;
    }
    return player->CountFemalePieces();
}
