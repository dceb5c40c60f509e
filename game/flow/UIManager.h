#pragma once
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class HomeController;
class WinBonusController;
class LoseController;
class IngameController;
class ShopController;

// Holder of the scene's main user-interface panels: decides which show when the scene starts,
// spawns the tutorial, and opens and closes the shop. Any panel may be missing in a scene.
class UIManager : public Component {
  public:
    // The scene's instance; reads empty once that scene is gone.
    static inline Ref<UIManager> Instance;
    // The tutorial is to run.
    static inline bool doTutorial = false;

    bool startFromHome = false;
    Ref<SceneObject> menuMain;
    Ref<HomeController> homeMenu;
    Ref<WinBonusController> winMenu;
    Ref<LoseController> loseMenu;
    Ref<IngameController> ingameMenu;
    Ref<ShopController> shopMenu;
    Ref<SceneObject> shopButton;
    Ref<SceneObject> mirror;
    Ref<SceneObject> levelProgress;
    Template tutorialTemplate;

    void Awake() override;

    void OpenShop();
    void CloseShop();
};
