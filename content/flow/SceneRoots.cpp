#include "content/flow/SceneRoots.h"

#include <string>
#include <vector>

#include "content/SceneFiles.h"
#include "content/UiKit.h"
#include "content/flow/ScreenTransition.h"
#include "content/results/IngameController.h"
#include "content/results/WinBonusController.h"
#include "content/shop/HomeController.h"
#include "content/shop/ShopController.h"
#include "game/flow/CameraManager.h"
#include "game/flow/CameraRigPoses.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/results/IngameController.h"
#include "game/results/LoseController.h"
#include "game/results/WinBonusController.h"
#include "game/runway/LevelManager.h"
#include "game/shop/HomeController.h"
#include "game/shop/ShopController.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/RenderSettings.h"
#include "platform/ui/Button.h"

namespace {
// The rig's phases, each fired by name through CameraManager: a trigger, the state it leads to,
// how long the camera takes to get there and where it stands (offsets from the player).
struct CameraPhase {
    const char* trigger;
    const char* state;
    float blendSeconds;
    CameraPose pose;
};
const CameraPhase kPhases[] = {
    // Idle: the start menu's view, in front of the model, looking at him (the first phase is the
    // state the rig starts in).
    {nullptr, "Idle", 0, {{0.6f, 2.4f, 5.2f}, {0, 1.2f, 0}, 55}},
    // The run: behind and above, the runway ahead.
    {"Intro", "Intro", 1.2f, {{0, 5.2f, -6.8f}, {0, 0.8f, 5}, 60}},
    // The walk past the finish line: lower and to the side, the model in profile.
    {"Catwalk", "Catwalk", 1.5f, {{3.8f, 2.2f, -1.5f}, {0, 1.2f, 2}, 55}},
    // At the judges, first the verdict: over his shoulder, wide enough for the three of them
    // raising their boards behind their desk four units ahead of him; then, once the boards are
    // up and the judges cheer, round to his front (still short of their desk) for his reaction.
    {"Judges", "Judges", 1.2f, {{1.2f, 2.7f, -6.5f}, {0, 2.2f, 4}, 70}},
    {nullptr, "JudgesPlayer", 1, {{0.8f, 2.2f, 3}, {0, 1.2f, 0}, 50}},
    // The event spot: from behind, both contestants in frame (the rival stands 2.2 units to his
    // right, and the focus follows half his sideways offset).
    {"EventIntro", "EventIntro", 1.2f, {{0.8f, 3.4f, -10}, {0.8f, 1.2f, 1}, 60}},
    // The photoshoot keeps its view: the handles are dragged on the screen where it shows them.
    {"PoseEventIntro", "PoseEventIntro", 1.2f, {{0, 2.2f, -5.5f}, {1, 1.2f, 3}, 50}},
    // The result: from the front, the pair centred and both whole.
    {"EventPerformance", "EventPerformance", 1, {{1.1f, 2.4f, 10.5f}, {1.1f, 1.1f, 3}, 55}},
    // The shop: close on the model, who stands on the left of the screen.
    {"OpenShop", "Shop", 0.6f, {{-0.9f, 1.8f, 3.6f}, {-0.6f, 1.1f, 0}, 50}},
    {"CloseShop", "Idle", 0.6f, {}},
};

std::shared_ptr<AnimatorController> CameraRigController() {
    auto c = AnimatorController::Create("CameraRig");
    for (const CameraPhase& p : kPhases)
        if (p.trigger == nullptr || std::string(p.trigger) == p.state)
            c->AddState(p.state, 1, true);
    c->AddState("Shop", 1, true);
    // The verdict's second shot follows by itself: the boards go up a second after the camera
    // reaches the judges and the judges cheer a second and a half later.
    c->AddTransition("Judges", "JudgesPlayer").ExitTime(3.2f).Duration(1);
    for (const CameraPhase& p : kPhases) {
        if (!p.trigger) continue;
        c->AddParameter(p.trigger, AnimatorControllerParameterType::Trigger);
        c->AddAnyStateTransition(p.state).WhenTrigger(p.trigger).Duration(p.blendSeconds);
    }
    return c;
}
}  // namespace

namespace SceneRoots {

// The scene's own objects (content/scenes/Level.scene.json), built root by root where the scene
// asks for them, so each comes in the place among the scene's objects it always had.
constexpr const char* kSceneFile = "scenes/Level.scene.json";

// The manager the scene's code goes on to use, from what the file built; a file that lost it
// (its problems already logged by file and line) leaves a bare one in its place, so the scene
// still loads and runs on the manager's defaults.
template <class T>
T* Manager(Engine& engine, const std::vector<SceneObject*>& built, const char* name) {
    for (SceneObject* o : built)
        if (o->name == name)
            if (T* found = o->GetComponent<T>()) return found;
    Log::Error(std::string("content/") + kSceneFile + ": no " + name +
               " built from the file; the scene goes on with a bare one");
    return engine.CreateObject(name)->AddComponent<T>();
}

void CameraRig(Engine& engine) {
    auto* manager = Manager<CameraManager>(
        engine, SceneFiles::InstanceScene(engine, kSceneFile, {"CameraManager"}), "CameraManager");
    // The rig's states, their triggers and blends and where the camera stands in each are one
    // table of phases: the controller and the poses are made from it here.
    Animator* anim = manager->anim.get();
    if (anim) {
        anim->SetController(CameraRigController());
        if (auto* poses = anim->gameObject().GetComponent<CameraRigPoses>())
            for (const CameraPhase& p : kPhases)
                if (p.trigger == nullptr || std::string(p.trigger) != "CloseShop")
                    poses->poses[p.state] = p.pose;
    }
    // A bright pastel fill: the runway is a lit show, not a night street.
    RenderSettings::SetAmbientLight({0.38f, 0.35f, 0.42f, 1});
}

void Level(Engine& engine) {
    // The face cam's view and frame under one holder, which the developer menu shows or hides;
    // the level shows and hides the view and the frame themselves during the run.
    Manager<LevelManager>(
        engine, SceneFiles::InstanceScene(engine, kSceneFile, {"LevelManager", "faceCam"}),
        "LevelManager");
}

void SoundAndQuality(Engine& engine) {
    // Each clip is named as its field and sounds as content/art/sound/<name>.ogg, whose length
    // it carries (sounds.txt lists them).
    SceneFiles::InstanceScene(engine, kSceneFile, {"AudioManager", "AdaptQuality"});
}

void Music(SceneObject& holder, const char* clip, float seconds, bool loop) {
    SceneObject* player = Engine::Current().CreateObject("music", &holder.transform());
    auto* source = player->AddComponent<AudioSource>();
    source->clip = AudioClip::Create(clip, seconds);
    source->loop = loop;
    source->playOnAwake = true;
}

void MusicFromFile(SceneObject& holder, const std::string& clip) {
    SceneFiles::Instance("scenes/music/" + clip + ".json", &holder.transform());
}

GameManager* Game(Engine& engine) {
    auto* game = Manager<GameManager>(
        engine, SceneFiles::InstanceScene(engine, kSceneFile, {"GameManager"}), "GameManager");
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
    // The HUD is a file (content/ui/Hud.json).
    ui->ingameMenu = BuildHud(*canvas);
    // The level dots are the HUD's; the manager hides them while the shop is open.
    if (ui->ingameMenu)
        if (Transform* dots = ui->ingameMenu->transform().Find("levelProgress"))
            ui->levelProgress = &dots->gameObject();
    ui->mirror = UiKit::Panel(canvas, "mirror");
    ui->mirror->SetActive(false);
    ui->winMenu = BuildWinScreen(*canvas);
    // The lose screen is a file (content/ui/LoseScreen.json): hidden until the runway shows it.
    if (SceneObject* lose = SceneFiles::Instance("ui/LoseScreen.json", &canvas->transform()))
        ui->loseMenu = lose->GetComponent<LoseController>();
    // Home's screen is a file (content/ui/Home.json, its shop bar content/ui/HomeShop.json); the
    // level scenes carry an empty panel.
    ui->homeMenu = startFromHome ? BuildHomeScreen(*canvas)
                                 : UiKit::Panel(canvas, "homeMenu")->AddComponent<HomeController>();
    // The level scenes' own shop is a file too (content/ui/Shop.json); home has the shop bar of
    // its panel instead, and an empty one here.
    if (startFromHome) {
        SceneObject* shop = UiKit::Panel(canvas, "shopMenu", true);
        shop->SetActive(false);
        ui->shopMenu = shop->AddComponent<ShopController>();
    } else {
        ui->shopMenu = BuildTabbedShop(*canvas);
    }
    return ui;
}

}  // namespace SceneRoots
