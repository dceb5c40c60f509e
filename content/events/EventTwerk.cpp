#include "game/events/EventTwerk.h"

#include "content/Palette.h"
#include "content/UiKit.h"
#include "content/events/EventPanelKit.h"
#include "content/events/EventPanels.h"
#include "game/events/Pulse.h"
#include "game/events/ScreenButton.h"
#include "game/events/Touchable.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
const Color kPlayerPink = Palette::kPink;
const Color kRivalViolet{0.45f, 0.35f, 1, 1};
const Color kBarBack = Palette::kNight.WithAlpha(0.8f);

// Pictures on the event's panel only decorate: every touch goes to the screen button below.
using Palette::kWhite;
using UiKit::Caption;
using UiKit::Picture;

// A tall bar that floats beside a character's hips and fills from the bottom, with her name on
// top.
void ProgressBar(SceneObject* panel, const std::string& prefix, const std::string& label,
                 Color color, Ref<RectTransform>& rect, Ref<Image>& fill) {
    Image* back = Picture(panel, prefix + "Rect", {0, 0}, {90, 460}, "pill", kBarBack);
    RectTransform* bar = back->gameObject().GetComponent<RectTransform>();
    Image* filled = Picture(&bar->gameObject(), prefix + "Fill", {0, 0}, {70, 440}, "pill", color);
    filled->type = Image::Type::Filled;
    filled->fillMethod = Image::FillMethod::Vertical;
    filled->fillOrigin = Image::Bottom;
    filled->SetFillAmount(0);
    Caption(&bar->gameObject(), prefix + "Label", {0, 290}, {260, 90}, label, 60, color);
    rect = bar;
    fill = filled;
}

// A pointing hand: palm, a raised finger and a folded thumb, with the hint under it; it breathes
// while it shows.
Image* HintHand(SceneObject* panel) {
    Image* palm = Picture(panel, "tutorialHand", {-40, -480}, {150, 170}, "rounded", kWhite);
    SceneObject* hand = &palm->gameObject();
    Picture(hand, "finger", {-18, 150}, {56, 190}, "pill", kWhite);
    Image* thumb = Picture(hand, "thumb", {78, 10}, {50, 120}, "pill", kWhite);
    thumb->transform().SetLocalRotation(Quaternion::Euler(0, 0, 35));
    Picture(hand, "fingertip", {-18, 220}, {40, 40}, "disc", Color{1, 0.85f, 0.9f, 1});
    Caption(hand, "hint", {40, -190}, {900, 120}, "Drag up and down!", 80, kWhite);
    auto* pulse = hand->AddComponent<Pulse>();
    pulse->type = Pulse::PulseType::Center;
    pulse->pulseStrength = 0.08f;
    return palm;
}

AnimationCurve PopCurve() {
    AnimationCurve c;
    c.AddKey(0, 0);
    c.AddKey(0.2f, 1.3f);
    c.AddKey(0.35f, 1);
    c.AddKey(2, 1);
    return c;
}

// The race's own word after the verdict: it pops up over the stage and hides itself.
SceneObject* VerdictPopUp(SceneObject* parent, const std::string& name, const std::string& text,
                          Color color) {
    Text* label = Caption(parent, name, {0, 520}, {1000, 220}, text, 130, color);
    return EventPanelKit::PopUp(label->gameObject(), label, {text}, PopCurve(), 2);
}
}  // namespace

SceneObject* EventPanels::Twerk(SceneObject& canvas) {
    SceneObject* panel = UiKit::Panel(&canvas, "eventTwerk");
    // Hidden before the race is added: it starts when the level manager shows it.
    panel->SetActive(false);

    // The whole screen is the touch surface, under everything else of the panel.
    RectTransform* touch = UiKit::Box(panel, "screenButton", {0, 0}, {1125, 2436});
    touch->Stretch();
    touch->gameObject().AddComponent<Touchable>();
    auto* screenButton = touch->gameObject().AddComponent<ScreenButton>();

    // The way the finger drives the hips: a track up and down the screen with a knob that
    // lights up when the race begins, under the hint hand.
    Image* track =
        Picture(panel, "playerRootHandle", {-70, -330}, {34, 620}, "pill", kWhite.WithAlpha(0.35f));
    RectTransform* handle = track->gameObject().GetComponent<RectTransform>();
    Image* rootImage = Picture(&handle->gameObject(), "playerRootImage", {0, 0}, {90, 90}, "disc",
                               kWhite.WithAlpha(0));

    Ref<RectTransform> playerRect, rivalRect;
    Ref<Image> playerFill, rivalFill;
    ProgressBar(panel, "playerProgress", "YOU", kPlayerPink, playerRect, playerFill);
    ProgressBar(panel, "rivalProgress", "RIVAL", kRivalViolet, rivalRect, rivalFill);
    Image* hand = HintHand(EventPanelKit::ThumbFX(*panel));

    // The verdict's pop-ups outlive the panel, which goes with the verdict.
    SceneObject* popUps = UiKit::Panel(&canvas, "eventTwerkPopUps");
    SceneObject* celebration =
        VerdictPopUp(popUps, "celebrationPopUp", "Twerk queen!", Palette::kGold);
    SceneObject* failed =
        VerdictPopUp(popUps, "failedPopUp", "Out-twerked!", Color{0.6f, 0.65f, 0.85f, 1});

    // Added last, so it reads the screen button's movement of the same frame.
    auto* twerk = panel->AddComponent<EventTwerk>();
    twerk->playerRootImage = rootImage;
    twerk->playerRootHandle = handle;
    twerk->screenButton = screenButton;
    twerk->playerProgressRect = playerRect;
    twerk->playerProgressFill = playerFill;
    twerk->rivalProgressRect = rivalRect;
    twerk->rivalProgressFill = rivalFill;
    twerk->tutorialHand = hand;
    twerk->celebrationPopUp = celebration;
    twerk->failedPopUp = failed;
    return panel;
}
