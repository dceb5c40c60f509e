#include "game/boot/GameProcess.h"

#include "game/ads/AdManager.h"
#include "game/cheats/CheatMenu.h"
#include "game/flow/GameManager.h"
#include "game/flow/SoundSwitch.h"
#include "game/flow/UIManager.h"
#include "game/results/CoinCounter.h"
#include "game/results/CoinParticle.h"
#include "game/results/WinBonusController.h"
#include "game/runway/ApparelManager.h"
#include "game/runway/PlayerController.h"
#include "game/shop/HomeManager.h"
#include "game/shop/ShopIcon.h"
#include "game/shop/ShopItem.h"
#include "game/state/ABTestManager.h"
#include "game/state/GameData.h"
#include "game/tween/TweenManager.h"
#include "platform/ProcessState.h"
#include "services/Services.h"

// Every process-wide value of the game, in one list: a new one is added here. Left out on purpose:
// LocalHaptics' motor, which is the device's (the phone's vibration), not a launch's.
void GameProcess::Reset() {
    GameData::ResetProcessState();
    ABTestManager::ResetProcessState();
    GameManager::autoStartGame = true;
    UIManager::doTutorial = false;
    SoundSwitch::ResetProcessState();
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
