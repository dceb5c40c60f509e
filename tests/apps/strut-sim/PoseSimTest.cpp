// The first photoshoot (level index 1) played through strut-sim by the two scripts kept beside
// this file: one drags every free limb onto its ring and wins, one lets the countdown run out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "tests/apps/strut-sim/EventSessionFixture.h"

namespace {

// Runs one script to its end for each test, then reads its dumps by position as stages of the
// event: in play, decided, and after the result pop-up. Pose state and the saved win count come
// from a single dump, while Logged counts over the lines of all the dumps, so it covers the whole
// script wherever it is called.
class PoseSimTest : public EventSessionFixture {
  protected:
    PoseSimTest() : EventSessionFixture("strut-pose-sim") {}
    static const Json& Pose(const Json& d) { return *d.Find("events")->Find("pose"); }
    static int PoseWins(const Json& d) {
        // A missing `poseWins` preference counts as no wins, so the losing test passes whether or
        // not the key was ever written.
        const Json* wins = d.Find("prefs")->Find("poseWins");
        return wins ? static_cast<int>(wins->asInt()) : 0;
    }
};

TEST_F(PoseSimTest, DraggingEveryFreeLimbOntoItsRingWinsThePhotoshoot) {
    RunScript("pose-win.sim");
    ASSERT_EQ(dumps_.size(), 3u);
    // The panel is up with the first photoshoot's easy start: both legs locked.
    const Json& start = Pose(dumps_[0]);
    EXPECT_TRUE(Shown(dumps_[0], "Canvas/eventPose"));
    EXPECT_TRUE(start.Find("posingEvent")->asBool());
    EXPECT_EQ(start.Find("difficulty")->asInt(), 1);
    // The two locked legs already count as correct, which leaves the root and both arms to place:
    // 2 + 3 gives the 5 of the win below.
    EXPECT_EQ(start.Find("correctPositions")->asInt(), 2);
    EXPECT_FALSE(start.Find("handles")->Find("playerLeftLegHandle")->Find("shown")->asBool());
    EXPECT_TRUE(start.Find("handles")->Find("playerRootHandle")->Find("shown")->asBool());

    const Json& won = Pose(dumps_[1]);
    EXPECT_FALSE(won.Find("posingEvent")->asBool());
    EXPECT_EQ(won.Find("correctPositions")->asInt(), 5);
    for (const char* flag :
         {"rootSnapped", "lArmSnapped", "rArmSnapped", "lLegSnapped", "rLegSnapped"})
        EXPECT_TRUE(won.Find(flag)->asBool()) << flag;
    EXPECT_TRUE(won.Find("photographerShown")->asBool());
    EXPECT_TRUE(Shown(dumps_[1], "Canvas/celebrationPopUp"));
    EXPECT_FALSE(Shown(dumps_[1], "Canvas/eventPose"));
    EXPECT_EQ(PoseWins(dumps_[1]), 1);
    // Level index 1 is logged as level 2, followed by the sub-level the event belongs to.
    EXPECT_EQ(Logged("Cleared level_2_1"), 1);
    EXPECT_EQ(Logged("Failed level_2_1"), 0);

    // The run goes on: the next stretch, the photographer gone again.
    const Json& after = dumps_[2];
    // Winning moves the sub-level from 1 to 2; the losing test checks that it stays at 1.
    EXPECT_EQ(after.Find("levelManager")->Find("subLevel")->asInt(), 2);
    EXPECT_FALSE(Pose(after).Find("photographerShown")->asBool());
    EXPECT_FALSE(Shown(after, "Canvas/loseMenu"));
}

TEST_F(PoseSimTest, LettingTheCountdownRunOutLosesThePhotoshoot) {
    RunScript("pose-lose.sim");
    ASSERT_EQ(dumps_.size(), 4u);
    // The root is already on its ring while the event still runs, so the later loss comes with a
    // pose partly done.
    EXPECT_TRUE(Pose(dumps_[1]).Find("rootSnapped")->asBool());
    EXPECT_TRUE(Pose(dumps_[1]).Find("posingEvent")->asBool());

    const Json& lost = Pose(dumps_[2]);
    EXPECT_FALSE(lost.Find("posingEvent")->asBool());
    // The last frame's step can carry the count below zero, so the check does not ask for exactly
    // 0.
    EXPECT_LE(lost.Find("countDown")->asDouble(), 0);
    // Two locked legs and the snapped root make 3, short of the 5 needed to win.
    EXPECT_EQ(lost.Find("correctPositions")->asInt(), 3);
    EXPECT_TRUE(lost.Find("photographerShown")->asBool());
    EXPECT_TRUE(Shown(dumps_[2], "Canvas/failedPopUp"));
    EXPECT_EQ(Logged("Failed level_2_1"), 1);
    EXPECT_EQ(Logged("Cleared level_2_1"), 0);
    EXPECT_EQ(PoseWins(dumps_[2]), 0);
    EXPECT_EQ(dumps_[2].Find("levelManager")->Find("subLevel")->asInt(), 1);

    // The failure pop-up comes first; the lose menu is checked only in the next dump, when the
    // photographer is gone.
    EXPECT_TRUE(Shown(dumps_[3], "Canvas/loseMenu"));
    EXPECT_FALSE(Pose(dumps_[3]).Find("photographerShown")->asBool());
}

}  // namespace
