#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class Button;
class CanvasGroup;
class EventTween;
class Image;
class RectTransform;
class Text;

// The lose screen: one second chance for a rewarded advertisement under a countdown, or the same
// level again. The runway resets it, shows one of the two offers (the bribe after a lost finish,
// the revive after a lost event) and shows the panel. A granted "Revive" plays the event's ending
// and the run goes on; a granted "Bribe" opens the win screen. Declining, or letting the countdown
// run out, reloads the level, once.
class LoseController : public Component {
  public:
    Ref<Image> overlay;  // only its alpha is animated
    Ref<RectTransform> FailTextTransform;
    AnimationCurve ElasticCurve;  // the failure caption's opening; may overshoot 1
    Ref<CanvasGroup> rvGroup;
    Ref<Button> rvButton;
    AnimationCurve popinCurve;  // the countdown box's pop-in
    Ref<RectTransform> continueBoxRect;
    Ref<Image> countdownCircle;
    Ref<Text> countdownText;
    // The offer after a lost finish and the one after a lost event; the runway shows one.
    Ref<SceneObject> bribeText;
    Ref<SceneObject> reviveText;
    Ref<Text> noThanksText;
    Ref<Button> noThanksButton;
    float timeCount = 9;
    int32_t countDownTime = 9;
    bool isActive = false;  // the countdown runs

    static constexpr const char* kRevivePlacement = "Revive";
    static constexpr const char* kBribePlacement = "Bribe";

    // The starting state; the runway calls it before it shows the panel.
    void ResetUI();
    // Opens the panel (its opening animation runs as it is shown).
    void Show();

    void OnEnable() override;
    void OnDisable() override;
    // The countdown.
    void Update() override;

    // The second-chance button: watch a rewarded advertisement.
    void Revive();
    // The decline button.
    void NoThanks();
    // Ends the screen without a second chance: after a lost finish it reports the level failed
    // (the loss is final now), then reloads the level. Runs once per opening.
    void NoContinue();

    // The placement Revive asks for now: "Revive" while the revive offer shows, else "Bribe".
    std::string Placement() const;
    // An advertisement asked by Revive has not answered yet.
    bool adPending() const { return adPending_; }

  private:
    void SetButtons(bool enable);
    void StopOpening();
    void ReportMissingParts();

    std::vector<std::shared_ptr<EventTween>> opening_;
    bool ended_ = false;      // NoContinue has run since the last ResetUI
    bool adPending_ = false;  // between Revive's request and its answer
    bool reported_ = false;   // missing parts were logged
};
