#include "content/GameScenes.h"

#include "ads/AdManager.h"
#include "boot/Preloader.h"
#include "platform/core/Engine.h"

namespace {
void BuildBoot(Engine& e) {
    e.CreateObject("AdManager")->AddComponent<AdManager>();
    e.CreateObject("Preloader")->AddComponent<Preloader>();
}

// Placeholders until the scenes get their content: a named root so tools can see which loaded.
void BuildPlaceholder(Engine& e, const char* root) { e.CreateObject(root); }
}  // namespace

namespace GameScenes {
void Register(Engine& engine) {
    engine.RegisterScene(0, "Boot", BuildBoot);
    engine.RegisterScene(1, "Home", [](Engine& e) { BuildPlaceholder(e, "HomeRoot"); });
    engine.RegisterScene(2, "Level", [](Engine& e) { BuildPlaceholder(e, "LevelRoot"); });
    engine.RegisterScene(3, "Level1", [](Engine& e) { BuildPlaceholder(e, "Level1Root"); });
    engine.RegisterScene(4, "Level2", [](Engine& e) { BuildPlaceholder(e, "Level2Root"); });
}

void Launch(Engine& engine) {
    Register(engine);
    engine.LoadSceneImmediately(0);
}
}  // namespace GameScenes
