#pragma once
#include <memory>

#include "game/tween/EventTween.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class HomeController;

// Walks a first-time player through buying a first piece on the home screen: a pointing hand
// and a highlighter show in turn the hair button, the first wig, the back button and the start
// button. Spawned by the UI manager from its tutorial template.
class TutorialManager : public Component {
  public:
    ~TutorialManager() override;

    enum class Type { None = 0, OpenShop = 1, Buy = 2, CloseShop = 3, Play = 4 };

    Type currentStage = Type::OpenShop;
    Ref<RectTransform> highlighter;
    Ref<CanvasGroup> highlighterCanvasGroup;
    Ref<CanvasGroup> tutorialCanvas;
    Ref<Image> hand;
    Ref<Text> textMesh;
    std::shared_ptr<EventTween> handTween, handScaleTween;
    float highlighterSize = 20;
    Vector3 tapOffset{80, -100, 0};

    // What the first wig costs while the tutorial runs.
    static constexpr int kFirstWigGems = 200;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void FinishTutorial();
    // Restarts the hand's loop on a point of the hand's parent (its local units); mirrored turns
    // the hand to point from the other side.
    void TapLocation(Vector3 position, bool mirrored);
    void doTap();
    void doSquish();
    void handBack();
    void WaitForShopToOpen();
    void WaitForUnlock();
    void WaitForShopToClose();

    // Where a control's centre lies in the hand's parent (its local units); origin when either
    // is missing.
    Vector3 PointOf(const SceneObject* control) const;

  private:
    HomeController* home() const;
    void PlaceHighlighter(Vector3 at, float side);
    // Holds or lifts the shop's advertisement unlocks while the first wig is to be bought.
    void BlockAdUnlocks(bool block);
    bool StillCurrent(const EventTween* tween) const { return handTween.get() == tween; }

    Vector3 target_{}, rest_{};
    float mirror_ = 1;
    bool done_ = false;         // left at once: the player has done it before
    bool blockingAds_ = false;  // this tutorial set the shop's isShowingAd
    std::shared_ptr<EventTween> fadeTween_;
};
