/*
 * Runs a timing meter whose winning window depends on how many pieces the player wears. Enabling
 * it counts the pieces once, picks the matching dial picture and starts the sweep. Each Update
 * then moves the needle and stores whether its position wins, and a tap hands that stored result
 * to PerformanceVerdict and ends the sweep.
 */
#include "events/PieceCountMeter.h"

#include "events/MeterSweep.h"
#include "events/PerformanceVerdict.h"
#include "flow/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "runway/PlayerController.h"

namespace {
int PiecesWorn() {
    GameManager* game = GameManager::Existing();
    PlayerController* player = game ? game->player.get() : nullptr;
    if (!player) {
        Log::Warning("Timing meter: no player to count the pieces of; taken as none");
        return 0;
    }
    return player->CountFemalePieces();
}
}  // namespace

void PieceCountMeter::OnEnable() {
    PrepareLauncher();
    if (needlePointerTransform)
        needlePointerTransform->transform().SetLocalRotation(MeterSweep::NeedleRotation(0));
    tapTimedEvent = true;
    if (eventButton) eventButton->interactable = true;
}

void PieceCountMeter::PrepareLauncher() {
    currentPieceCount = PiecesWorn();
    if (!launcherImage) return;
    if (currentPieceCount < 0 || static_cast<size_t>(currentPieceCount) >= launcherSprites.size()) {
        // A count without a picture keeps the dial as it is rather than reading past the list.
        if (!warnedSprite_)
            Log::Warning("Timing meter '" + gameObject().name + "' has no dial picture for " +
                         std::to_string(currentPieceCount) + " pieces");
        // PrepareLauncher runs on each enable, so the flag keeps the warning from being repeated.
        warnedSprite_ = true;
        return;
    }
    launcherImage->sprite = launcherSprites[static_cast<size_t>(currentPieceCount)];
}

bool PieceCountMeter::GetEventResult(float value) const {
    if (currentPieceCount < 0 || currentPieceCount >= static_cast<int>(kWindows.size())) {
        Log::Info("Amount is not possible! Check the female pieces count");
        return false;
    }
    const Window& w = kWindows[static_cast<size_t>(currentPieceCount)];
    // The lower edge is outside the window and the upper edge inside: for a window from 0.4 to
    // 0.6, a value of 0.4 misses and 0.6 wins.
    return w.lower < value && value <= w.upper;
}

void PieceCountMeter::Update() {
    if (!tapTimedEvent) return;
    MeterSweep::Step(eventCount, eventCountSign, Time::deltaTime() * kSpeed);
    if (needlePointerTransform)
        needlePointerTransform->transform().SetLocalRotation(
            MeterSweep::NeedleRotation(eventCount));
    currentInput = GetEventResult(eventCount);
}

void PieceCountMeter::TapLauncher() {
    // Takes the result of the last Update instead of testing again, so the verdict fits the needle
    // as last placed.
    PerformanceVerdict::Hand(currentInput, celebrationPopUp.get(), failedPopUp.get());
    tapTimedEvent = false;
    if (eventButton) eventButton->interactable = false;
}
