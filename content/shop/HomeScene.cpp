#include "content/shop/HomeScene.h"

#include <string>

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
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshRenderer.h"

namespace {
constexpr Color kWall{0.93f, 0.72f, 0.82f, 1};
constexpr Color kWallPanel{0.97f, 0.8f, 0.88f, 1};
constexpr Color kSkirting{0.7f, 0.42f, 0.56f, 1};
constexpr Color kBoards{0.62f, 0.42f, 0.36f, 1};
constexpr Color kRug{0.98f, 0.45f, 0.66f, 1};
constexpr Color kBulb{1, 0.94f, 0.75f, 1};

SceneObject* Piece(SceneObject& parent, const std::string& name, const char* mesh, Vector3 at,
                   Vector3 size, Color color, bool glow = false) {
    SceneObject* o = SceneObject::Create(name, &parent.transform());
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalScale(size);
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetSharedMesh(mesh);
    r->material = Material(name, color);
    if (glow) r->material.shader = "Unlit";
    // Only the model casts a blob on the floor.
    r->castShadows = false;
    return o;
}

// The dressing room the home camera sees behind the model: a panelled wall, a mirror ringed with
// bulbs on his left, a rail of the show's dresses on his right, the boards and a round rug under
// him. The sizes keep set.txt's proportions.
void BuildDressingRoom(Engine& engine) {
    SceneObject* room = engine.CreateObject("dressingRoom");
    Piece(*room, "floorBoards", "Box", {0, -0.05f, -1}, {12, 0.1f, 10}, kBoards);
    Piece(*room, "wall", "Box", {0, 2.5f, -2.3f}, {12, 5, 0.2f}, kWall);
    for (int i = 0; i < 5; ++i)
        Piece(*room, "wallPanel" + std::to_string(i), "Box",
              {-2.4f + 1.2f * static_cast<float>(i), 1.9f, -2.18f}, {1, 2.6f, 0.04f}, kWallPanel);
    Piece(*room, "skirting", "Box", {0, 0.1f, -2.17f}, {12, 0.2f, 0.06f}, kSkirting);
    Piece(*room, "rug", "Rug", {0, 0.012f, 0.1f}, {2.6f, 0.02f, 2.6f}, kRug);

    // The mirror, at set.txt's 1.3 by 1.6, hung on the wall with bulbs along its top and sides.
    constexpr float kMirror = 0.75f;
    const Vector3 mirrorAt{-0.8f, 1.45f, -2.1f};
    const Vector3 mirrorSize = Vector3{1.3f, 1.6f, 0.095f} * kMirror;
    Piece(*room, "mirror", "DressingMirror", mirrorAt, mirrorSize, {1, 1, 1, 1});
    int bulb = 0;
    auto addBulb = [&](Vector3 at) {
        Piece(*room, "mirrorBulb" + std::to_string(bulb), "Sphere", at, {0.13f, 0.13f, 0.13f},
              kBulb, true);
        ++bulb;
    };
    const float halfW = mirrorSize.x / 2 + 0.08f, halfH = mirrorSize.y / 2 + 0.08f;
    for (int i = 0; i < 5; ++i)
        addBulb(mirrorAt + Vector3{halfW * (-0.8f + 0.4f * static_cast<float>(i)), halfH, 0.08f});
    for (float side : {-1.f, 1.f})
        for (int i = 0; i < 4; ++i)
            addBulb(mirrorAt +
                    Vector3{side * halfW, halfH * (0.6f - 0.45f * static_cast<float>(i)), 0.08f});
    // A dressing table under the mirror.
    Piece(*room, "dressingTable", "Box", {-0.8f, 0.72f, -1.95f}, {1.2f, 0.06f, 0.45f}, kSkirting);
    Piece(*room, "tableFront", "Box", {-0.8f, 0.36f, -1.95f}, {1.1f, 0.66f, 0.4f}, kWallPanel);

    // The rail of dresses, at set.txt's 1.88 by 1.625 by 0.6, turned a little towards the
    // camera.
    constexpr float kRail = 0.85f;
    SceneObject* rail = Piece(*room, "clothesRail", "ClothesRail", {1, 1.625f * kRail / 2, -1.5f},
                              Vector3{1.88f, 1.625f, 0.6f} * kRail, {1, 1, 1, 1});
    rail->transform().SetLocalRotation(Quaternion::Euler(0, -18, 0));
}
}  // namespace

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
    if (home) BuildHomeScreen(*home, home->gameObject());
    ui->tutorialTemplate = TutorialTemplate();
    SceneRoots::Game(engine);
    // The home screen's music, the shop's too (the shop opens over the home screen); made after
    // the game manager, so it starts at the volume the manager sets.
    if (home) SceneRoots::Music(home->gameObject(), "musicHome", 40.f, true);
    // The model in the player's chosen pieces, where the home camera looks.
    BuildDressupModel(nullptr);
    BuildDressingRoom(engine);
    BuildCheatMenu(engine, ui->gameObject());
}
