// The first level's twerk played in a strut-sim session from the kept scripts: won by dragging
// up and down, and lost by resting the finger while the rival fills her bar, with the verdict,
// the stretch of the level, the stored win count and the lose menu that follows a loss.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/GameData.h"
#include "platform/core/Log.h"
#include "tests/apps/strut-sim/EventSessionFixture.h"

namespace {

class TwerkSimTest : public EventSessionFixture {
  protected:
    TwerkSimTest() : EventSessionFixture("strut-twerk-sim") {}
    static const Json& Twerk(const Json& d) { return *d.Find("events")->Find("twerk"); }
    static int TwerkWins(const Json& d) {
        const Json* wins = d.Find("prefs")->Find("twerkWins");
        return wins ? static_cast<int>(wins->asInt()) : 0;
    }
};

TEST_F(TwerkSimTest, DraggingUpAndDownWinsTheFirstTwerk) {
    RunScript("twerk-win.sim");
    ASSERT_EQ(dumps_.size(), 3u);
    const Json& racing = dumps_[0];
    ASSERT_TRUE(Shown(racing, "Canvas/eventTwerk")) << "the race is on when the finger goes down";
    EXPECT_TRUE(Twerk(racing).Find("twerkingEvent")->asBool());
    EXPECT_EQ(Twerk(racing).Find("difficulty")->asInt(), 2) << "no twerk won yet";

    const Json& won = dumps_[1];
    EXPECT_FALSE(Shown(won, "Canvas/eventTwerk"));
    EXPECT_FALSE(Twerk(won).Find("twerkingEvent")->asBool());
    EXPECT_GE(Twerk(won).Find("pProgress")->asDouble(), 1.0);
    EXPECT_LT(Twerk(won).Find("rProgress")->asDouble(), 0.98);
    EXPECT_FALSE(Twerk(won).Find("held")->asBool());
    EXPECT_EQ(Logged("Cleared level_1_1"), 1);
    EXPECT_EQ(Logged("Failed level_1_1"), 0);
    EXPECT_EQ(TwerkWins(won), 1);
    EXPECT_EQ(won.Find("levelManager")->Find("subLevel")->asInt(), 2);

    // The run goes on to the judges.
    const Json& after = dumps_[2];
    EXPECT_FALSE(Shown(after, "Canvas/loseMenu"));
    EXPECT_FALSE(after.Find("levelManager")->Find("doingEvent")->asBool());
    EXPECT_EQ(after.Find("player")->Find("state")->asString(), "MaleRun");
}

TEST_F(TwerkSimTest, RestingTheFingerLosesTheTwerkAndOpensTheLoseMenu) {
    RunScript("twerk-lose.sim");
    ASSERT_EQ(dumps_.size(), 3u);
    ASSERT_TRUE(Shown(dumps_[0], "Canvas/eventTwerk"));

    const Json& lost = dumps_[1];
    EXPECT_FALSE(Shown(lost, "Canvas/eventTwerk"));
    EXPECT_GE(Twerk(lost).Find("rProgress")->asDouble(), 1.0);
    EXPECT_LT(Twerk(lost).Find("pProgress")->asDouble(), 0.98);
    EXPECT_GT(Twerk(lost).Find("pProgress")->asDouble(), 0.0) << "the wiggles counted";
    EXPECT_EQ(Logged("Failed level_1_1"), 1);
    EXPECT_EQ(Logged("Cleared level_1_1"), 0);
    EXPECT_EQ(TwerkWins(lost), 0);
    EXPECT_EQ(lost.Find("levelManager")->Find("subLevel")->asInt(), 1);

    // The first level cannot be lost at the judges, but its event can: the revive offer opens.
    const Json& after = dumps_[2];
    EXPECT_TRUE(Shown(after, "Canvas/loseMenu"));
    EXPECT_TRUE(after.Find("gameManager")->Find("gameOver")->asBool());
}

TEST_F(TwerkSimTest, AfterTheFirstTwerkWinTheEighthLevelsTwerkGoesAtTheNormalPace) {
    GameData::Initialize();
    GameData::level = 7;
    ASSERT_TRUE(GameData::SaveGameData());
    Do("pref twerkWins 1\nlaunch\nwait 1\nscene 2\n");
    Json d = WaitForPanel("Canvas/eventTwerk", 90);
    ASSERT_TRUE(Shown(d, "Canvas/eventTwerk"));
    EXPECT_EQ(d.Find("levelManager")->Find("event")->asString(), "Twerking");
    EXPECT_EQ(Twerk(d).Find("difficulty")->asInt(), 1);
    // Up to pose 2 from halfway, then one full sweep down: 0.015 and 0.03.
    Do("down screenButton\nframes 2\nmove 562 1418\nframes 3\nmove 562 1018\nframes 3\n");
    d = Dump();
    EXPECT_NEAR(Twerk(d).Find("pProgress")->asDouble(), 0.045, 1e-5);
    EXPECT_TRUE(Twerk(d).Find("held")->asBool());
}

}  // namespace
