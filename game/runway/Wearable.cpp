/*
 * Applies the look swap at Start, and there only when ABTestManager::simplerItems is set.
 */
#include "game/runway/Wearable.h"

#include "game/state/ABTestManager.h"

void Wearable::Start() {
    if (ABTestManager::simplerItems) SetLipstickModel();
}

void Wearable::SetLipstickModel() {
    if (currentItem == Item::MakeUp) return;
    if (originalModel) originalModel->SetActive(false);
    if (lipstickABTest) lipstickABTest->SetActive(true);
}
