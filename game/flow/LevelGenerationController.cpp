/*
 * Turns the saved level number into generator settings, the bonus flag and a sky. It works in
 * Awake because LevelGenerator lays the runway in Start, and LevelGenerator, LevelVariant and
 * LevelPartSetup read finalLevel from LevelManager.
 */
#include "game/flow/LevelGenerationController.h"

#include <cstdint>

#include "game/cheats/CheatMenu.h"
#include "game/flow/LevelGenerator.h"
#include "game/runway/LevelManager.h"
#include "game/state/GameData.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/RenderSettings.h"

void LevelGenerationController::Awake() {
    const int32_t level = GameData::level;
    // Every fifth level, counting from zero: saved levels 4, 9, 14.
    const bool finalLevel = level > 0 && level % 5 == 4;
    if (LevelGenerator* generator = levelGenerator.get()) {
        generator->platformAmount = level == 0 ? 3 : level == 1 ? 5 : 6;
        generator->stageAmount = 1;
        if (level <= 2) generator->spawnRivals = false;
        // Runs after the general sizing to replace it: level 4 is first given six platforms, then
        // five.
        if (finalLevel) {
            generator->platformAmount = 5;
            generator->maxGemGroupAmount = 4;
            generator->stageAmount = 0;
        }
    } else {
        Log::Warning("LevelGenerationController on '" + gameObject().name +
                     "' has no level generator to size");
    }
    if (LevelManager* manager = LevelManager::Instance()) manager->finalLevel = finalLevel;

    if (!CheatMenu::overwriteTheme && !finalLevel && !skyBoxes.empty()) {
        // A saved level below zero is bad data; it still gets a theme, counted from the end.
        const int64_t count = static_cast<int64_t>(skyBoxes.size());
        // With four skies, level 27 gives 5 and so theme 1; level -7 gives -1 and so theme 3.
        const int64_t theme = ((static_cast<int64_t>(level) / 5) % count + count) % count;
        RenderSettings::SetSkybox(skyBoxes[static_cast<size_t>(theme)]);
        return;
    }
    if (finalLevel) RenderSettings::SetSkybox(finalLevelSkybox);
}
