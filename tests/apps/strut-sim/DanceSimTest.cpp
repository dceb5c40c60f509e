// The dance of the third level won and lost through strut-sim sessions, from the scripts kept
// beside this file. Each script taps the dance button at a moment it relies on with the sim's
// fixed seed; the test runs the lines before the tap, confirms from the dump that a tap now gives
// the verdict the script is after (the needle's window has a random centre), and otherwise steps
// frame by frame to a moment that does, so a change of layout or random draws cannot turn a win
// into a loss. The rest of the script then plays the verdict out.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "tests/apps/strut-sim/EventSessionFixture.h"

namespace {

constexpr const char* kTap = "tap Canvas/eventDance/eventButton";

class DanceSimTest : public EventSessionFixture {
  protected:
    DanceSimTest() : EventSessionFixture("strut-dance-sim") {}
    static const Json& Dance(const Json& d) { return *d.Find("events")->Find("dance"); }

    // Runs the script up to its tap, then to a frame where the tap wins (or loses), then the tap
    // and the rest. The dumps after the tap are in dumps_.
    void Play(const std::string& file, bool win) {
        std::string text;
        ASSERT_TRUE(ReadScript(file, text)) << file;
        std::istringstream in(text);
        std::stringstream before, after;
        bool tapped = false;
        for (std::string line; std::getline(in, line);) {
            if (line == kTap) tapped = true;
            (tapped ? after : before) << line << "\n";
        }
        ASSERT_TRUE(tapped) << file << " has no '" << kTap << "'";
        Do(before.str());
        Json d = Dump();
        for (int i = 0; i < 40 && !Dance(d).Find("shown")->asBool(); ++i) {
            Do("wait 0.5\n");
            d = Dump();
        }
        ASSERT_TRUE(Dance(d).Find("shown")->asBool()) << "the dance panel never opened";
        ASSERT_TRUE(Dance(d).Find("buttonInteractable")->asBool());
        // About two sweeps of the needle: every position comes by.
        for (int frame = 0; frame < 160 && Dance(d).Find("currentInput")->asBool() != win;
             ++frame) {
            Do("frames 1\n");
            d = Dump();
        }
        ASSERT_EQ(Dance(d).Find("currentInput")->asBool(), win);
        const double spot = Dance(d).Find("correctSpot")->asDouble();
        const double half = Dance(d).Find("correctHalf")->asDouble();
        EXPECT_EQ(half, static_cast<double>(0.14f));
        EXPECT_NEAR(Dance(d).Find("redFillLeft")->asDouble(), spot - half, 1e-6);
        EXPECT_NEAR(Dance(d).Find("redFillRight")->asDouble(), 1 - (spot + half), 1e-6);
        dumps_.clear();
        Do(after.str());
        ASSERT_GE(dumps_.size(), 2u) << file << " dumps after the tap and at its end";
    }
};

TEST_F(DanceSimTest, AWinningTapClearsTheStretchAndTheRunGoesOn) {
    Play("dance-win.sim", true);
    const Json& tapped = dumps_.front();
    EXPECT_FALSE(Dance(tapped).Find("tapTimedEvent")->asBool());
    EXPECT_FALSE(Dance(tapped).Find("buttonInteractable")->asBool());
    EXPECT_TRUE(tapped.Find("levelManager")->Find("doingEvent")->asBool());
    EXPECT_EQ(tapped.Find("levelManager")->Find("subLevel")->asInt(), 2);
    EXPECT_EQ(Logged("Cleared level_3_1"), 1);
    EXPECT_EQ(Logged("Failed level_3_1"), 0);

    const Json& end = dumps_.back();
    EXPECT_FALSE(Shown(end, "Canvas/eventDance"));
    EXPECT_FALSE(end.Find("levelManager")->Find("doingEvent")->asBool());
    EXPECT_EQ(end.Find("levelManager")->Find("subLevel")->asInt(), 2);
    EXPECT_FALSE(end.Find("gameManager")->Find("gameOver")->asBool());
    EXPECT_EQ(end.Find("player")->Find("state")->asString(), "MaleRun");
}

TEST_F(DanceSimTest, ALosingTapFailsTheLevelAndOpensTheLoseMenu) {
    Play("dance-lose.sim", false);
    const Json& tapped = dumps_.front();
    EXPECT_FALSE(Dance(tapped).Find("tapTimedEvent")->asBool());
    EXPECT_FALSE(Dance(tapped).Find("buttonInteractable")->asBool());
    EXPECT_TRUE(tapped.Find("levelManager")->Find("doingEvent")->asBool());
    EXPECT_EQ(tapped.Find("levelManager")->Find("subLevel")->asInt(), 1);
    EXPECT_EQ(Logged("Failed level_3_1"), 1);
    EXPECT_EQ(Logged("Cleared level_3_1"), 0);

    const Json& end = dumps_.back();
    EXPECT_TRUE(Shown(end, "Canvas/loseMenu"));
    EXPECT_FALSE(Shown(end, "Canvas/eventDance"));
    EXPECT_TRUE(end.Find("gameManager")->Find("gameOver")->asBool());
    EXPECT_EQ(end.Find("levelManager")->Find("subLevel")->asInt(), 1);
}

}  // namespace
