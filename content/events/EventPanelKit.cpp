/*
 * Prepares the pop-ups and thumb holders that event panels use, on objects or panels the caller
 * supplies.
 */
#include "content/events/EventPanelKit.h"

#include <utility>

#include "content/UiKit.h"
#include "game/events/PopUpText.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"

namespace EventPanelKit {

SceneObject* PopUp(SceneObject& o, Text* label, std::vector<std::string> texts,
                   AnimationCurve curve, float seconds) {
    // Comes before AddComponent, so the component joins an inactive object and its text, curve and
    // time are filled in before it is first shown.
    o.SetActive(false);
    o.transform().SetLocalScale({0, 0, 0});
    auto* pop = o.AddComponent<PopUpText>();
    pop->popUpText = label;
    pop->popUpStrings = std::move(texts);
    pop->animCurve = std::move(curve);
    pop->curveTimeMax = seconds;
    return &o;
}

SceneObject* ThumbFX(SceneObject& panel) {
    SceneObject* holder = UiKit::Panel(&panel, "thumbFX");
    holder->tag = kThumbFXTag;
    return holder;
}

}  // namespace EventPanelKit
