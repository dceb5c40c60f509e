/*
 * Runs the boot as one chain of callbacks: Start brings the services up and sets the remote
 * defaults, whose callback starts the fetch, whose answer goes through FetchComplete to
 * LoadScenes. A timer posted beside the fetch leads to LoadScenes too, and scenesLoaded_ lets just
 * the first arrival through. LoadScenes copies the remote values into process-wide flags before it
 * asks for the next scene, so they are in place when that scene's components start.
 */
#include "game/boot/Preloader.h"

#include <string>

#include "game/ads/AdManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/state/ABTestManager.h"
#include "game/state/GameData.h"
#include "game/state/RemoteConfig.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Time.h"
#include "platform/storage/Settings.h"
#include "services/ServiceConfig.h"
#include "services/Services.h"

void Preloader::Awake() {
    Application::SetTargetFrameRate(60);
}

void Preloader::Start() {
    // Attribution: the API key is build configuration, kept in the settings (or the local demo's
    // for this process), never in code.
    auto& attribution = Services::attribution();
    attribution.GetInstance(ServiceConfig::GetString("AttributionApiKey", ""));
    attribution.OptIn();
    attribution.Connect();

    auto& social = Services::social();
    if (social.IsInitialized()) {
        social.ActivateApp();
    } else {
        // Activation waits for the first callback, which asks IsInitialized again because being
        // called back does not prove success.
        social.Init(
            [] {
                auto& s = Services::social();
                if (s.IsInitialized())
                    s.ActivateApp();
                else
                    Log::Info("Failed to Initialize the social SDK");
            },
            [](bool isGameShown) { Time::SetTimeScale(isGameShown ? 1.f : 0.f); });
    }

    // The flag marks that initialisation has begun, so a manager that has already started is not
    // started twice.
    if (AdManager* ads = AdManager::Instance(); ads && !ads->initialized) ads->Initialize();
    Services::gameAnalytics().Initialize();
    // Must come before LoadScenes, which picks the next scene by GameData::level.
    GameData::Initialize();
    Services::gameAnalytics().NewDesignEvent("AppOpen");
    Services::haptics().Initialize();

    Ref<Preloader> self(this);
    Services::remoteConfig().SetDefaults({{"test_int", ConfigValue{"0"}}}, [self] {
        if (self) self->FetchDataAsync();
    });
}

void Preloader::FetchDataAsync() {
    Log::Info("Fetching data...");
    Ref<Preloader> self(this);
    Services::remoteConfig().Fetch(0, [self](FetchTaskState state) {
        if (self) self->FetchComplete(static_cast<int>(state));
    });
    // A fetch that never answers must not hold the player on the boot screen. Real time: the
    // wait must not stop while the game is covered and its time scale is 0.
    MainThread::Post(
        [self] {
            // Nothing cancels this timer, so it also fires after a normal boot; the flag makes it
            // do nothing then.
            if (!self || self->scenesLoaded_) return;
            Log::Warning(
                "Remote configuration did not answer in time; going on with the values already "
                "active");
            self->LoadScenes();
        },
        fetchTimeout);
}

void Preloader::FetchComplete(int taskState) {
    // This switch just logs. The way on is chosen below from the service's own lastFetchStatus,
    // not from the task's state.
    switch (static_cast<FetchTaskState>(taskState)) {
        case FetchTaskState::Canceled:
            Log::Info("Fetch canceled.");
            break;
        case FetchTaskState::Faulted:
            Log::Info("Fetch encountered an error.");
            break;
        case FetchTaskState::Completed:
            Log::Info("Fetch completed successfully!");
            break;
    }
    auto& service = Services::remoteConfig();
    FetchInfo info = service.Info();
    Ref<Preloader> self(this);
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Success:
            // LoadScenes waits for the activation so that it reads the new values. If the time-out
            // comes first, the scene opens with the older ones and this later call returns at
            // once.
            service.Activate([self, info] {
                if (!self) return;
                Log::Info("Remote data loaded and ready (last fetch time " + info.fetchTime + ").");
                self->LoadScenes();
            });
            break;
        case LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
                Log::Info("Fetch throttled until " + info.throttledEndTime);
            else if (info.lastFetchFailureReason == FetchFailureReason::Error)
                Log::Info("Fetch failed for unknown reason");
            else
                Log::Info(
                    "Fetch failed for no known reason; going on with the values already active");
            LoadScenes();
            break;
        case LastFetchStatus::Pending:
            Log::Info("Latest Fetch call still pending.");
            LoadScenes();
            break;
    }
}

void Preloader::LoadScenes() {
    if (scenesLoaded_) return;  // the fetch, its activation and the time-out may all end here
    scenesLoaded_ = true;

    ABTestManager::hardLevel = RemoteConfig::GetBool("hard_level", false);
    ABTestManager::simplerItems = RemoteConfig::GetBool("simpler_items", false);
    ABTestManager::interstitialActive = RemoteConfig::GetBool("int_active", false);
    ABTestManager::interstitialStart = ABTestManager::Narrow(RemoteConfig::GetLong("int_start", 3));
    int32_t cooldown = ABTestManager::Narrow(RemoteConfig::GetLong("int_timer", 45));
    // Seconds between interstitials cannot be fewer than none; a negative one is a slip in the
    // console, and pacing by the default is safer than no pacing at all.
    if (cooldown < 0) {
        Log::Warning("Remote configuration \"int_timer\" is " + std::to_string(cooldown) +
                     ", a negative cooldown; using the default 45");
        // For example -5 becomes 45, while 0 passes the test and stays 0.
        cooldown = 45;
    }
    // The manager outlives the boot scene, so the value set here still holds in later scenes.
    if (AdManager* ads = AdManager::Instance())
        ads->interstitialCooldown = cooldown;
    else
        Log::Warning("No ad manager in the boot scene; the interstitial cooldown is not set");
    ABTestManager::bannerActive = RemoteConfig::GetBool("ban_active", false);
    ABTestManager::bannerStart = ABTestManager::Narrow(RemoteConfig::GetLong("ban_start", 2));

    // Levels 0 and 1 both qualify, unless "tut" holds something other than 0. The flag is raised
    // here but not lowered.
    if (GameData::level <= 1 && Settings::GetInt("tut", 0) == 0) UIManager::doTutorial = true;

    // Level 0 opens scene 3 with the automatic start off. Any other level opens scene 1 and leaves
    // autoStartGame as it was, which is true after a process reset.
    if (GameData::level != 0) {
        engine().LoadSceneAsync(1);
    } else {
        GameManager::autoStartGame = false;
        engine().LoadSceneAsync(3);
    }
}

// Empties the whole settings store, so the "tut" mark and "cheatsObtained" go too. Flags already
// copied into memory keep their values.
void Preloader::ClearPrefs() {
    Settings::DeleteAll();
}
