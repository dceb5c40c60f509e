#include "content/GameScenes.h"

#include "content/flow/LevelScene.h"
#include "content/flow/LevelTemplates.h"
#include "content/shop/HomeScene.h"
#include "game/ads/AdManager.h"
#include "game/boot/Preloader.h"
#include "game/flow/LevelGenerator.h"
#include "game/flow/LevelVariant.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace {
void BuildBoot(Engine& e) {
    e.CreateObject("AdManager")->AddComponent<AdManager>();
    e.CreateObject("Preloader")->AddComponent<Preloader>();
}

// A test level: the level scene with a few of the generator's sizes and rules changed after the
// level has been sized from the saved level number (content/levels.json).
void BuildTestLevel(Engine& e, const LevelTemplates::TestLevel& test) {
    BuildLevelScene(e);
    SceneObject* generator = e.Find("levelGenerator");
    auto* variant = e.CreateObject("LevelVariant")->AddComponent<LevelVariant>();
    variant->levelGenerator = generator ? generator->GetComponent<LevelGenerator>() : nullptr;
    variant->platformAmount = test.platformAmount;
    variant->stageAmount = test.stageAmount;
    variant->expertLayout = test.expertLayout;
    variant->gemsOnEveryPlatform = test.gemsOnEveryPlatform;
}

}  // namespace

namespace GameScenes {
void Register(Engine& engine) {
    engine.RegisterScene(0, "Boot", BuildBoot);
    engine.RegisterScene(1, "Home", BuildHomeScene);
    engine.RegisterScene(2, "Level", [](Engine& e) { BuildLevelScene(e); });
    engine.RegisterScene(3, "Level1", [](Engine& e) { BuildLevelScene(e); });
    // The second level's scene has the broad Musclehead walking it; the others the slim Guy.
    engine.RegisterScene(4, "Level2", [](Engine& e) {
        BuildLevelScene(e, PlayerController::CharacterModel::Musclehead);
    });
    // The test levels come after the game's own scenes; they are loaded by name.
    int index = kFirstTestScene;
    for (const LevelTemplates::TestLevel& test : LevelTemplates::Loaded().testLevels)
        engine.RegisterScene(index++, test.name, [test](Engine& e) { BuildTestLevel(e, test); });
}

void Launch(Engine& engine) {
    Register(engine);
    engine.LoadSceneImmediately(0);
}
}  // namespace GameScenes
