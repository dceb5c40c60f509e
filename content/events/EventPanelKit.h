#pragma once
// The pieces every event panel is drawn from: pictures that only decorate, centred captions in
// the caption font, and pop-ups that show a word for a moment. Each object is named as the field
// that refers to it, as in UiKit.
#include <string>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Math.h"

class SceneObject;
class Image;
class Text;

namespace EventPanelKit {
// A sprite at an anchored position, in canvas units; it lets taps through unless `catchesTaps`.
Image* Picture(SceneObject* parent, const std::string& name, Vector2 at, Vector2 size,
               const std::string& sprite, Color color, bool catchesTaps = false);
// A centred caption in the caption font that lets taps through.
Text* Caption(SceneObject* parent, const std::string& name, Vector2 at, Vector2 size,
              const std::string& text, int fontSize, Color color);
// Makes `o` a pop-up that writes one of `texts` on `label` when shown, grows by `curve` and hides
// itself after `seconds`. It starts hidden (and at no size), so building it wakes nothing.
SceneObject* PopUp(SceneObject& o, Text* label, std::vector<std::string> texts,
                   AnimationCurve curve, float seconds);
}  // namespace EventPanelKit
