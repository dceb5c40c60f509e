/*
 * Drives one run from scene load to scene change through delayed calls. Start queues EnableGame,
 * which opens the gate for taps or starts the run at once; both kinds of start meet in BeginIntro,
 * whose three delayed calls come due together and set the run going. The UI, level, camera and ad
 * managers are looked up at each use, and their step is skipped when they are absent. Reloads and
 * level changes alike go through ChangeScene, which hands the destination to a spawned wipe or
 * loads it directly.
 */
#include "game/flow/GameManager.h"

#include <cstdint>
#include <limits>
#include <string>

#include "game/ads/AdManager.h"
#include "game/flow/CameraManager.h"
#include "game/flow/ScreenTransition.h"
#include "game/flow/SoundSwitch.h"
#include "game/flow/UIManager.h"
#include "game/results/IngameController.h"
#include "game/runway/LevelManager.h"
#include "game/runway/PlayerController.h"
#include "game/shop/ShopController.h"
#include "game/state/ABTestManager.h"
#include "game/state/GameData.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/storage/Settings.h"
#include "services/AnalyticsService.h"
#include "services/HapticsService.h"
#include "services/Services.h"

namespace {
// Null when the UI manager or its in-game menu is absent, so callers must test the result.
IngameController* Hud() {
    UIManager* ui = UIManager::Instance.get();
    return ui ? ui->ingameMenu.get() : nullptr;
}

bool ShopShown() {
    UIManager* ui = UIManager::Instance.get();
    ShopController* shop = ui ? ui->shopMenu.get() : nullptr;
    return shop && shop->gameObject().activeInHierarchy();
}
}  // namespace

void GameManager::OnEnable() {
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    // Saved levels count from zero: with bannerStart at 3 the banner first shows at saved level 2.
    // The sum is widened so the highest level cannot overflow.
    if (ABTestManager::bannerActive &&
        static_cast<int64_t>(GameData::level) + 1 >= ABTestManager::bannerStart)
        ads->showBanner();
    else
        ads->hideBanner();
}

void GameManager::Start() {
    AudioListener::SetVolume(0);
    SoundSwitch::Apply();  // the player's switch, on top of the scene's silence
    OnGameStart.Invoke();
    Invoke("EnableGame", kSettleSeconds, [this] { EnableGame(); });
}

void GameManager::EnableGame() {
    mayStart = true;
    if (autoStartGame) AutoStartGame();
}

void GameManager::StartGame() {
    // playingIntro is already true during the intro, so a second tap cannot queue the delayed
    // calls twice. Taps in the settling time are dropped, not remembered.
    if (!mayStart || playingIntro || playing || gameOver || ShopShown()) return;
    Services::haptics().Pop();
    BeginIntro();
    if (UIManager* ui = UIManager::Instance.get()) SetShown(ui->menuMain, false);
    // SendLevelStart reads subLevel back, so it must be reset first.
    if (LevelManager* lm = LevelManager::Instance()) lm->subLevel = 1;
    SendLevelStart();
}

void GameManager::AutoStartGame() {
    BeginIntro();
    if (LevelManager* lm = LevelManager::Instance()) lm->subLevel = 1;
    SendLevelStart();
    // The flag is static, so it outlives this manager and lets the next scene start by itself as
    // well.
    autoStartGame = true;
}

void GameManager::BeginIntro() {
    playingIntro = true;
    if (CameraManager* cam = CameraManager::Instance()) cam->SetIntroTransition();
    Invoke("PlayAfterIntro", kIntroSeconds, [this] { PlayAfterIntro(); });
    Invoke("StartDragMeter", kIntroSeconds, [this] { StartDragMeter(); });
    Invoke("StartFaceCam", kIntroSeconds, [this] { StartFaceCam(); });
}

// Levels past 51 are only reported every tenth level, to keep the event count bounded.
void GameManager::SendLevelStart() {
    const int32_t level = GameData::level;
    // Saved level 50, shown as 51, is still sent; 51 to 58 are not, and 59, shown as 60, is.
    if (!(level <= 50 || (static_cast<int64_t>(level) + 1) % 10 == 0)) return;
    LevelManager* lm = LevelManager::Instance();
    const int subLevel = lm ? lm->subLevel : 1;
    const std::string shown = std::to_string(static_cast<int64_t>(level) + 1);
    Services::appAnalytics().LogEvent("level_start_" + shown + "_" + std::to_string(subLevel));
    Services::gameAnalytics().NewProgressionEvent(
        ProgressionStatus::Start, "level_" + shown + "_" + std::to_string(subLevel));
}

void GameManager::PlayAfterIntro() {
    playing = true;
    if (player) player->DoRunningAnimation();
}

void GameManager::StartDragMeter() {
    if (IngameController* hud = Hud()) hud->SetDragMeter(true);
}

void GameManager::StartFaceCam() {
    LevelManager* lm = LevelManager::Instance();
    if (!lm) return;
    SetShown(lm->faceCamView, true);
    SetShown(lm->faceCamFrame, true);
}

void GameManager::AddToGems(bool save) {
    // A balance at the top of the range stays there rather than wrapping to a negative one.
    if (GameData::gems < std::numeric_limits<int32_t>::max()) ++GameData::gems;
    if (save) GameData::SaveGameData();
    if (IngameController* hud = Hud()) hud->UpdateGemCounter();
}

void GameManager::ChangeScene(int destination) {
    Engine& e = engine();
    SceneObject* wipe = screenTransition ? e.Instantiate(screenTransition) : nullptr;
    ScreenTransition* transition =
        wipe ? wipe->GetComponentInChildren<ScreenTransition>(true) : nullptr;
    if (!transition) {
        // Without a wipe the change must still happen, or the player is stuck on this screen.
        Log::Warning("GameManager: no screen transition to change scene with; loading scene " +
                     std::to_string(destination) + " directly");
        if (wipe) e.Destroy(wipe);
        e.LoadScene(destination);
        return;
    }
    // Set after spawning but still in time: the wipe reads it only once its closing half has
    // finished.
    transition->destination = destination;
}

void GameManager::NextLevel() {
    if (Settings::GetInt("LevelUA", 0) != 0) {
        ReloadLevel();
        return;
    }
    const int32_t level = GameData::level;
    // Saved level 0 leads to scene 3, 1 to scene 4, and anything else, negatives included, to
    // scene 2.
    ChangeScene(level == 0 ? 3 : level == 1 ? 4 : 2);
}

void GameManager::ReloadLevel() {
    ChangeScene(engine().activeScene().buildIndex);
}
