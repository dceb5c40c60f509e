#include "content/events/EventPanelKit.h"

#include <utility>

#include "content/UiKit.h"
#include "events/PopUpText.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace EventPanelKit {

Image* Picture(SceneObject* parent, const std::string& name, Vector2 at, Vector2 size,
               const std::string& sprite, Color color, bool catchesTaps) {
    auto* image = UiKit::Box(parent, name, at, size)->gameObject().AddComponent<Image>();
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = catchesTaps;
    return image;
}

Text* Caption(SceneObject* parent, const std::string& name, Vector2 at, Vector2 size,
              const std::string& text, int fontSize, Color color) {
    Text* label = UiKit::Label(parent, name, at, size, text, fontSize);
    label->alignment = Text::Alignment::MiddleCenter;
    label->font = "caption";
    label->color = color;
    label->raycastTarget = false;
    return label;
}

SceneObject* PopUp(SceneObject& o, Text* label, std::vector<std::string> texts,
                   AnimationCurve curve, float seconds) {
    o.SetActive(false);
    o.transform().SetLocalScale({0, 0, 0});
    auto* pop = o.AddComponent<PopUpText>();
    pop->popUpText = label;
    pop->popUpStrings = std::move(texts);
    pop->animCurve = std::move(curve);
    pop->curveTimeMax = seconds;
    return &o;
}

}  // namespace EventPanelKit
