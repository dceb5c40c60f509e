/*
 * Overrides fields of the level generator in Awake, before LevelGenerator reads them in Start.
 */
#include "game/flow/LevelVariant.h"

#include <algorithm>

#include "game/flow/LevelGenerator.h"
#include "game/runway/LevelManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

void LevelVariant::Awake() {
    LevelGenerator* generator = levelGenerator.get();
    if (!generator) {
        Log::Warning("LevelVariant on '" + gameObject().name +
                     "' has no level generator to change; the level stays as sized");
        return;
    }
    if (platformAmount >= 0) generator->platformAmount = platformAmount;
    // A bonus level stays a bonus level: no stage, so no event among its gems.
    const LevelManager* manager = LevelManager::Instance();
    const bool bonus = manager && manager->finalLevel;
    if (stageAmount >= 0 && !bonus) generator->stageAmount = stageAmount;
    if (expertLayout) {
        generator->expertLayout = true;
        // Undoes the ban on rivals that the sizing sets for saved levels 0 to 2.
        generator->spawnRivals = true;
    }
    if (gemsOnEveryPlatform) {
        generator->chanceForGemSpawn = 1;
        // Must follow the platform override above: with a limit of 3 and 8 platforms the limit
        // becomes 8, while a higher limit stays.
        generator->maxGemGroupAmount =
            std::max(generator->maxGemGroupAmount, generator->platformAmount);
    }
}
