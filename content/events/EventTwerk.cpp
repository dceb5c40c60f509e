#include "game/events/EventTwerk.h"

#include <string>

#include "content/SceneFiles.h"
#include "content/events/EventPanels.h"
#include "game/events/ScreenButton.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

// The twerk race is content/ui/EventTwerk.json: the whole screen as the touch surface under
// everything else, a track up and down the screen whose knob drives the hips (it lights up when
// the race begins), a tall bar beside each character's hips that fills from the bottom, and a
// pointing hand with the hint. Its verdicts pop up over the stage from
// content/ui/EventTwerkPopUps.json, beside the panel, so they outlive it: the panel goes with
// the verdict.
namespace {

template <class T>
T* At(SceneObject& root, const std::string& path) {
    Transform* t = root.transform().Find(path);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}

SceneObject* ObjectAt(Transform* parent, const std::string& path) {
    Transform* t = parent ? parent->Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

// The race's controller is added here, after every component of the file, so each frame it
// reads the screen button's movement of that same frame (per-frame calls go in the order
// components were made).
void AddRace(SceneObject& panel) {
    auto* twerk = panel.AddComponent<EventTwerk>();
    twerk->playerRootImage = At<Image>(panel, "playerRootHandle/playerRootImage");
    twerk->playerRootHandle = At<RectTransform>(panel, "playerRootHandle");
    twerk->screenButton = At<ScreenButton>(panel, "screenButton");
    twerk->playerProgressRect = At<RectTransform>(panel, "playerProgressRect");
    twerk->playerProgressFill = At<Image>(panel, "playerProgressRect/playerProgressFill");
    twerk->rivalProgressRect = At<RectTransform>(panel, "rivalProgressRect");
    twerk->rivalProgressFill = At<Image>(panel, "rivalProgressRect/rivalProgressFill");
    twerk->tutorialHand = At<Image>(panel, "thumbFX/tutorialHand");
    // There once the pop-ups are built (and when the reload key rebuilds the panel).
    Transform* canvas = panel.transform().parent();
    twerk->celebrationPopUp = ObjectAt(canvas, "eventTwerkPopUps/celebrationPopUp");
    twerk->failedPopUp = ObjectAt(canvas, "eventTwerkPopUps/failedPopUp");
}
}  // namespace

SceneObject* EventPanels::Twerk(SceneObject& canvas) {
    SceneObject* panel = SceneFiles::Instance("ui/EventTwerk.json", &canvas.transform(), AddRace);
    SceneObject* popUps = SceneFiles::Instance("ui/EventTwerkPopUps.json", &canvas.transform());
    if (panel && popUps)
        if (auto* twerk = panel->GetComponent<EventTwerk>()) {
            twerk->celebrationPopUp = ObjectAt(&popUps->transform(), "celebrationPopUp");
            twerk->failedPopUp = ObjectAt(&popUps->transform(), "failedPopUp");
        }
    return panel;
}
