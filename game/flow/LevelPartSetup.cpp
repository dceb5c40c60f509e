/*
 * Swaps the part's mesh on bonus levels and leaves it alone when anything needed is absent.
 */
#include "game/flow/LevelPartSetup.h"

#include "game/runway/LevelManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

void LevelPartSetup::Start() {
    LevelManager* level = LevelManager::Instance();
    // LevelGenerationController sets finalLevel in Awake, so the flag is ready when Start reads
    // it.
    if (!level || !level->finalLevel) return;
    auto* renderer = gameObject().GetComponent<MeshRenderer>();
    if (!renderer) {
        Log::Warning("LevelPartSetup on '" + gameObject().name + "' has no mesh to darken");
        return;
    }
    if (darkLevelPart.name.empty()) {
        Log::Warning("LevelPartSetup on '" + gameObject().name +
                     "' has no dark mesh set; keeping its own");
        return;
    }
    renderer->SetSharedMesh(darkLevelPart);
}
