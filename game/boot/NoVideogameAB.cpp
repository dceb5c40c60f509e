/*
 * Hides one model and shows the other at Start, skipping unset references.
 */
#include "game/boot/NoVideogameAB.h"

#include "game/state/ABTestManager.h"

void NoVideogameAB::Start() {
    if (!ABTestManager::simplerItems) return;
    if (originalModel) originalModel->SetActive(false);
    if (steakModel) steakModel->SetActive(true);
}
