/*
 * Settles the panels' starting visibility in Awake, then swaps the shop panel with the level
 * progress while notifying the camera manager. Panels and camera manager are each optional.
 */
#include "game/flow/UIManager.h"

#include "game/flow/CameraManager.h"
#include "game/flow/GameManager.h"
#include "game/results/IngameController.h"
#include "game/results/LoseController.h"
#include "game/results/WinBonusController.h"
#include "game/shop/HomeController.h"
#include "game/shop/ShopController.h"
#include "services/Services.h"

void UIManager::Awake() {
    Instance = this;
    IngameController* hud = ingameMenu.get();
    if (startFromHome) {
        SetShown(homeMenu, true);
        if (hud) hud->hideUI();
        SetShown(menuMain, false);
        // hideUI also hides the gem counter, so this call has to come after it to bring the
        // counter back.
        if (hud) hud->SetGemCounter(true);
    } else {
        SetShown(homeMenu, false);
        if (!GameManager::autoStartGame) SetShown(menuMain, true);
        if (hud) hud->SetGemCounter(true);
        SetShown(winMenu, false);
        SetShown(loseMenu, false);
    }
    // The home menu's visibility was settled above, so a scene that does not start from home
    // spawns no tutorial.
    if (doTutorial && tutorialTemplate && homeMenu && homeMenu->gameObject().activeInHierarchy())
        engine().Instantiate(tutorialTemplate);
}

void UIManager::OpenShop() {
    Services::haptics().Pop();
    if (CameraManager* cam = CameraManager::Instance()) cam->SetToShop();
    SetShown(shopButton, false);
    SetShown(shopMenu, true);
    SetShown(levelProgress, false);
}

void UIManager::CloseShop() {
    Services::haptics().Pop();
    if (CameraManager* cam = CameraManager::Instance()) cam->SetExitShop();
    SetShown(shopMenu, false);
    SetShown(levelProgress, true);
}
