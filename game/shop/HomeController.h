#pragma once
#include <cstdint>
#include <string>

#include "game/shop/ShopUnlocks.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

// The home screen's panel between levels: the start button, the five section buttons with their
// badges, and the home shop opened at a section.
class HomeController : public Component {
  public:
    ~HomeController() override;

    Ref<SceneObject> startButton;
    Ref<SceneObject> startButtonVisual;
    Ref<Button> backButton;
    Ref<Button> hairButton;
    bool doingTutorial = false;
    Ref<Button> makeupButton, topButton, skirtButton, heelButton;
    Ref<SceneObject> hairBadge, makeupBadge, topBadge, skirtBadge, heelBadge;
    Ref<ShopUnlocks> hairUnlocks, makeupUnlocks, topUnlocks, skirtUnlocks, heelUnlocks;
    Ref<SceneObject> shopBar;
    Ref<SceneObject> hairSectionIcon, makeupSectionIcon, topSectionIcon, skirtSectionIcon,
        heelSectionIcon;
    Ref<SceneObject> hairShop, makeupShop, topShop, skirtShop, heelShop;
    Ref<SceneObject> firstWig;
    Ref<ScrollRect> hairScroll;
    Ref<SceneObject> openIcon;
    Ref<SceneObject> openShop;
    // The sound switch and its caption ("SOUND ON" / "SOUND OFF").
    Ref<Button> soundButton;
    Ref<Text> soundText;
    int32_t checkUnlocks = 0;

    void Start() override;
    void Update() override;

    void OpenShop(const std::string& section);
    void CloseShop();
    void TapToStart();
    void ToggleSound();
    // The caption as the switch stands.
    void ShowSound();
    void VisibleStartButton(bool visible);
    void ActivateShopButton(const std::string& button, bool status);
    void keepSelection();
    void BadgeLogic();

    bool shopOpen() const { return shopBar && shopBar->activeInHierarchy(); }
};
