/*
 * Registers, through a static initialiser, a reset that turns the experiment flags off and sets
 * both start values to 0.
 */
#include "boot/ABTestManager.h"

#include "platform/ProcessState.h"

namespace {
const bool registered = ProcessState::Register("ABTestManager", [] {
    ABTestManager::hardLevel = false;
    ABTestManager::simplerItems = false;
    ABTestManager::interstitialActive = false;
    ABTestManager::interstitialStart = 0;
    ABTestManager::bannerActive = false;
    ABTestManager::bannerStart = 0;
});
}  // namespace
