#include "results/WinBonusController.h"

#include "platform/core/SceneObject.h"

// Out of line so the class has one home for its virtual table.
WinBonusController::~WinBonusController() = default;

void WinBonusController::ResetUI() {
    ++resetUIAsked;
}

void WinBonusController::Show() {
    ++showAsked;
    gameObject().SetActive(true);
}
