/*
 * Builds a panel whose two buttons each pass a fixed result, correct or incorrect, straight to the
 * level manager.
 */
#include "content/events/EventPanels.h"

#include "content/UiKit.h"
#include "platform/core/SceneObject.h"
#include "runway/LevelManager.h"

// A stand-in until the event's own play lands: the panel reports either result.
SceneObject* EventPanels::Twerk(SceneObject& canvas) {
    SceneObject* panel = UiKit::Panel(&canvas, "eventTwerk");
    UiKit::MakeButton(panel, "correctButton", {-260, -700}, {420, 200}, "Nailed it", [] {
        // The manager is looked up at each tap, not when the panel is built; without one the tap
        // does nothing.
        if (LevelManager* lm = LevelManager::Existing()) lm->DoCorrectPerformance();
    });
    UiKit::MakeButton(panel, "incorrectButton", {260, -700}, {420, 200}, "Flopped", [] {
        if (LevelManager* lm = LevelManager::Existing()) lm->DoIncorrectPerformance();
    });
    // Handed back inactive, so the buttons stay hidden until the panel is activated.
    panel->SetActive(false);
    return panel;
}
