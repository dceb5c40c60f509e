/*
 * Runs one tap-timing round at a time. Enabling counts the pieces worn, which selects both the
 * dial picture and the winning window, and starts the needle. Each frame then moves the needle and
 * stores its verdict in currentInput, which the tap hands over. The count is not refreshed during
 * the round.
 */
#include "game/events/PieceCountMeter.h"

#include "game/events/MeterSweep.h"
#include "game/events/PerformanceVerdict.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void PieceCountMeter::OnEnable() {
    PrepareLauncher();
    MeterSweep::Restart(needlePointerTransform.get(), tapTimedEvent, eventButton.get());
}

void PieceCountMeter::PrepareLauncher() {
    currentPieceCount = MeterSweep::PiecesWorn("Timing meter");
    // The count is already stored by now, since the verdict needs it even without a picture.
    if (!launcherImage) return;
    if (currentPieceCount < 0 || static_cast<size_t>(currentPieceCount) >= launcherSprites.size()) {
        // A count without a picture keeps the dial as it is rather than reading past the list.
        if (!warnedSprite_)
            Log::Warning("Timing meter '" + gameObject().name + "' has no dial picture for " +
                         std::to_string(currentPieceCount) + " pieces");
        warnedSprite_ = true;
        return;
    }
    launcherImage->sprite = launcherSprites[static_cast<size_t>(currentPieceCount)];
}

bool PieceCountMeter::GetEventResult(float value) const {
    // A count outside the table loses at every needle position.
    if (currentPieceCount < 0 || currentPieceCount >= static_cast<int>(kWindows.size())) {
        Log::Info("Amount is not possible! Check the female pieces count");
        return false;
    }
    const Window& w = kWindows[static_cast<size_t>(currentPieceCount)];
    // With 2 pieces, 0.325 loses and 0.675 wins.
    return w.lower < value && value <= w.upper;
}

void PieceCountMeter::Update() {
    if (!tapTimedEvent) return;
    // At 0.8 per second the needle crosses the dial in 1.25 s.
    MeterSweep::Sweep(eventCount, eventCountSign, Time::deltaTime() * kSpeed,
                      needlePointerTransform.get());
    currentInput = GetEventResult(eventCount);
}

void PieceCountMeter::TapLauncher() {
    PerformanceVerdict::Hand(currentInput, celebrationPopUp.get(), failedPopUp.get());
    // Clearing the flag makes Update return early, so position and verdict stay frozen.
    MeterSweep::Stop(tapTimedEvent, eventButton.get());
}
