/*
 * Boots the game on a headless engine in steps of 1/60 s and checks which scene the launch
 * reaches, which flag values it leaves and what the log and the local services recorded. Most
 * tests prepare the services, the settings or the save, call Boot and then read static state; the
 * others step an engine by hand because timing or a single component matters. Static state
 * outlives an engine, so the tests that loop over cases call GameProcess::Reset at the start of
 * each case, and whatever a case needs is put in place after that reset and before the launch.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/GameScenes.h"
#include "game/ads/AdManager.h"
#include "game/boot/GameProcess.h"
#include "game/boot/NoVideogameAB.h"
#include "game/boot/Preloader.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/state/ABTestManager.h"
#include "game/state/GameData.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/storage/Settings.h"
#include "services/LocalAnalytics.h"
#include "services/LocalAttribution.h"
#include "services/LocalHaptics.h"
#include "services/LocalRemoteConfig.h"
#include "services/LocalSocial.h"
#include "services/ServiceFiles.h"
#include "services/Services.h"
#include "tests/support/ProcessTest.h"

namespace fs = std::filesystem;

namespace {

using Outcome = LocalRemoteConfig::Outcome;

// The fixture owns the engine, so a test can inspect the scene after Boot returns and a loop can
// drop the engine between cases.
class PreloaderTest : public GameProcessTest {
  protected:
    PreloaderTest() : GameProcessTest("strut-boot-test") {}
    // The base class goes first because the folder path and the service are used right after it. A
    // latency of 0.2 s is about 12 frames, so an answer comes while the boot scene is running and
    // not inside the call.
    void SetUp() override {
        GameProcessTest::SetUp();
        dir_ = folder_.path();
        Services::localRemoteConfig()->SetLatency(0.2f);
    }
    // The engine goes first, so its objects are destroyed before the base class takes down what it
    // set up.
    void TearDown() override {
        engine_.reset();
        GameProcessTest::TearDown();
    }
    // A file stream does not create directories, so the folder has to exist first. The temporary
    // stream closes at the end of its statement, so the text is complete before a launch reads it,
    // and opening truncates, so each call replaces the previous configuration.
    void WriteConfig(const std::string& json) {
        ServiceFiles::EnsureFolder();
        std::ofstream(ServiceFiles::Path("remote_config.json")) << json;
    }
    // Launches and runs frames until a playable scene is active (or the time is up).
    bool Boot(float maxSeconds = 8) {
        engine_ = std::make_unique<Engine>();
        GameScenes::Launch(*engine_);
        // The limit is counted in engine frames and not in wall time: the default of 8 gives 480
        // steps, 5.5 gives 330 and 1 gives 60.
        for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
            engine_->Step(1.f / 60);
            // Build index 0 is the boot scene. Returning on the first frame with another scene
            // active means the checks see the state just after the switch, before further frames
            // can change it.
            if (engine_->activeScene().buildIndex != 0) return true;
        }
        return false;
    }
    int LoadCount() const {
        int n = 0;
        for (auto& l : Log::Lines()) n += l.text.find("going on") != std::string::npos;
        return n;
    }
    fs::path dir_;
    std::unique_ptr<Engine> engine_;
};

// The test writes no save and no setting itself, so the save file and the flags checked below come
// from the launch.
TEST_F(PreloaderTest, FirstLaunchStartsTheFirstLevelWithTheTutorialAndASavedNewGame) {
    ASSERT_TRUE(Boot());
    // Scene 3 is also where level 0 leads in the next test.
    EXPECT_EQ(engine_->activeScene().buildIndex, 3);
    EXPECT_TRUE(UIManager::doTutorial);
    EXPECT_FALSE(GameManager::autoStartGame);
    EXPECT_TRUE(fs::exists(dir_ / "User" / "Data" / "savedata.dat"));
    EXPECT_EQ(GameData::build, 1);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    auto* a = Services::localAnalytics();
    EXPECT_TRUE(a->gameInitialized());
    EXPECT_EQ(a->Names("game"), (std::vector<std::string>{"AppOpen"}));
    EXPECT_TRUE(Services::localHaptics()->initialized());
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Fetching data..."));
    // No configuration file: the fetch fails with an error and the flags take their defaults.
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Fetch failed for unknown reason"));
    EXPECT_EQ(ABTestManager::interstitialStart, 3);
    EXPECT_EQ(ABTestManager::bannerStart, 2);
    ASSERT_NE(AdManager::Instance(), nullptr);  // kept across the load
    EXPECT_EQ(AdManager::Instance()->interstitialCooldown, 45);
    EXPECT_TRUE(AdManager::Instance()->initialized);
}

// The first scene follows the level: 0 leads to scene 3, while 1 and 2 lead to scene 1. The
// tutorial needs both a low level and "tut" at 0: level 1 has it with 0 but not with 1, and level
// 2 goes without it even at 0.
TEST_F(PreloaderTest, LevelAndTutorialSettingPickTheFirstScene) {
    struct Case {
        int level;
        int tut;
        int scene;
        bool tutorial;
    };
    for (Case c :
         {Case{1, 0, 1, true}, Case{1, 1, 1, false}, Case{2, 0, 1, false}, Case{0, 1, 3, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " tut " + std::to_string(c.tut));
        GameProcess::Reset();
        Services::localRemoteConfig()->SetLatency(0.2f);
        GameData::Initialize();  // writes a new game; then give it the level under test
        GameData::level = c.level;
        GameData::SaveGameData();
        // This second reset drops the level held in memory, so the launch has to read it back from
        // the save just written.
        GameProcess::Reset();
        Services::localRemoteConfig()->SetLatency(0.2f);
        Settings::SetInt("tut", c.tut);
        ASSERT_TRUE(Boot());
        EXPECT_EQ(engine_->activeScene().buildIndex, c.scene);
        EXPECT_EQ(UIManager::doTutorial, c.tutorial);
        // Either first scene waits for the player: the first level for its tap, home for its
        // start button (home clears the boot's automatic start).
        EXPECT_FALSE(GameManager::autoStartGame);
        // The engine is dropped before the settings are cleared and the next case resets the
        // process. Clearing keeps "tut" and anything else stored by this launch out of the next
        // case.
        engine_.reset();
        Settings::DeleteAll();
    }
}

// A switch counts as on whether it arrives as a JSON true, as the text "true" or as the number 1.
// A ban_start of -1 is taken as it stands, whereas a negative cooldown is refused in the next
// test.
TEST_F(PreloaderTest, FetchedValuesSetTheFlagsAndSixtyFourBitValuesKeepTheirLowBits) {
    WriteConfig(R"({"hard_level":true,"simpler_items":"true","int_active":1,"int_start":4294967299,
                    "int_timer":10,"ban_active":true,"ban_start":-1})");
    ASSERT_TRUE(Boot());
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Fetch completed successfully!"));
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Remote data loaded and ready (last fetch time "));
    EXPECT_TRUE(ABTestManager::hardLevel);
    EXPECT_TRUE(ABTestManager::simplerItems);
    EXPECT_TRUE(ABTestManager::interstitialActive);
    EXPECT_EQ(ABTestManager::interstitialStart, 3);  // 2^32 + 3
    // Reading the cooldown from the ad manager also checks that the fetched value was handed on to
    // it.
    EXPECT_EQ(AdManager::Instance()->interstitialCooldown, 10);
    EXPECT_TRUE(ABTestManager::bannerActive);
    EXPECT_EQ(ABTestManager::bannerStart, -1);
}

// Values of the wrong kind, or a cooldown below none, keep the flag's default and say so in the
// log; the launch goes on to its scene either way. Odd but sound values are taken as they are.
TEST_F(PreloaderTest, FetchedValuesOfTheWrongKindKeepTheDefaultsWithAWarning) {
    struct Case {
        const char* config;
        const char* warning;  // "" for none
        bool hardLevel;
        int32_t interstitialStart, cooldown, bannerStart;
    };
    // 1e30 is a valid JSON number but far beyond int32_t, so it is reported as not a number. For a
    // switch 2 is refused, although 1 passes in the test above. In the last row "YES" counts as
    // true, 2.9 loses its fraction and becomes 2, and 0 is a legal cooldown because only values
    // below it are negative.
    const Case cases[] = {
        {R"({"int_start":"three"})",
         "\"int_start\" is \"three\", not a number; using the default 3", false, 3, 45, 2},
        {R"({"int_timer":null})", "\"int_timer\" is \"null\", not a number; using the default 45",
         false, 3, 45, 2},
        {R"({"ban_start":1e30})", "\"ban_start\" is \"1e+30\", not a number", false, 3, 45, 2},
        {R"({"int_timer":-5})", "\"int_timer\" is -5, a negative cooldown; using the default 45",
         false, 3, 45, 2},
        {R"({"int_timer":"-1"})", "a negative cooldown", false, 3, 45, 2},
        {R"({"hard_level":"maybe"})", "\"hard_level\" is \"maybe\", not true or false", false, 3,
         45, 2},
        {R"({"hard_level":2})", "not true or false", false, 3, 45, 2},
        // Sound, if odd: taken as they stand.
        {R"({"hard_level":"YES","int_start":1000000000,"int_timer":0,"ban_start":2.9})", "", true,
         1000000000, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        GameProcess::Reset();
        // Without this, a warning from an earlier row could satisfy this row's check or break the
        // last row, which expects none.
        Log::Clear();
        WriteConfig(c.config);
        ASSERT_TRUE(Boot());
        if (*c.warning)
            EXPECT_TRUE(Log::Contains(LogLevel::Warning, c.warning));
        else
            EXPECT_FALSE(Log::Contains(LogLevel::Warning, "Remote configuration"));
        EXPECT_FALSE(Log::Contains(LogLevel::Error, ""));
        EXPECT_EQ(ABTestManager::hardLevel, c.hardLevel);
        EXPECT_EQ(ABTestManager::interstitialStart, c.interstitialStart);
        EXPECT_EQ(AdManager::Instance()->interstitialCooldown, c.cooldown);
        EXPECT_EQ(ABTestManager::bannerStart, c.bannerStart);
        engine_.reset();
    }
}

// Every way a fetch can end leads to exactly one scene load, with the defaults when the service
// gave nothing.
TEST_F(PreloaderTest, EveryFetchOutcomeLoadsTheFirstSceneOnce) {
    struct Case {
        Outcome outcome;
        const char* line;
        float atMost;  // seconds until the scene is up
    };
    // An answer after 0.2 s fits well within one second. Never gets no answer, so the scene has to
    // wait for the boot's own 5 s limit, and 5.5 s leaves about 30 frames to spare.
    const Case cases[] = {
        {Outcome::Throttled, "Fetch throttled until ", 1},
        {Outcome::Error, "Fetch failed for unknown reason", 1},
        {Outcome::Pending, "Latest Fetch call still pending.", 1},
        {Outcome::Other, "Fetch failed for no known reason", 1},
        {Outcome::Canceled, "Fetch canceled.", 1},
        {Outcome::Never, "did not answer in time", 5.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        GameProcess::Reset();
        Log::Clear();
        // The file offers 10, so a cooldown of 45 below shows that the default stayed in force and
        // the file's value was not used.
        WriteConfig(R"({"int_timer":10})");
        auto* rc = Services::localRemoteConfig();
        rc->SetLatency(0.2f);
        // The outcome is set on the service obtained after the reset and before Boot starts the
        // fetch.
        rc->SetOutcome(c.outcome);
        ASSERT_TRUE(Boot(c.atMost));
        // The outcomes do not share one log level, so a line at either level will do.
        EXPECT_TRUE(Log::Contains(LogLevel::Info, c.line) ||
                    Log::Contains(LogLevel::Warning, c.line));
        EXPECT_EQ(engine_->activeScene().buildIndex, 3);
        EXPECT_EQ(AdManager::Instance()->interstitialCooldown,
                  45);  // nothing fetched was activated
        auto* pre = engine_->FindObjectOfType<Preloader>();
        EXPECT_EQ(pre, nullptr);  // the boot scene is gone
        engine_.reset();
    }
}

// Boot would stop at the first scene change, so this test steps by itself for 8 s: the wait ends
// at about 5 s, the answer arrives at about 6 s, and some 2 s remain in which a second load would
// show up.
TEST_F(PreloaderTest, ATimeOutThenALateAnswerStillLoadsOnce) {
    auto* rc = Services::localRemoteConfig();
    rc->SetLatency(6.f);  // answers after the 5 s wait has given up
    std::vector<int> loads;
    engine_ = std::make_unique<Engine>();
    GameScenes::Launch(*engine_);
    // Starting from the boot scene's index means that only the moves away from it are recorded.
    int lastScene = 0;
    for (int i = 0; i < 8 * 60; ++i) {
        engine_->Step(1.f / 60);
        if (engine_->activeScene().buildIndex != lastScene) {
            lastScene = engine_->activeScene().buildIndex;
            loads.push_back(lastScene);
        }
    }
    EXPECT_EQ(loads, (std::vector<int>{3}));
    // The time-out does not lead to another request.
    EXPECT_EQ(rc->fetchCount(), 1);
}

// One frame is enough for the boot to initialise the social service. The time scale is read
// straight after each call without a step between, so hiding and showing must take effect at once.
TEST_F(PreloaderTest, HiddenGamePausesTimeUntilShownAgain) {
    engine_ = std::make_unique<Engine>();
    GameScenes::Launch(*engine_);
    engine_->Step(1.f / 60);
    auto* social = Services::localSocial();
    ASSERT_NE(social, nullptr);
    EXPECT_EQ(social->initCalls(), 1);
    social->SetGameShown(false);
    EXPECT_EQ(Time::timeScale(), 0.f);
    social->SetGameShown(true);
    EXPECT_EQ(Time::timeScale(), 1.f);
    // Thirty frames are half a second, time for the queued initialisation answer to arrive. Hiding
    // and showing the game in the meantime must not add an activation.
    for (int i = 0; i < 30; ++i) engine_->Step(1.f / 60);
    EXPECT_EQ(social->activations(), 1);  // activated once initialised
}

// The first half uses a key that is accepted and searches every log line for it; the second uses
// one that is refused with a warning while the launch still reaches its scene.
TEST_F(PreloaderTest, AttributionKeyComesFromTheSettingsAndIsNeverLogged) {
    const std::string key = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    Settings::SetString("AttributionApiKey", key);
    ASSERT_TRUE(Boot());
    EXPECT_TRUE(Services::localAttribution()->connected());
    for (auto& l : Log::Lines()) EXPECT_EQ(l.text.find(key), std::string::npos) << l.text;

    // The reset keeps the first half's connection from carrying over into the second check.
    GameProcess::Reset();
    Settings::SetString("AttributionApiKey", "not-a-key");
    ASSERT_TRUE(Boot());
    EXPECT_FALSE(Services::localAttribution()->connected());
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Attribution"));
}

// Both requests are queued before their services are replaced, and the 60 frames cover a full
// second, well past the 0.2 s latency. A count of 0 also shows that neither service answered
// inside the call itself.
TEST_F(PreloaderTest, ReplacedServicesDropTheirQueuedAnswers) {
    Engine engine;
    int answers = 0;
    Services::remoteConfig().Fetch(0, [&](FetchTaskState) { ++answers; });
    Services::social().Init([&] { ++answers; }, [](bool) {});
    Services::SetRemoteConfig(std::make_unique<LocalRemoteConfig>());
    Services::SetSocial(std::make_unique<LocalSocial>());
    for (int i = 0; i < 60; ++i) engine.Step(1.f / 60);
    EXPECT_EQ(answers, 0);
}

// This needs no boot: the flag is set after the reset and before the component's first frame,
// where the swap takes place. The original starts active and the steak inactive, so the false case
// must leave both alone and the true case must flip both.
TEST_F(PreloaderTest, SimplerItemsSwapsTheModel) {
    for (bool simpler : {false, true}) {
        GameProcess::Reset();
        ABTestManager::simplerItems = simpler;
        Engine engine;
        auto* original = engine.CreateObject("original");
        auto* steak = engine.CreateObject("steak");
        steak->SetActive(false);
        auto* ab = engine.CreateObject("ab")->AddComponent<NoVideogameAB>();
        ab->originalModel = original;
        ab->steakModel = steak;
        engine.Step(1.f / 60);
        EXPECT_EQ(original->activeSelf(), !simpler);
        EXPECT_EQ(steak->activeSelf(), simpler);
    }
}

}  // namespace
