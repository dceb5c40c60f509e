#pragma once
class Engine;

// The game's scenes by build index: 0 boot, 1 home, 2 the level scene from the third level on,
// 3 the first level, 4 the second level.
//
// After them, from build index 5, the designers' test levels of content/levels.json, loaded by
// name: "LevelTest" (the level scene as the saved level makes it), "LongLevel", "QuickJudges",
// "ExpertLevel" and "ExpertLevelGems".
namespace GameScenes {
constexpr int kFirstTestScene = 5;
void Register(Engine& engine);
// Starts a launch: registers the scenes and loads the boot scene.
void Launch(Engine& engine);
}  // namespace GameScenes
