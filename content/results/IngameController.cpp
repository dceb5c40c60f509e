#include "content/results/IngameController.h"

#include "content/SceneFiles.h"
#include "content/UiKit.h"
#include "game/results/IngameController.h"
#include "game/results/LevelProgress.h"
#include "game/results/ReceiveGem.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

Template GemIconTemplate() {
    return Template{"gemIcon", [](SceneObject& root) {
                        root.AddComponent<RectTransform>()->SetSizeDelta({80, 80});
                        auto* image = root.AddComponent<Image>();
                        UiKit::Currency(image);
                        image->raycastTarget = false;
                        root.AddComponent<ReceiveGem>();
                    }};
}

LevelProgress* BuildLevelProgress(SceneObject& parent) {
    SceneObject* root =
        SceneFiles::Instance("ui/templates/LevelProgress.json", &parent.transform());
    return root ? root->GetComponent<LevelProgress>() : nullptr;
}

IngameController* BuildHud(SceneObject& canvas) {
    // The layout is content/ui/Hud.json; the flying icon is a template of code, not of the file.
    SceneObject* panel = SceneFiles::Instance("ui/Hud.json", &canvas.transform());
    auto* hud = panel ? panel->GetComponent<IngameController>() : nullptr;
    if (hud) hud->gemIcon = GemIconTemplate();
    return hud;
}
