#include "boot/GameProcess.h"

#include "ads/AdManager.h"
#include "cheats/CheatMenu.h"
#include "flow/GameManager.h"
#include "flow/UIManager.h"
#include "platform/ProcessState.h"
#include "results/CoinCounter.h"
#include "results/CoinParticle.h"
#include "results/WinBonusController.h"
#include "runway/ApparelManager.h"
#include "runway/PlayerController.h"
#include "services/Services.h"
#include "shop/HomeManager.h"
#include "shop/ShopIcon.h"
#include "shop/ShopItem.h"
#include "state/ABTestManager.h"
#include "state/GameData.h"
#include "tween/TweenManager.h"

// Every process-wide value of the game, in one list: a new one is added here. Left out on purpose:
// LocalHaptics' motor, which is the device's (the phone's vibration), not a launch's.
void GameProcess::Reset() {
    GameData::ResetProcessState();
    ABTestManager::ResetProcessState();
    GameManager::autoStartGame = true;
    UIManager::doTutorial = false;
    UIManager::Instance.reset();
    CheatMenu::ResetProcessState();
    PlayerController::ResetProcessState();
    ApparelManager::ResetProcessState();
    WinBonusController::ResetProcessState();
    CoinCounter::ResetProcessState();
    CoinParticle::ResetProcessState();
    TweenManager::ResetProcessState();
    AdManager::ResetProcessState();
    ShopItem::ResetProcessState();
    ShopIcon::ResetProcessState();
    HomeManager::ResetProcessState();
    Services::ResetProcessState();
    ProcessState::Reset();
}
