/*
 * Builds the banner as a root object with a canvas, holding an image strip with a text label
 * inside. Create wires up the parts and hands back the component, and Show and Hide then switch
 * the root, taking the strip and label with it.
 */
#include "services/AdBanner.h"

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

AdBanner* AdBanner::Create(Engine& engine, const std::string& adUnitId, BannerPosition position) {
    SceneObject* root = engine.CreateObject("AdBanner");
    engine.DontDestroyOnLoad(root);
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    auto* banner = root->AddComponent<AdBanner>();
    banner->adUnitId = adUnitId;

    // Vertical anchor and pivot share this value, 0 for the bottom and 1 for the top, so the strip
    // lies flush inside its screen edge with a zero offset.
    const float edge = position == BannerPosition::BottomCenter ? 0.f : 1.f;
    SceneObject* strip = engine.CreateObject("Strip", &root->transform());
    auto* rt = strip->AddComponent<RectTransform>();
    rt->SetAnchors({0.5f, edge}, {0.5f, edge});
    rt->SetPivot({0.5f, edge});
    rt->SetSizeDelta({1125, kHeight});
    rt->SetAnchoredPosition({0, 0});
    banner->background_ = strip->AddComponent<Image>();

    SceneObject* text = engine.CreateObject("Label", &strip->transform());
    auto* trt = text->AddComponent<RectTransform>();
    trt->Stretch();
    auto* label = text->AddComponent<Text>();
    label->text = "Advertisement";
    label->fontSize = 48;
    label->color = Color{1, 1, 1, 1};
    label->alignment = Text::Alignment::MiddleCenter;
    // Taps go past the text to the strip's image.
    label->raycastTarget = false;
    banner->label_ = label;

    root->SetActive(false);
    return banner;
}

void AdBanner::Show() {
    gameObject().SetActive(true);
}
void AdBanner::Hide() {
    gameObject().SetActive(false);
}
bool AdBanner::shown() const {
    return gameObject().activeInHierarchy();
}

void AdBanner::SetBackgroundColor(Color c) {
    // Does nothing once the image is gone.
    if (Image* img = background_.get()) img->color = c;
}
