#include "content/GameScenes.h"

#include "content/flow/LevelScene.h"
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

// The designers' test levels: the level scene with a few of the generator's sizes and rules
// changed after the level has been sized from the saved level number.
struct TestLevel {
    const char* name;
    int platformAmount;
    int stageAmount;
    bool expertLayout;
    bool gemsOnEveryPlatform;
};

// A long runway is three times the usual six platforms; the judges' test has no parts at all,
// so the finish follows the start landing; the expert levels lay items out as a hard level.
constexpr TestLevel kTestLevels[] = {
    {"LevelTest", -1, -1, false, false},   {"LongLevel", 18, 1, false, false},
    {"QuickJudges", 0, 0, false, false},   {"ExpertLevel", 6, 1, true, false},
    {"ExpertLevelGems", 6, 1, true, true},
};

void BuildTestLevel(Engine& e, const TestLevel& test) {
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
    for (const TestLevel& test : kTestLevels)
        engine.RegisterScene(index++, test.name, [test](Engine& e) { BuildTestLevel(e, test); });
}

void Launch(Engine& engine) {
    Register(engine);
    engine.LoadSceneImmediately(0);
}
}  // namespace GameScenes
