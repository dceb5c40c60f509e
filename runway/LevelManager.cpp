/*
 * Appends each request's argument to a list, keeping order and repeats.
 */
#include "runway/LevelManager.h"

void LevelManager::SetJudgeScores(int score) {
    judgeScoresAsked.push_back(score);
}

Routine LevelManager::SetEventButtons(bool enable) {
    eventButtonsAsked.push_back(enable);
    co_return;
}
