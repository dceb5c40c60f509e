/*
 * Assembles a level scene in code and hangs a start menu on the interface's object; a tap on that
 * menu starts the game.
 */
#include "content/LevelScene.h"

#include "content/SceneRoots.h"
#include "content/UiKit.h"
#include "flow/GameManager.h"
#include "flow/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void BuildLevelScene(Engine& engine) {
    SceneRoots::CameraRig(engine);
    SceneRoots::Level(engine);
    UIManager* ui = SceneRoots::Interface(false);
    SceneObject* canvas = &ui->gameObject();
    // The start menu: the whole screen is its start control, with a prompt.
    SceneObject* menuMain = UiKit::Panel(canvas, "menuMain");
    menuMain->SetActive(false);
    Button* start = UiKit::MakeButton(menuMain, "startControl", {0, 0}, {1125, 2436}, "", [] {
        // Looked up when tapped, since this button is made before SceneRoots::Game runs; without a
        // manager the tap does nothing.
        if (GameManager* game = GameManager::Instance()) game->StartGame();
    });
    start->gameObject().GetComponent<Image>()->color = Color{0, 0, 0, 0};
    // The label lies over the button, so it must not catch the taps meant for it.
    UiKit::Label(menuMain, "prompt", {0, -600}, {900, 160}, "Tap to strut", 96)->raycastTarget = false;
    ui->menuMain = menuMain;
    SceneRoots::Game(engine);
}
