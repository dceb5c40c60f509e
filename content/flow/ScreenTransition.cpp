#include "content/flow/ScreenTransition.h"

#include "game/flow/ScreenTransition.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

Template ScreenTransitionTemplate() {
    return {"screenTransition", [](SceneObject& root) {
                // Above every panel and the advertisement's own canvas, so nothing shows through.
                auto* canvas = root.AddComponent<Canvas>();
                canvas->sortingOrder = 1000;
                canvas->screenMatchMode = Canvas::ScreenMatchMode::Expand;
                SceneObject* img = SceneObject::Create("mainImage", &root.transform());
                auto* rect = img->AddComponent<RectTransform>();
                rect->SetSizeDelta({0, 0});
                auto* image = img->AddComponent<Image>();
                image->color = Color{0.98f, 0.42f, 0.67f, 1};
                image->raycastTarget = false;
                root.AddComponent<ScreenTransition>()->mainImage = image;
            }};
}
