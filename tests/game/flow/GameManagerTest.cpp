/*
 * Drives GameManager through the start of a run, the change to the next scene, the gem balance and
 * the banner rule. Most tests load a scene made by BuildLevel, step the engine for a set time and
 * read the flags, triggers and analytics; the others add a bare GameManager to an empty engine.
 * Much of the input is static state, such as GameData::level and autoStartGame, so it is set
 * before the scene loads or the GameManager is created. Table tests set it again for each case.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>

#include "game/ads/AdManager.h"
#include "game/state/ABTestManager.h"
#include "game/state/GameData.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/storage/Settings.h"
#include "tests/game/flow/FlowFixture.h"

namespace flowtest {
namespace {

class GameManagerTest : public FlowTest {
  protected:
    // Scenes 1 to 4 are all small level scenes; `last` is the one most recently built.
    void RegisterLevels() {
        for (int i = 1; i <= 4; ++i)
            engine.RegisterScene(i, "Scene" + std::to_string(i), [this](Engine& e) {
                // Runs on every load of these scenes, so after a scene change `last` already
                // points into the new scene and builds has gone up by one.
                last = BuildLevel(e);
                ++builds;
            });
    }
    void LoadLevel(int index = 2) {
        RegisterLevels();
        engine.LoadSceneImmediately(index);
    }
    Level last;
    int builds = 0;
};

TEST_F(GameManagerTest, AutoStartRunsTheIntroAfterTheSceneSettles) {
    LoadLevel();
    // A value other than 1, so that the later check shows the start setting it back.
    last.level->subLevel = 3;
    // Five frames are 0.083 s, still inside the 0.1 s the scene needs to settle.
    StepSeconds(5.f / 60);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0) << "the first frame mutes the scene";
    EXPECT_FALSE(last.game->mayStart);
    EXPECT_FALSE(last.game->playingIntro);

    StepSeconds(0.1f);
    EXPECT_TRUE(last.game->mayStart);
    EXPECT_TRUE(last.game->playingIntro);
    EXPECT_FALSE(last.game->playing);
    EXPECT_EQ(last.camera->TriggerCount("Intro"), 1);
    EXPECT_EQ(last.level->subLevel, 1);
    EXPECT_TRUE(GameManager::autoStartGame);
    EXPECT_TRUE(Pulses().empty()) << "no tap, no pulse";
    EXPECT_FALSE(last.menuMain->activeSelf()) << "the start menu stays as it was";
    EXPECT_EQ(AppEvents(), std::vector<std::string>{"level_start_1_1"});
    EXPECT_EQ(GameEvents(), std::vector<std::string>{"level_1_1"});

    // The clock now stands at about 1.58 s and the intro is still running; nine more frames bring
    // it to 1.73 s, by which time the run has begun.
    StepSeconds(1.4f);
    EXPECT_FALSE(last.game->playing);
    EXPECT_EQ(last.player->runs, 0);
    StepSeconds(0.15f);
    EXPECT_TRUE(last.game->playing);
    EXPECT_EQ(last.player->runs, 1);
    EXPECT_EQ(Count(last.hud->calls, "SetDragMeter(true)"), 1);
    EXPECT_TRUE(last.faceCam->activeSelf());
    EXPECT_TRUE(last.level->faceCamFrame->activeSelf());
}

TEST_F(GameManagerTest, OnGameStartListenersRunOnTheFirstFrame) {
    LoadLevel();
    int calls = 0;
    // The throwing listener is added first, so the count below shows that the ones after it still
    // run.
    last.game->OnGameStart.AddListener([&] { throw std::runtime_error("listener broke"); });
    last.game->OnGameStart.AddListener([&] { ++calls; });
    // Two frames, so a listener that ran again on the second would make the count 2.
    engine.Step(1.f / 60);
    engine.Step(1.f / 60);
    EXPECT_EQ(calls, 1);
    // A broken listener is logged; the others run and the scene still settles.
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "listener broke"));
    StepSeconds(0.15f);
    EXPECT_TRUE(last.game->mayStart);
}

// With the start menu waiting for a tap, only a tap in a settled, idle scene starts the run.
TEST_F(GameManagerTest, TapStartsOnlyWhenTheSceneIsReadyAndIdle) {
    struct Case {
        const char* name;
        float waitBefore;
        void (*prepare)(Level&);
        bool starts;
    };
    // Each refused case differs from the settled one in a single condition. prepare runs after the
    // wait, so the scene is otherwise ready when the tap comes.
    const Case cases[] = {
        {"settled", 0.2f, [](Level&) {}, true},
        {"within the first 0.1 s", 0.05f, [](Level&) {}, false},
        {"shop shown", 0.2f, [](Level& l) { l.shop->SetActive(true); }, false},
        {"intro playing", 0.2f, [](Level& l) { l.game->playingIntro = true; }, false},
        {"run under way", 0.2f, [](Level& l) { l.game->playing = true; }, false},
        {"game over", 0.2f, [](Level& l) { l.game->gameOver = true; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Services::localAnalytics()->Clear();
        Services::localHaptics()->Clear();
        // Must come before the load: the flag decides whether the start menu waits for a tap,
        // which is checked before any frame is stepped.
        GameManager::autoStartGame = false;
        LoadLevel();
        ASSERT_TRUE(last.menuMain->activeSelf()) << "the start menu waits for the tap";
        last.level->subLevel = 3;
        StepSeconds(c.waitBefore);
        c.prepare(last);
        last.game->StartGame();
        EXPECT_EQ(last.level->subLevel, c.starts ? 1 : 3);
        if (c.starts) {
            EXPECT_EQ(Pulses(), std::vector<std::string>{"pop"});
            EXPECT_TRUE(last.game->playingIntro);
            EXPECT_FALSE(last.menuMain->activeSelf());
            EXPECT_EQ(last.camera->TriggerCount("Intro"), 1);
            EXPECT_EQ(AppEvents(), std::vector<std::string>{"level_start_1_1"});
            EXPECT_FALSE(GameManager::autoStartGame) << "only the automatic start sets the flag";
            // Longer than the intro, so the run is under way when the second tap comes.
            StepSeconds(1.6f);
            EXPECT_TRUE(last.game->playing);
            // A second tap once the run is going changes nothing.
            last.game->StartGame();
            EXPECT_EQ(Pulses().size(), 1u);
            EXPECT_EQ(last.camera->TriggerCount("Intro"), 1);
        } else {
            EXPECT_TRUE(Pulses().empty());
            // A refused tap must not leave a delayed call behind that would start the run later.
            EXPECT_FALSE(last.game->IsInvoking("PlayAfterIntro"));
            EXPECT_TRUE(last.menuMain->activeSelf());
            EXPECT_EQ(last.camera->TriggerCount("Intro"), 0);
            EXPECT_TRUE(AppEvents().empty());
        }
    }
}

TEST_F(GameManagerTest, LevelStartAnalyticsStopAfter51ExceptEveryTenthLevel) {
    struct Case {
        int32_t level;
        const char* app;  // nullptr: nothing sent
        const char* game;
    };
    // Levels are stored from zero and reported from one, so 50 is sent as 51 and is the last of
    // the unbroken range. After that only multiples of ten are sent: 59 becomes 60 and goes out,
    // while 51 and 100 become 52 and 101 and do not.
    const Case cases[] = {
        {6, "level_start_7_1", "level_7_1"},
        {49, "level_start_50_1", "level_50_1"},
        {50, "level_start_51_1", "level_51_1"},
        {51, nullptr, nullptr},
        {58, nullptr, nullptr},
        {59, "level_start_60_1", "level_60_1"},
        {69, "level_start_70_1", "level_70_1"},
        {100, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Services::localAnalytics()->Clear();
        GameData::level = c.level;
        auto* gm = engine.CreateObject("GameManager")->AddComponent<GameManager>();
        // Called directly, so the case needs neither a loaded level nor the settling time.
        gm->AutoStartGame();
        if (c.app) {
            EXPECT_EQ(AppEvents(), std::vector<std::string>{c.app});
            EXPECT_EQ(GameEvents(), std::vector<std::string>{c.game});
        } else {
            EXPECT_TRUE(Services::localAnalytics()->events().empty());
        }
        // Each GameManager is destroyed and a frame stepped before the next case makes its own, so
        // they do not pile up.
        engine.Destroy(&gm->gameObject());
        engine.Step(1.f / 60);
    }
}

TEST_F(GameManagerTest, NextLevelPicksTheSceneByLevelUnlessLevelUAIsSet) {
    struct Case {
        int32_t level;
        int levelUA;
        int from;
        int expected;
    };
    // The first four rows fit (level + 1) % 3 + 2: level 0 gives 3, 1 gives 4, 2 gives 2, and 17
    // gives 18 % 3 + 2 = 2. Scene 1 is therefore never picked by level, only reloaded through
    // LevelUA.
    const Case cases[] = {
        {0, 0, 1, 3}, {1, 0, 1, 4}, {2, 0, 1, 2}, {17, 0, 3, 2},
        {0, 1, 4, 4}, {5, 7, 1, 1},  // LevelUA: the active scene again, whatever the level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " LevelUA " << c.levelUA);
        // Written in every case, zero included, because the stored value would otherwise carry
        // over from the row before.
        Settings::SetInt("LevelUA", c.levelUA);
        GameData::level = c.level;
        LoadLevel(c.from);
        // Cleared after the first load, so that only the build caused by NextLevel is counted.
        builds = 0;
        last.game->NextLevel();
        StepSeconds(1.f);
        EXPECT_EQ(engine.activeScene().buildIndex, c.expected);
        EXPECT_EQ(builds, 1) << "the scene was built again";
        // The scene has already changed after the first second; the wipe needs this further time
        // to finish and go.
        StepSeconds(1.2f);
        EXPECT_EQ(engine.FindObjectOfType<ScreenTransition>(), nullptr)
            << "the wipe removed itself";
    }
}

TEST_F(GameManagerTest, ChangeSceneWithoutAWipeStillChangesScene) {
    RegisterLevels();
    engine.RegisterScene(5, "Bare", [this](Engine& e) {
        last = BuildLevel(e, {.startFromHome = false, .withWipe = false});
    });
    engine.LoadSceneImmediately(5);
    last.game->ChangeScene(3);
    // A single frame is enough here, since there is no wipe to wait for.
    engine.Step(1.f / 60);
    EXPECT_EQ(engine.activeScene().buildIndex, 3);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no screen transition"));
}

TEST_F(GameManagerTest, AddToGemsCountsSavesOnRequestAndRefreshesTheCounter) {
    Application::SetPlatform(RuntimePlatform::LinuxEditor);
    GameData::Initialize();
    // Stops the test before the remove and the file checks, which mean nothing without a path.
    ASSERT_FALSE(GameData::saveFilePath.empty());
    // A file left from before would make the later existence checks pass or fail for the wrong
    // reason.
    std::filesystem::remove(GameData::saveFilePath);
    LoadLevel();
    GameData::gems = 10;
    last.game->AddToGems(false);
    EXPECT_EQ(GameData::gems, 11);
    EXPECT_EQ(Count(last.hud->calls, "UpdateGemCounter"), 1);
    EXPECT_FALSE(std::filesystem::exists(GameData::saveFilePath)) << "not asked to save";

    last.game->AddToGems(true);
    EXPECT_EQ(GameData::gems, 12);
    ASSERT_TRUE(std::filesystem::exists(GameData::saveFilePath));
    // Zeroed in memory first, so the 12 can only come from the file.
    GameData::gems = 0;
    GameData::LoadGameData();
    EXPECT_EQ(GameData::gems, 12) << "the saved balance includes the new gem";
    EXPECT_EQ(Count(last.hud->calls, "UpdateGemCounter"), 2);

    // At 2147483647 one more gem would overflow a signed 32-bit value, so the balance has to stay
    // at its maximum.
    GameData::gems = std::numeric_limits<int32_t>::max();
    last.game->AddToGems(false);
    EXPECT_EQ(GameData::gems, std::numeric_limits<int32_t>::max())
        << "a full balance does not wrap negative";
}

TEST_F(GameManagerTest, AddToGemsWithoutAHudOnlyCounts) {
    // No HUD exists in this engine, so the refresh of the counter has to be skipped. The balance
    // starts from the fixture's fresh zero.
    auto* gm = engine.CreateObject("GameManager")->AddComponent<GameManager>();
    gm->AddToGems(false);
    EXPECT_EQ(GameData::gems, 1);
}

}  // namespace
}  // namespace flowtest

namespace flowtest {
namespace {

// "ban_active" true and "ban_start" 3: no banner on the first two levels, a banner from the third.
TEST_F(GameManagerTest, BannerShowsFromTheConfiguredLevelWhenActive) {
    auto* ads = engine.CreateObject("AdManager")->AddComponent<AdManager>();
    struct Case {
        bool active;
        int32_t level;
        bool shown;
    };
    // The stored level counts from zero, so level 2 is the third and the first to reach
    // bannerStart. Inactive wins over any level, as the last row shows.
    const Case cases[] = {
        {true, 0, false}, {true, 1, false}, {true, 2, true}, {true, 30, true}, {false, 30, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "active " << c.active << " level " << c.level);
        ABTestManager::bannerActive = c.active;
        ABTestManager::bannerStart = 3;
        GameData::level = c.level;
        // The banner is first put in the opposite state, so the result below can only come from
        // the new GameManager.
        if (c.shown)
            ads->hideBanner();
        else
            ads->showBanner();
        SceneObject* obj = engine.CreateObject("GameManager");
        obj->AddComponent<GameManager>();
        // Checked before any step: the rule is applied as soon as the component is added.
        EXPECT_EQ(ads->bannerVisible, c.shown);
        engine.Destroy(obj);
        engine.Step(1.f / 60);
    }
}

TEST_F(GameManagerTest, BannerRuleWithoutAnAdManagerDoesNothing) {
    ABTestManager::bannerActive = true;
    engine.CreateObject("GameManager")->AddComponent<GameManager>();
    engine.Step(1.f / 60);
    // The GameManager does not create an AdManager of its own when there is none.
    EXPECT_EQ(AdManager::Instance(), nullptr);
}

}  // namespace
}  // namespace flowtest
