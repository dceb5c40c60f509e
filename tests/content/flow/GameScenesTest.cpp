// The developer loader reaches each of the designers' test levels by the name it asks for, and
// each arrives as a level scene with its variant applied to the generator.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "game/flow/LevelGenerator.h"
#include "game/flow/LevelVariant.h"
#include "game/runway/LevelManager.h"
#include "game/state/GameData.h"
#include "platform/core/Log.h"
#include "platform/storage/Settings.h"
#include "tests/content/LevelSceneFixture.h"

namespace {

// Each case stores a number under LevelUA, has the running scene's LevelManager load the matching
// test level, steps the engine and reads the new scene's name and its generator's settings. The
// cases share one engine, so each starts from the scene the one before it left open. A second
// fixture repeats one of the loads with another saved level.
class TestScenesTest : public LevelSceneFixture {
  protected:
    TestScenesTest() : LevelSceneFixture("strut-test-scenes") {}
};

TEST_F(TestScenesTest, TheDeveloperLoaderOpensEachTestLevel) {
    struct Case {
        int levelUA;
        const char* scene;
        int platforms;
        bool expert;
    };
    // The saved level is 0 here: three platforms when the level's own sizing stands.
    const Case cases[] = {{0, "LevelTest", 3, false},
                          {1, "LongLevel", 18, false},
                          {2, "QuickJudges", 0, false},
                          {3, "ExpertLevel", 6, true},
                          {4, "ExpertLevelGems", 6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Looked up afresh each round, since the previous round's load replaced the scene and the
        // manager found in it.
        auto* level = engine.FindObjectOfType<LevelManager>();
        ASSERT_NE(level, nullptr);
        // Stored before the load, because LoadUALevel takes no argument and picks its scene by
        // this setting.
        Settings::SetInt("LevelUA", c.levelUA);
        level->LoadUALevel();
        engine.Step(1.f / 60);
        engine.Step(1.f / 60);
        EXPECT_EQ(engine.activeScene().name, c.scene);
        auto* generator = engine.FindObjectOfType<LevelGenerator>();
        ASSERT_NE(generator, nullptr);
        EXPECT_EQ(generator->platformAmount, c.platforms);
        EXPECT_EQ(generator->expertLayout, c.expert);
        // With the saved level at 0, the rivals here have to come from the variant, not from the
        // player's progress.
        if (c.expert) {
            EXPECT_TRUE(generator->spawnRivals) << "rivals in an expert level from the first on";
        }
        EXPECT_NE(engine.FindObjectOfType<LevelVariant>(), nullptr);
    }
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "couldn't be loaded"));
    EXPECT_FALSE(Log::Contains(LogLevel::Warning, "LevelVariant"));
}

class BonusTestScenesTest : public LevelSceneFixture {
  protected:
    BonusTestScenesTest() : LevelSceneFixture("strut-bonus-test-scenes") {}
    void BeforeLoad() override { GameData::level = 4; }
};

TEST_F(BonusTestScenesTest, ATestLevelOnABonusLevelKeepsItWithoutStage) {
    auto* level = engine.FindObjectOfType<LevelManager>();
    ASSERT_NE(level, nullptr);
    Settings::SetInt("LevelUA", 1);
    level->LoadUALevel();
    engine.Step(1.f / 60);
    engine.Step(1.f / 60);
    EXPECT_EQ(engine.activeScene().name, "LongLevel");
    auto* generator = engine.FindObjectOfType<LevelGenerator>();
    ASSERT_NE(generator, nullptr);
    // The same 18 as LongLevel gives at saved level 0, so the variant's count holds on a bonus
    // level too.
    EXPECT_EQ(generator->platformAmount, 18);
    EXPECT_EQ(generator->stageAmount, 0);
    for (const Ref<SceneObject>& o : generator->spawnedObjects) {
        if (o) {
            EXPECT_NE(o->name, "Stage(Clone)");
        }
    }
}

}  // namespace
