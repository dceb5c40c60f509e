#include "apps/strut-sim/events/EventDumps.h"
#include "game/events/EventDance.h"
#include "game/runway/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

// The dance meter as a script sees it: where the needle is and which way it goes, the winning
// window, whether a tap now would win, and whether the button still takes a tap. The meter is
// found on the level manager's dance panel even while that is hidden.
Json EventDumps::Dance(Engine& engine) {
    EventDance* dance = nullptr;
    if (LevelManager* level = LevelManager::Existing())
        if (SceneObject* panel = level->eventDance.get()) dance = panel->GetComponent<EventDance>();
    if (!dance) dance = engine.FindObjectOfType<EventDance>();
    if (!dance) return nullptr;
    Json d = Json::MakeObject();
    d.Set("shown", dance->gameObject().activeInHierarchy());
    d.Set("eventCount", static_cast<double>(dance->eventCount));
    d.Set("eventCountSign", dance->eventCountSign);
    d.Set("correctSpot", static_cast<double>(dance->correctSpot));
    d.Set("correctHalf", static_cast<double>(dance->correctHalf));
    d.Set("currentInput", dance->currentInput);
    d.Set("tapTimedEvent", dance->tapTimedEvent);
    d.Set("currentPieceCount", dance->currentPieceCount);
    const Button* button = dance->eventButton.get();
    d.Set("buttonInteractable", button ? Json(button->interactable) : Json(nullptr));
    const Image* left = dance->redFillLeft.get();
    const Image* right = dance->redFillRight.get();
    d.Set("redFillLeft", left ? Json(static_cast<double>(left->fillAmount())) : Json(nullptr));
    d.Set("redFillRight", right ? Json(static_cast<double>(right->fillAmount())) : Json(nullptr));
    return d;
}
