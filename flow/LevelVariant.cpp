/*
 * Overwrites settings of a level generator on Awake, so the generator must not have used them
 * before then. A negative amount keeps the generator's own value, and the two flags only switch
 * things on.
 */
#include "flow/LevelVariant.h"

#include <algorithm>

#include "flow/LevelGenerator.h"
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
    if (stageAmount >= 0) generator->stageAmount = stageAmount;
    if (expertLayout) {
        generator->expertLayout = true;
        generator->spawnRivals = true;
    }
    if (gemsOnEveryPlatform) {
        generator->chanceForGemSpawn = 1;
        // Uses the platform amount already changed above: a limit of 3 with 8 platforms becomes 8.
        generator->maxGemGroupAmount =
            std::max(generator->maxGemGroupAmount, generator->platformAmount);
    }
}
