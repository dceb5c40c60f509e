/*
 * Builds the objects a scene starts from: the camera rig, the level and game managers, and the
 * canvas with its HUD and menus. Each function creates its objects and writes the pointers
 * straight into the manager's fields, so the links are in place when it returns. The functions do
 * not call one another, and Interface makes the event system along with the canvas.
 */
#include "content/SceneRoots.h"

#include "content/HudContent.h"
#include "content/UiKit.h"
#include "content/Wipe.h"
#include "flow/CameraManager.h"
#include "flow/GameManager.h"
#include "flow/UIManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "results/IngameController.h"
#include "results/LoseController.h"
#include "results/WinBonusController.h"
#include "runway/LevelManager.h"
#include "shop/HomeController.h"
#include "shop/ShopController.h"

namespace {
// The rig's phases, each fired by name through CameraManager.
std::shared_ptr<AnimatorController> CameraRigController() {
    // Phase and trigger are joined by spelling alone, so a renamed phase must change here too.
    static const char* kTriggers[] = {"Intro",      "Catwalk",        "Judges",
                                      "EventIntro", "PoseEventIntro", "EventPerformance",
                                      "OpenShop",   "CloseShop"};
    auto c = AnimatorController::Create("CameraRig");
    c->AddState("Idle", 1, true);
    for (const char* t : kTriggers) c->AddParameter(t, AnimatorControllerParameterType::Trigger);
    return c;
}
}  // namespace

namespace SceneRoots {

void CameraRig(Engine& engine) {
    SceneObject* manager = engine.CreateObject("CameraManager");
    SceneObject* rig = engine.CreateObject("anim", &manager->transform());
    // The right side of an assignment is evaluated first, so the Animator exists before the
    // CameraManager is added.
    manager->AddComponent<CameraManager>()->anim =
        rig->AddComponent<Animator>(CameraRigController());
}

void Level(Engine& engine) {
    auto* level = engine.CreateObject("LevelManager")->AddComponent<LevelManager>();
    SceneObject* view = engine.CreateObject("faceCamView");
    view->SetActive(false);
    SceneObject* frame = engine.CreateObject("faceCamFrame");
    frame->SetActive(false);
    level->faceCamView = view;
    level->faceCamFrame = frame;
}

GameManager* Game(Engine& engine) {
    auto* game = engine.CreateObject("GameManager")->AddComponent<GameManager>();
    game->screenTransition = ScreenTransitionTemplate();
    return game;
}

UIManager* Interface(bool startFromHome) {
    UiKit::Events();
    SceneObject* canvas = UiKit::ScreenCanvas("Canvas");
    // Panels hide themselves when the scene starts as the manager decides; built shown so that
    // their components wake with the scene.
    auto* ui = canvas->AddComponent<UIManager>();
    ui->startFromHome = startFromHome;
    // The HUD has to exist before the lookup below, which searches its children by name; if there
    // is no such child, levelProgress stays unset.
    ui->ingameMenu = BuildHud(*canvas);
    // The level dots are the HUD's; the manager hides them while the shop is open.
    if (Transform* dots = ui->ingameMenu->transform().Find("levelProgress"))
        ui->levelProgress = &dots->gameObject();
    ui->mirror = UiKit::Panel(canvas, "mirror");
    ui->mirror->SetActive(false);
    // Passing true gives a menu a clear image that stops taps on its empty areas from reaching
    // what lies behind.
    ui->winMenu = UiKit::Panel(canvas, "winMenu", true)->AddComponent<WinBonusController>();
    ui->loseMenu = UiKit::Panel(canvas, "loseMenu", true)->AddComponent<LoseController>();
    ui->homeMenu = UiKit::Panel(canvas, "homeMenu")->AddComponent<HomeController>();
    SceneObject* shop = UiKit::Panel(canvas, "shopMenu", true);
    // Unlike the win, lose and home menus, the shop is already inactive when its controller is
    // added.
    shop->SetActive(false);
    ui->shopMenu = shop->AddComponent<ShopController>();
    return ui;
}

}  // namespace SceneRoots
