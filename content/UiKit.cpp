#include "content/UiKit.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace UiKit {

SceneObject* ScreenCanvas(const std::string& name, int sortingOrder) {
    SceneObject* canvas = SceneObject::Create(name);
    canvas->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return canvas;
}

SceneObject* Events() {
    SceneObject* obj = SceneObject::Create("EventSystem");
    obj->AddComponent<EventSystem>();
    return obj;
}

SceneObject* Panel(SceneObject* parent, const std::string& name, bool catchesTaps) {
    SceneObject* panel = SceneObject::Create(name, &parent->transform());
    panel->AddComponent<RectTransform>()->Stretch();
    if (catchesTaps) {
        auto* image = panel->AddComponent<Image>();
        image->color = Color{0, 0, 0, 0};
    }
    return panel;
}

RectTransform* Box(SceneObject* parent, const std::string& name, Vector2 anchoredPosition,
                   Vector2 size) {
    SceneObject* obj = SceneObject::Create(name, &parent->transform());
    auto* rect = obj->AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(anchoredPosition);
    return rect;
}

Button* MakeButton(SceneObject* parent, const std::string& name, Vector2 anchoredPosition,
                   Vector2 size, const std::string& caption, std::function<void()> onClick) {
    RectTransform* rect = Box(parent, name, anchoredPosition, size);
    SceneObject& obj = rect->gameObject();
    obj.AddComponent<Image>()->color = Color{1, 0.36f, 0.62f, 1};
    auto* button = obj.AddComponent<Button>();
    if (onClick) button->onClick.AddListener(std::move(onClick));
    if (!caption.empty()) {
        Text* label = Label(&obj, "caption", {0, 0}, size, caption, 64);
        label->alignment = Text::Alignment::MiddleCenter;
        label->raycastTarget = false;
    }
    return button;
}

Text* Label(SceneObject* parent, const std::string& name, Vector2 anchoredPosition, Vector2 size,
            const std::string& text, int fontSize) {
    RectTransform* rect = Box(parent, name, anchoredPosition, size);
    auto* label = rect->gameObject().AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    return label;
}

}  // namespace UiKit
