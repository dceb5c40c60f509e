/*
 * Builds the HUD and the level-dots bar from their layout files under a given parent and hands
 * back the controlling component, or null when no object came out.
 */
#include "content/results/IngameController.h"

#include "content/SceneFiles.h"
#include "game/results/IngameController.h"
#include "game/results/LevelProgress.h"
#include "platform/core/SceneObject.h"

LevelProgress* BuildLevelProgress(SceneObject& parent) {
    SceneObject* root =
        SceneFiles::Instance("ui/templates/LevelProgress.json", &parent.transform());
    return root ? root->GetComponent<LevelProgress>() : nullptr;
}

IngameController* BuildHud(SceneObject& canvas) {
    // The layout is content/ui/Hud.json, its flying icon content/ui/templates/GemIcon.json.
    SceneObject* panel = SceneFiles::Instance("ui/Hud.json", &canvas.transform());
    // The component is looked up on the panel itself, so the file must carry it on its root.
    return panel ? panel->GetComponent<IngameController>() : nullptr;
}
