/*
 * Puts the static experiment flags back to their declared starting values, so no earlier setting
 * carries over.
 */
#include "game/state/ABTestManager.h"

void ABTestManager::ResetProcessState() {
    ABTestManager::hardLevel = false;
    ABTestManager::simplerItems = false;
    ABTestManager::interstitialActive = false;
    ABTestManager::interstitialStart = 0;
    ABTestManager::bannerActive = false;
    ABTestManager::bannerStart = 0;
}
