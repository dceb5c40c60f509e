#include "content/GameScenes.h"

#include "ads/AdManager.h"
#include "boot/Preloader.h"
#include "content/HomeScene.h"
#include "content/LevelScene.h"
#include "platform/core/Engine.h"

namespace {
void BuildBoot(Engine& e) {
    e.CreateObject("AdManager")->AddComponent<AdManager>();
    e.CreateObject("Preloader")->AddComponent<Preloader>();
}

}  // namespace

namespace GameScenes {
void Register(Engine& engine) {
    engine.RegisterScene(0, "Boot", BuildBoot);
    engine.RegisterScene(1, "Home", BuildHomeScene);
    engine.RegisterScene(2, "Level", BuildLevelScene);
    engine.RegisterScene(3, "Level1", BuildLevelScene);
    engine.RegisterScene(4, "Level2", BuildLevelScene);
}

void Launch(Engine& engine) {
    Register(engine);
    engine.LoadSceneImmediately(0);
}
}  // namespace GameScenes
