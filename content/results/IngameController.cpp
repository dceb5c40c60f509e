#include "content/results/IngameController.h"

#include <string>

#include "content/Palette.h"
#include "content/UiKit.h"
#include "game/results/IngameController.h"
#include "game/results/LevelProgress.h"
#include "game/results/ReceiveGem.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
using Palette::kBackdrop;
using Palette::kGem;
using Palette::kPink;
using Palette::kWhite;
const Color kTrack = kWhite.WithAlpha(0.35f);

const Vector2 kTop{0.5f, 1};
const Vector2 kTopRight{1, 1};
const Vector2 kCentre{0.5f, 0.5f};

// Where the second row of the top bar sits, below the level dots.
constexpr float kRowY = -330;
// The gem counter, from the top-right corner, and its gem picture within it.
const Vector2 kCounterPosition{-190, kRowY};
const Vector2 kCounterIconOffset{-95, 0};
// The level dots' bar; its dots sit at 0.1, 0.3 ... 0.9 of its width, where the fills fall.
constexpr float kDotsWidth = 800;
constexpr float kDotSize = 56;

RectTransform* Anchored(SceneObject* parent, const std::string& name, Vector2 anchor,
                        Vector2 position, Vector2 size) {
    RectTransform* rect = UiKit::Box(parent, name, position, size);
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(position);
    return rect;
}

// A picture that only decorates: taps go through it.
Image* Picture(SceneObject* parent, const std::string& name, Vector2 anchor, Vector2 position,
               Vector2 size, Color color) {
    auto* image =
        Anchored(parent, name, anchor, position, size)->gameObject().AddComponent<Image>();
    image->color = color;
    image->raycastTarget = false;
    return image;
}

Image* Fill(SceneObject* parent, const std::string& name, Vector2 anchor, Vector2 position,
            Vector2 size, Color color, float fill) {
    Image* image = Picture(parent, name, anchor, position, size, color);
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Horizontal;
    image->fillOrigin = Image::Left;
    image->SetFillAmount(fill);
    return image;
}

Text* Caption(SceneObject* parent, const std::string& name, Vector2 position, Vector2 size,
              const std::string& text, int fontSize, Color color = kWhite) {
    Text* label = UiKit::Label(parent, name, position, size, text, fontSize);
    label->alignment = Text::Alignment::MiddleCenter;
    label->color = color;
    label->raycastTarget = false;
    UiKit::Outline(label);
    return label;
}
}  // namespace

Template GemIconTemplate() {
    return Template{"gemIcon", [](SceneObject& root) {
                        root.AddComponent<RectTransform>()->SetSizeDelta({80, 80});
                        auto* image = root.AddComponent<Image>();
                        UiKit::Currency(image);
                        image->raycastTarget = false;
                        root.AddComponent<ReceiveGem>();
                    }};
}

LevelProgress* BuildLevelProgress(SceneObject& parent) {
    SceneObject* root =
        &Anchored(&parent, "levelProgress", kTop, {0, -150}, {kDotsWidth + 100, 150})->gameObject();
    auto* progress = root->AddComponent<LevelProgress>();
    Picture(root, "progressTrack", kCentre, {0, -30}, {kDotsWidth, 36}, kTrack);
    progress->progressDots =
        Fill(root, "progressDots", kCentre, {0, -30}, {kDotsWidth, 36}, kPink, 0);
    Ref<Text>* labels[] = {&progress->level1, &progress->level2, &progress->level3,
                           &progress->level4, &progress->level5};
    for (int i = 0; i < 5; ++i) {
        const float x = -kDotsWidth / 2 + kDotsWidth * (0.1f + 0.2f * static_cast<float>(i));
        const std::string n = std::to_string(i + 1);
        Picture(root, "dot" + n, kCentre, {x, -30}, {kDotSize, kDotSize}, kBackdrop);
        *labels[i] = Caption(root, "level" + n, {x, 35}, {160, 70}, n, 48);
    }
    return progress;
}

IngameController* BuildHud(SceneObject& canvas) {
    SceneObject* panel = UiKit::Panel(&canvas, "ingameMenu");
    auto* hud = panel->AddComponent<IngameController>();

    BuildLevelProgress(*panel);

    // The drag meter: a frame, and in front of it the fill. The run shows and hides them apart;
    // the holder around them, laid out like the panel, is the developer menu's switch, which
    // keeps them hidden for the run whatever the run shows.
    SceneObject* meterHolder = UiKit::Panel(panel, "dragMeter");
    Image* frame =
        Picture(meterHolder, "dragMeterBackground", kTop, {-130, kRowY}, {640, 90}, kBackdrop);
    Image* meter = Fill(meterHolder, "dragMeter", kTop, {-130, kRowY}, {610, 60}, kPink, 0);
    frame->gameObject().SetActive(false);
    meter->gameObject().SetActive(false);
    hud->dragMeterBackground = &frame->gameObject();
    hud->dragMeter = meter;

    // The gem counter: its gem picture is where the flying icons land. Its holder, laid out like
    // the panel, is the developer menu's switch, as the drag meter's is.
    SceneObject* counterHolder = UiKit::Panel(panel, "gemCounter");
    Image* counter =
        Picture(counterHolder, "gemCounter", kTopRight, kCounterPosition, {300, 100}, kBackdrop);
    SceneObject* counterObject = &counter->gameObject();
    UiKit::Currency(
        Picture(counterObject, "gemCounterIcon", kCentre, kCounterIconOffset, {70, 70}, kGem));
    hud->gemCounter = counterObject;
    hud->gemCounterText = Caption(counterObject, "gemCounterText", {45, 0}, {190, 90}, "0", 64);

    // The event caption, with the event button's words below it, near the thumb.
    Text* eventText = Caption(panel, "eventText", {0, 450}, {1000, 220}, "", 140, kPink);
    hud->eventText = eventText;
    hud->eventButtonText =
        Caption(&eventText->gameObject(), "eventButtonText", {0, -1250}, {640, 140}, "", 96);
    eventText->gameObject().SetActive(false);

    // The flying icons' layer, over the rest, laid out like the panel so its centre is the
    // screen's; the landing spot is the counter's gem picture in the same space.
    SceneObject* holder = UiKit::Panel(panel, "gemHolder");
    RectTransform* end = Anchored(holder, "gemAnimEndPosition", kTopRight,
                                  kCounterPosition + kCounterIconOffset, {70, 70});
    hud->gemHolder = holder;
    hud->gemAnimEndPosition = &end->gameObject();
    hud->gemIcon = GemIconTemplate();
    return hud;
}
