/*
 * Ends an event's round in a fixed order, report first and pop-up second; without a level manager
 * the pop-up still shows.
 */
#include "events/PerformanceVerdict.h"

#include "platform/core/SceneObject.h"
#include "runway/LevelManager.h"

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
