/*
 * Builds a level in code and hands the tests pointers to its parts. BuildLevel creates the
 * objects, links the managers to them and returns a Level, which a test changes or reads while
 * FlowTest steps the engine. Results come back through the recorded HUD and player calls, the
 * animator's trigger counts, and the names and pulses kept by the local analytics and haptics
 * services.
 */
#pragma once
// A small level scene for the flow tests: the managers, the panels the flow touches, a camera
// rig whose controller knows the phase triggers, and stand-ins that record what the flow asks of
// the player and the HUD.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/CameraManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/ScreenTransition.h"
#include "game/flow/UIManager.h"
#include "game/results/IngameController.h"
#include "game/results/LoseController.h"
#include "game/results/WinBonusController.h"
#include "game/runway/LevelManager.h"
#include "game/runway/PlayerController.h"
#include "game/shop/HomeController.h"
#include "game/shop/ShopController.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/LocalAnalytics.h"
#include "services/LocalHaptics.h"
#include "services/Services.h"
#include "tests/support/ProcessTest.h"

namespace flowtest {

// The overrides do not call the base, so the panel needs no real HUD parts. Each entry is the call
// spelled out with its argument, which lets Count match it as plain text.
class RecordingHud : public IngameController {
  public:
    std::vector<std::string> calls;
    void SetDragMeter(bool on) override {
        calls.push_back(on ? "SetDragMeter(true)" : "SetDragMeter(false)");
    }
    void SetGemCounter(bool on) override {
        calls.push_back(on ? "SetGemCounter(true)" : "SetGemCounter(false)");
    }
    void UpdateGemCounter() override { calls.push_back("UpdateGemCounter"); }
    void hideUI() override { calls.push_back("hideUI"); }
};

// The override replaces the base animation call, so the player object needs no animator; runs
// tells how often a run was begun.
class RecordingPlayer : public PlayerController {
  public:
    int runs = 0;
    void DoRunningAnimation() override { ++runs; }
};

// The controller makes its parameters from this list, so the spelling must match the triggers the
// flow fires. The vector is built on first use and then shared by reference.
inline const std::vector<std::string>& CameraTriggers() {
    static const std::vector<std::string> names{"Intro",      "Catwalk",        "Judges",
                                                "EventIntro", "PoseEventIntro", "EventPerformance",
                                                "OpenShop",   "CloseShop"};
    return names;
}

// The triggers are parameters without transitions: the rig stays in Idle, and tests look only at
// how often a trigger was fired.
inline std::shared_ptr<AnimatorController> CameraRigController() {
    auto c = AnimatorController::Create("CameraRig");
    c->AddState("Idle", 1, true);
    for (const auto& t : CameraTriggers())
        c->AddParameter(t, AnimatorControllerParameterType::Trigger);
    return c;
}

// The wipe as the content builds it: a root with the transition and a child image.
inline Template WipeTemplate() {
    // The child image is made before the transition, so mainImage can be set as soon as the
    // component is added.
    return {"ScreenTransition", [](SceneObject& root) {
                SceneObject* img = SceneObject::Create("Wipe", &root.transform());
                img->AddComponent<RectTransform>()->SetSizeDelta({2000, 2000});
                auto* image = img->AddComponent<Image>();
                root.AddComponent<ScreenTransition>()->mainImage = image;
            }};
}

// Gives the width alone. Neither the image nor its RectTransform is checked for null, so the wipe
// must be built the way WipeTemplate does it.
inline float WipeSize(const ScreenTransition* t) {
    return t->mainImage->gameObject().GetComponent<RectTransform>()->sizeDelta().x;
}

// What one built level scene holds.
struct Level {
    // Plain pointers to objects made through the engine: a Level frees nothing. After a scene is
    // built again, use the Level from that build and not the old one.
    GameManager* game = nullptr;
    UIManager* ui = nullptr;
    LevelManager* level = nullptr;
    Animator* camera = nullptr;
    RecordingHud* hud = nullptr;
    RecordingPlayer* player = nullptr;
    SceneObject* menuMain = nullptr;
    SceneObject* shop = nullptr;
    SceneObject* faceCam = nullptr;
};

// With withWipe false the GameManager gets no screen transition, which is the case where a scene
// change happens without the wipe.
struct LevelOptions {
    bool startFromHome = false;
    bool withWipe = true;
};

inline Level BuildLevel(Engine& e, LevelOptions opt = {}) {
    Level l;
    // The links between the managers are all made before EndConstruction, so no manager is left
    // half wired when construction ends.
    e.BeginConstruction();
    SceneObject* rig = e.CreateObject("CameraRig");
    l.camera = rig->AddComponent<Animator>(CameraRigController());
    rig->AddComponent<CameraManager>()->anim = l.camera;

    l.level = e.CreateObject("LevelManager")->AddComponent<LevelManager>();
    l.faceCam = e.CreateObject("FaceCam");
    // The face camera and its frame begin hidden so that a test can see the start of the run
    // switch them on.
    l.faceCam->SetActive(false);
    SceneObject* frame = e.CreateObject("FaceCamFrame");
    frame->SetActive(false);
    l.level->faceCamView = l.faceCam;
    l.level->faceCamFrame = frame;

    l.player = e.CreateObject("Player")->AddComponent<RecordingPlayer>();

    SceneObject* canvas = e.CreateObject("Canvas");
    auto panel = [&](const char* name) { return SceneObject::Create(name, &canvas->transform()); };
    l.menuMain = panel("MenuMain");
    l.menuMain->SetActive(false);
    l.shop = panel("Shop");
    // A visible shop keeps a run from starting, so it has to begin hidden.
    l.shop->SetActive(false);
    l.hud = panel("Ingame")->AddComponent<RecordingHud>();
    l.ui = canvas->AddComponent<UIManager>();
    l.ui->startFromHome = opt.startFromHome;
    l.ui->menuMain = l.menuMain;
    l.ui->ingameMenu = l.hud;
    l.ui->shopMenu = l.shop->AddComponent<ShopController>();
    l.ui->homeMenu = panel("Home")->AddComponent<HomeController>();
    l.ui->winMenu = panel("Win")->AddComponent<WinBonusController>();
    l.ui->loseMenu = panel("Lose")->AddComponent<LoseController>();
    l.ui->shopButton = panel("ShopButton");
    l.ui->levelProgress = panel("LevelProgress");

    l.game = e.CreateObject("GameManager")->AddComponent<GameManager>();
    l.game->player = l.player;
    if (opt.withWipe) l.game->screenTransition = WipeTemplate();
    e.EndConstruction();
    return l;
}

inline int Count(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<int>(std::count(v.begin(), v.end(), s));
}

// Fresh process state and a throw-away data folder (the save file and the stored settings).
class FlowTest : public GameProcessTest {
  protected:
    FlowTest() : GameProcessTest("strut-flow-test") {}
    void SetUp() override {
        GameProcessTest::SetUp();
        dir_ = folder_.path();
        // AppEvents and GameEvents read the names from the service itself, so the tests need no
        // analytics file.
        Services::localAnalytics()->SetWriteFile(false);
    }

    void StepSeconds(float seconds, float dt = 1.f / 60) {
        // The tolerance absorbs float drift: 0.1 s at 1/60 is six steps, and a sum that lands a
        // hair under 0.1 would otherwise add a seventh.
        for (float t = 0; t < seconds - 1e-4f; t += dt) engine.Step(dt);
    }
    std::vector<std::string> AppEvents() const { return Services::localAnalytics()->Names("app"); }
    std::vector<std::string> GameEvents() const {
        return Services::localAnalytics()->Names("game");
    }
    const std::vector<std::string>& Pulses() const { return Services::localHaptics()->pulses(); }

    std::string dir_;
    // The test framework makes a new fixture for each test, so each one starts with its own engine
    // and no scene carries over.
    Engine engine;
};

}  // namespace flowtest
