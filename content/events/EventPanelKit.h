#pragma once
// What the event panels add to UiKit's pieces: pop-ups that show a word for a moment, and the
// holder of a pointing hand.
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

// The tag of the thumb effects: the pointing hands that show the thumb what to do.
inline constexpr const char* kThumbFXTag = "ThumbFX";
// A holder named "thumbFX" for a panel's pointing hand, laid out like the panel and tagged
// kThumbFXTag. The event shows and hides the hand inside it; the developer menu's thumb effects
// switch shows or hides the holder, which keeps the hand hidden whatever the event does.
SceneObject* ThumbFX(SceneObject& panel);
}  // namespace EventPanelKit
