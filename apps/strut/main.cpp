// The game. There is no window yet: this runs a launch headless (boot, save file, remote
// configuration, the first scene) and says what happened, so the start command already
// exercises the real build.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/GameScenes.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/core/Time.h"
#include "state/ABTestManager.h"
#include "state/GameData.h"

int main(int argc, char** argv) {
    float seconds = argc > 1 ? static_cast<float>(std::atof(argv[1])) : 3.f;
    HeadlessRunner runner;
    GameScenes::Launch(runner.engine());
    runner.RunUntil([&] { return runner.engine().activeScene().buildIndex != 0; }, 10.f);
    runner.Run(seconds);
    const SceneInfo scene = runner.engine().activeScene();
    std::printf(
        "Strut: no window yet; ran a launch headless for %.1f s (%ld frames).\n"
        "  save file: %s\n  level %d, gems %d\n  first scene: %d \"%s\"\n"
        "  flags: hardLevel=%d simplerItems=%d interstitialActive=%d interstitialStart=%d "
        "bannerActive=%d bannerStart=%d\n",
        static_cast<double>(Time::unscaledTime()), Time::frameCount(),
        GameData::saveFilePath.c_str(), GameData::level, GameData::gems, scene.buildIndex,
        scene.name.c_str(), ABTestManager::hardLevel, ABTestManager::simplerItems,
        ABTestManager::interstitialActive, ABTestManager::interstitialStart,
        ABTestManager::bannerActive, ABTestManager::bannerStart);
    return 0;
}
