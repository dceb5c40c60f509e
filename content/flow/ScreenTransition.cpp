#include "content/flow/ScreenTransition.h"

#include <string>

#include "game/flow/ScreenTransition.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr Color kCurtain{0.98f, 0.42f, 0.67f, 1};
constexpr Color kFold{0.86f, 0.3f, 0.55f, 1};
constexpr Color kTrim{1, 0.84f, 0.36f, 1};
// The opening at its full size is wider than any screen the canvas fits (a landscape window's
// canvas is wider than the wipe's size); the curtain's details are drawn at 1 / this across.
constexpr float kOpeningScale = 3.f;

RectTransform* Rect(SceneObject& o, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    auto* rect = o.AddComponent<RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(pivot);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

Image* Paint(SceneObject& o, Color color) {
    auto* image = o.AddComponent<Image>();
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// One half of the stage curtain, hung from the opening's edge on `side` (-1 left, 1 right) and
// reaching far past the screen's edge, so however wide or tall the screen, only the opening
// shows the scene. Its folds and gold trim sit near the leading edge, where they are seen.
void CurtainHalf(SceneObject& opening, float side) {
    constexpr float kWidth = 5000, kHeight = 10000;
    SceneObject* half =
        SceneObject::Create(side < 0 ? "curtainLeft" : "curtainRight", &opening.transform());
    Rect(*half, {side < 0 ? 0.f : 1.f, 0.5f}, {side < 0 ? 1.f : 0.f, 0.5f}, {}, {kWidth, kHeight});
    Paint(*half, kCurtain);
    // The folds: darker bands a hand apart, from the leading edge outwards.
    for (int i = 0; i < 12; ++i) {
        SceneObject* fold = SceneObject::Create("fold" + std::to_string(i), &half->transform());
        const float fromEdge = (70 + 150 * static_cast<float>(i)) / kOpeningScale;
        Rect(*fold, {side < 0 ? 1.f : 0.f, 0.5f}, {0.5f, 0.5f}, {side * fromEdge, 0},
             {44 / kOpeningScale, kHeight});
        Paint(*fold, kFold);
    }
    SceneObject* trim = SceneObject::Create("trim", &half->transform());
    Rect(*trim, {side < 0 ? 1.f : 0.f, 0.5f}, {side < 0 ? 1.f : 0.f, 0.5f}, {},
         {26 / kOpeningScale, kHeight});
    Paint(*trim, kTrim);
}
}  // namespace

Template ScreenTransitionTemplate() {
    return {"screenTransition", [](SceneObject& root) {
                // Above every panel and the advertisement's own canvas, so nothing shows through.
                auto* canvas = root.AddComponent<Canvas>();
                canvas->sortingOrder = 1000;
                canvas->screenMatchMode = Canvas::ScreenMatchMode::Expand;
                // The wipe's image is the opening between the two halves of a pink curtain: at
                // its full size the curtain is drawn back past the screen's edges, at size 0 the
                // halves meet in the middle and hide the whole screen while the scene loads. The
                // opening itself is never drawn.
                SceneObject* img = SceneObject::Create("mainImage", &root.transform());
                img->AddComponent<RectTransform>()->SetSizeDelta(
                    {ScreenTransition::kCoveredSize, ScreenTransition::kCoveredSize});
                auto* image = Paint(*img, {kCurtain.r, kCurtain.g, kCurtain.b, 0});
                SceneObject* opening = SceneObject::Create("opening", &img->transform());
                auto* openingRect = opening->AddComponent<RectTransform>();
                openingRect->SetAnchors({0, 0}, {1, 1});
                openingRect->SetSizeDelta({0, 0});
                opening->transform().SetLocalScale({kOpeningScale, 1, 1});
                CurtainHalf(*opening, -1);
                CurtainHalf(*opening, 1);
                root.AddComponent<ScreenTransition>()->mainImage = image;
            }};
}
