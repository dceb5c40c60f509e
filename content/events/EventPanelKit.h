#pragma once
// What the event panels add to UiKit's pieces: pop-ups that show a word for a moment.
#include <string>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Math.h"

class SceneObject;
class Text;

namespace EventPanelKit {
// Makes `o` a pop-up that writes one of `texts` on `label` when shown, grows by `curve` and hides
// itself after `seconds`. It starts hidden (and at no size), so building it wakes nothing.
SceneObject* PopUp(SceneObject& o, Text* label, std::vector<std::string> texts,
                   AnimationCurve curve, float seconds);
}  // namespace EventPanelKit
