#pragma once
// Small builders for the scenes' user interface: a screen canvas with its event system, panels
// that fill their parent, images, labels and buttons. Each object is named as the field that
// refers to it, so scripts and tools find it by that name.
#include <functional>
#include <string>

#include "platform/core/Math.h"

class SceneObject;
class RectTransform;
class Button;
class Text;

namespace UiKit {
// A root canvas at the reference resolution.
SceneObject* ScreenCanvas(const std::string& name, int sortingOrder = 0);
// The scene's one event system, which turns the pointer into presses and clicks.
SceneObject* Events();
// A panel that fills its parent (a transparent image, so it can catch taps when asked).
SceneObject* Panel(SceneObject* parent, const std::string& name, bool catchesTaps = false);
// A rectangle at an anchored position, in canvas units.
RectTransform* Box(SceneObject* parent, const std::string& name, Vector2 anchoredPosition,
                   Vector2 size);
Button* MakeButton(SceneObject* parent, const std::string& name, Vector2 anchoredPosition,
                   Vector2 size, const std::string& caption, std::function<void()> onClick);
Text* Label(SceneObject* parent, const std::string& name, Vector2 anchoredPosition, Vector2 size,
            const std::string& text, int fontSize);
}  // namespace UiKit
