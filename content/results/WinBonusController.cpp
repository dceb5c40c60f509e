#include "content/results/WinBonusController.h"

#include "content/SceneFiles.h"
#include "game/results/WinBonusController.h"
#include "platform/core/SceneObject.h"

WinBonusController* BuildWinScreen(SceneObject& canvas) {
    // The layout is content/ui/WinScreen.json, its burst's coin content/ui/templates/Coin.json.
    // The rest of the starting state is the finish's ResetUI, right before it shows the screen.
    SceneObject* root = SceneFiles::Instance("ui/WinScreen.json", &canvas.transform());
    return root ? root->GetComponent<WinBonusController>() : nullptr;
}
