/*
 * Passes a round's result to the level manager first, then shows the matching pop-up, which
 * appears even when there is no level manager.
 */
#include "game/events/PerformanceVerdict.h"

#include "game/runway/LevelManager.h"
#include "platform/core/SceneObject.h"

void PerformanceVerdict::Hand(bool correct, SceneObject* celebration, SceneObject* failed) {
    if (LevelManager* level = LevelManager::Existing()) {
        if (correct)
            level->DoCorrectPerformance();
        else
            level->DoIncorrectPerformance();
    }
    SceneObject* popUp = correct ? celebration : failed;
    if (popUp && !popUp->activeSelf()) popUp->SetActive(true);
}
