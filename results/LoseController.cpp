#include "results/LoseController.h"

// Out of line so the class has one home for its virtual table.
LoseController::~LoseController() = default;

void LoseController::ResetUI() {
    ++resetUIAsked;
}

void LoseController::Show() {
    ++showAsked;
    gameObject().SetActive(true);
}
