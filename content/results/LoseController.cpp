#include "content/results/LoseController.h"

#include <string>

#include "content/Palette.h"
#include "content/UiKit.h"
#include "game/results/LoseController.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
using Palette::kCard;
using Palette::kGreen;
using Palette::kInk;
using Palette::kPink;
using Palette::kWhite;
using UiKit::Caption;
using UiKit::Picture;

const Color kTint = Palette::kNight.WithAlpha(0);  // the overlay's alpha is the screen's to animate
const Color kRose = kPink.WithAlpha(0.22f);
const Color kFaint = kWhite.WithAlpha(0);  // the decline caption fades in to two thirds

// Where the pieces sit, from the screen's centre.
constexpr float kCaptionY = 800;
constexpr float kBoxY = 20;
constexpr float kRingY = 60;
constexpr float kDeclineY = -760;

// The failure caption's opening: a springy overshoot that settles on 1.
AnimationCurve Elastic() {
    return AnimationCurve{{0, 0, 0, 4}, {0.5f, 1.18f, 0, 0}, {0.75f, 0.94f, 0, 0}, {1, 1, 0, 0}};
}

// The countdown box's pop-in: up past full size, then back.
AnimationCurve PopIn() {
    return AnimationCurve{{0, 0, 0, 3.2f}, {0.65f, 1.1f, 0, 0}, {1, 1, 0, 0}};
}

}  // namespace

LoseController* BuildLoseScreen(SceneObject& canvas) {
    // The panel takes every tap while it shows, so nothing of the run behind it can be pressed.
    SceneObject* root = UiKit::Panel(&canvas, "loseMenu", true);
    LoseController& lose = *root->AddComponent<LoseController>();
    const Ref<LoseController> screen(&lose);

    // The tint over the runway, behind everything else on the screen.
    SceneObject* tint = UiKit::Panel(root, "overlay");
    auto* overlay = tint->AddComponent<Image>();
    overlay->color = kTint;
    overlay->raycastTarget = false;
    lose.overlay = overlay;

    // The failure caption on its ribbon, opened top to bottom.
    RectTransform* failText = UiKit::Box(root, "FailTextTransform", {0, kCaptionY}, {980, 280});
    SceneObject* ribbon = &failText->gameObject();
    Picture(ribbon, "ribbon", {0, 0}, {980, 250}, "pill", kPink);
    Caption(ribbon, "failCaption", {0, 10}, {940, 230}, "LEVEL FAILED", 130, kWhite);
    lose.FailTextTransform = failText;
    lose.ElasticCurve = Elastic();

    // The second chance: the box with the offer, the countdown and the advertisement button.
    SceneObject* group = UiKit::Panel(root, "rvGroup");
    lose.rvGroup = group->AddComponent<CanvasGroup>();
    RectTransform* box = UiKit::Box(group, "continueBoxRect", {0, kBoxY}, {900, 1100});
    SceneObject* card = &box->gameObject();
    auto* cardImage = card->AddComponent<Image>();
    cardImage->sprite = "roundedLarge";
    cardImage->color = kCard;
    lose.continueBoxRect = box;
    lose.popinCurve = PopIn();

    // The offers, one shown by the runway: the words say what the advertisement buys.
    const struct {
        const char* name;
        Ref<SceneObject> LoseController::*field;
        const char* text;
    } offers[] = {{"bribeText", &LoseController::bribeText, "Bribe the judges?"},
                  {"reviveText", &LoseController::reviveText, "Try again?"}};
    for (const auto& offer : offers) {
        Text* label = Caption(card, offer.name, {0, 420}, {840, 170}, offer.text, 90, kInk);
        label->gameObject().SetActive(false);
        lose.*offer.field = &label->gameObject();
    }

    // The ring: a faint track, the sweep of the current second, and the seconds left in its hole.
    Picture(card, "countdownTrack", {0, kRingY}, {400, 400}, "disc", kRose);
    Image* ring = Picture(card, "countdownCircle", {0, kRingY}, {400, 400}, "disc", kPink);
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillOrigin = Image::Origin360Top;
    ring->fillClockwise = true;
    lose.countdownCircle = ring;
    Picture(card, "countdownHole", {0, kRingY}, {310, 310}, "disc", kCard);
    lose.countdownText = Caption(card, "countdownText", {0, kRingY}, {300, 300}, "8", 200, kPink);

    Button* watch = UiKit::MakeButton(card, "rvButton", {0, -350}, {700, 200}, "", [screen] {
        if (LoseController* l = screen.get()) l->Revive();
    });
    auto* watchImage = watch->gameObject().GetComponent<Image>();
    watchImage->sprite = "pill";
    watchImage->color = kGreen;
    Caption(&watch->gameObject(), "caption", {0, 28}, {660, 110}, "Watch ad", 88, kWhite);
    Caption(&watch->gameObject(), "subCaption", {0, -50}, {660, 70}, "one short video", 44, kWhite,
            "");
    lose.rvButton = watch;

    // The decline link: only its words show, and they are its tap area, so it takes no taps
    // until they have faded in.
    Button* decline =
        UiKit::MakeButton(root, "noThanksButton", {0, kDeclineY}, {560, 150}, "", [screen] {
            if (LoseController* l = screen.get()) l->NoThanks();
        });
    auto* declineImage = decline->gameObject().GetComponent<Image>();
    declineImage->color = Palette::kClear;
    declineImage->raycastTarget = false;
    lose.noThanksText = Caption(&decline->gameObject(), "noThanksText", {0, 0}, {560, 150},
                                "No thanks", 70, kFaint, "");
    lose.noThanksText->raycastTarget = true;
    lose.noThanksButton = decline;

    root->SetActive(false);
    return &lose;
}
