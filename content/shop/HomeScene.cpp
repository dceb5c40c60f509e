#include "content/shop/HomeScene.h"

#include "content/SceneFiles.h"
#include "content/cheats/CheatMenu.h"
#include "content/flow/SceneRoots.h"
#include "content/runway/ApparelCatalogue.h"
#include "content/runway/Dressup.h"
#include "content/shop/HomeController.h"
#include "game/flow/CameraManager.h"
#include "game/flow/CameraRigPoses.h"
#include "game/flow/UIManager.h"
#include "game/shop/HomeController.h"
#include "game/shop/HomeManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/Camera.h"

void BuildHomeScene(Engine& engine) {
    AddApparelManager(*engine.CreateObject("Catalogue"));
    SceneRoots::CameraRig(engine);
    // Home has a camera of its own, which the home manager moves up and down the model; the
    // rig's camera stays off here.
    if (SceneObject* rig = engine.Find("anim")) {
        rig->tag = "Untagged";
        if (auto* poses = rig->GetComponent<CameraRigPoses>()) poses->SetEnabled(false);
        if (auto* camera = rig->GetComponent<Camera>()) camera->SetEnabled(false);
    }
    SceneObject* manager = engine.CreateObject("HomeManager");
    SceneObject* camObject = engine.CreateObject("cam", &manager->transform());
    camObject->tag = "MainCamera";
    // In front of the model, at his waist, looking at him; a section lifts or lowers it.
    camObject->transform().SetPosition({0, 1.15f, 4.4f});
    camObject->transform().SetRotation(Quaternion::Euler(6, 180, 0));
    auto* camera = camObject->AddComponent<Camera>();
    camera->fieldOfView = 42;
    camera->nearClipPlane = 0.3f;
    camera->farClipPlane = 60;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color{0.99f, 0.84f, 0.91f, 1};
    manager->AddComponent<HomeManager>()->cam = camera;

    SceneRoots::SoundAndQuality(engine);
    UIManager* ui = SceneRoots::Interface(true);
    HomeController* home = ui->homeMenu.get();
    ui->tutorialTemplate = TutorialTemplate();
    SceneRoots::Game(engine);
    // The home screen's music, the shop's too (the shop opens over the home screen); made after
    // the game manager, so it starts at the volume the manager sets.
    if (home) SceneRoots::Music(home->gameObject(), "musicHome", 40.f, true);
    // The model in the player's chosen pieces, where the home camera looks.
    BuildDressupModel(nullptr);
    // The dressing room the home camera sees behind him: plain objects,
    // content/scenes/Home.scene.json.
    SceneFiles::Instance("scenes/Home.scene.json", nullptr);
    BuildCheatMenu(engine, ui->gameObject());
}
