/*
 * Plays a one-tap timing game. OnEnable draws a winning window and restarts the sweep, Update
 * moves the needle and keeps in currentInput whether it stands inside the window, and TapLauncher
 * hands that kept verdict on before it stops the sweep.
 */
#include "game/events/EventDance.h"

#include <cmath>

#include "game/events/MeterSweep.h"
#include "game/events/PerformanceVerdict.h"
#include "game/flow/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/runway/PlayerController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/Services.h"

void EventDance::OnEnable() {
    PrepareLauncher();
    MeterSweep::Restart(needlePointerTransform.get(), tapTimedEvent, eventButton.get());
}

void EventDance::Start() {
    // The dance has its own music.
    if (AudioManager* audio = AudioManager::Existing()) audio->OnStopBackground();
}

void EventDance::PrepareLauncher() {
    currentPieceCount = MeterSweep::PiecesWorn("Dance meter");
    correctSize = 0.28f;
    correctHalf = 0.14f;
    // A centre at least 0.14 from either end keeps the whole window on the dial.
    correctSpot = Random::Range(0.14f, 0.86f);
    // A centre of 0.5 fills 0.36 from each side and leaves 0.36 to 0.64 open, the same span that
    // GetEventResult accepts.
    if (redFillLeft) redFillLeft->SetFillAmount(correctSpot - correctHalf);
    if (redFillRight) redFillRight->SetFillAmount(1 - (correctHalf + correctSpot));
}

bool EventDance::GetEventResult(float value) const {
    return std::abs(correctSpot - value) <= correctHalf;
}

void EventDance::Update() {
    if (!tapTimedEvent) return;
    MeterSweep::Sweep(eventCount, eventCountSign, Time::deltaTime() * kSpeed,
                      needlePointerTransform.get());
    currentInput = GetEventResult(eventCount);
}

void EventDance::TapLauncher() {
    AudioManager* audio = AudioManager::Existing();
    if (audio) audio->OnPlaySound(audio->dancing);
    Services::haptics().Pop();
    PerformanceVerdict::Hand(currentInput, celebrationPopUp.get(), failedPopUp.get());
    MeterSweep::Stop(tapTimedEvent, eventButton.get());
}
