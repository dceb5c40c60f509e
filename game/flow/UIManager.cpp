#include "game/flow/UIManager.h"

#include "game/flow/CameraManager.h"
#include "game/flow/GameManager.h"
#include "game/results/IngameController.h"
#include "game/results/LoseController.h"
#include "game/results/WinBonusController.h"
#include "game/shop/HomeController.h"
#include "game/shop/ShopController.h"
#include "services/Services.h"

namespace {
void Show(SceneObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}
template <class T>
void Show(const Ref<T>& panel, bool shown) {
    if (panel) Show(&panel->gameObject(), shown);
}
void Show(const Ref<SceneObject>& obj, bool shown) {
    Show(obj.get(), shown);
}
}  // namespace

void UIManager::Awake() {
    Instance = this;
    IngameController* hud = ingameMenu.get();
    if (startFromHome) {
        Show(homeMenu, true);
        if (hud) hud->hideUI();
        Show(menuMain, false);
        if (hud) hud->SetGemCounter(true);
    } else {
        Show(homeMenu, false);
        if (!GameManager::autoStartGame) Show(menuMain, true);
        if (hud) hud->SetGemCounter(true);
        Show(winMenu, false);
        Show(loseMenu, false);
    }
    if (doTutorial && tutorialTemplate && homeMenu && homeMenu->gameObject().activeInHierarchy())
        engine().Instantiate(tutorialTemplate);
}

void UIManager::OpenShop() {
    Services::haptics().Pop();
    if (CameraManager* cam = CameraManager::Instance()) cam->SetToShop();
    Show(shopButton, false);
    Show(shopMenu, true);
    Show(levelProgress, false);
}

void UIManager::CloseShop() {
    Services::haptics().Pop();
    if (CameraManager* cam = CameraManager::Instance()) cam->SetExitShop();
    Show(shopMenu, false);
    Show(levelProgress, true);
}
