// A first level played through in a strut-sim session: from the start tap to the event spot,
// the event's result through its panel, the run on to the judges and their verdict, with the
// level's analytics and log lines as a player's session leaves them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/apps/strut-sim/EventSessionFixture.h"

namespace {

class FinishSimTest : public EventSessionFixture {
  protected:
    FinishSimTest() : EventSessionFixture("strut-finish-sim") {}
    // Each dump carries the analytics and log lines since the one before.
    void OnDump(const Json& j) override {
        EventSessionFixture::OnDump(j);
        for (const Json& a : j.Find("analytics")->asArray())
            if (a.Find("sdk")->asString() == "app")
                appEvents_.push_back(a.Find("name")->asString());
    }

    std::vector<std::string> appEvents_;
};

TEST_F(FinishSimTest, TheFirstLevelFromTheTapThroughAWonEventToTheJudgesVerdict) {
    Do("launch\nwait 1\ntap startControl\n");
    // The first level's spot holds the twerk; its panel opens once he stands there.
    Json d = WaitForPanel("Canvas/eventTwerk", 90);
    ASSERT_TRUE(Shown(d, "Canvas/eventTwerk"));
    EXPECT_EQ(d.Find("levelManager")->Find("event")->asString(), "Twerking");
    EXPECT_EQ(d.Find("player")->Find("state")->asString(), "EventIdle");

    // He wins the twerk by dragging up and down, as the kept script does.
    std::string twerk = "down screenButton\nframes 2\n";
    for (int i = 0; i < 10; ++i) twerk += "move 562 1418\nframes 3\nmove 562 1018\nframes 3\n";
    Do(twerk + "up\nwait 5.6\n");
    d = Dump();
    EXPECT_FALSE(Shown(d, "Canvas/eventTwerk"));
    EXPECT_EQ(d.Find("levelManager")->Find("subLevel")->asInt(), 2);
    EXPECT_FALSE(d.Find("levelManager")->Find("doingEvent")->asBool());
    EXPECT_EQ(d.Find("player")->Find("state")->asString(), "MaleRun") << "running on, unclothed";
    EXPECT_EQ(Logged("Cleared level_1_1"), 1);

    d = WaitForPanel("Canvas/winMenu", 120);
    ASSERT_TRUE(Shown(d, "Canvas/winMenu")) << "the first level cannot be lost at the judges";
    EXPECT_FALSE(Shown(d, "Canvas/loseMenu"));
    EXPECT_EQ(d.Find("player")->Find("state")->asString(), "Dance");
    EXPECT_TRUE(d.Find("gameManager")->Find("gameOver")->asBool());
    const auto& judges = d.Find("levelManager")->Find("judges")->asArray();
    ASSERT_EQ(judges.size(), 3u);
    for (const Json& j : judges) {
        EXPECT_EQ(j.Find("score")->asString(), "10");
        EXPECT_EQ(j.Find("state")->asString(), "Stand Clap");
    }
    Do("wait 1\n");
    d = Dump();
    for (const Json& j : d.Find("levelManager")->Find("judges")->asArray())
        EXPECT_FALSE(j.Find("boardShown")->asBool()) << "a standing judge puts the board down";
    EXPECT_EQ(Logged("Cleared level_1_2"), 1);
    EXPECT_EQ(appEvents_, (std::vector<std::string>{"level_start_1_1", "level_complete_1_1",
                                                    "level_start_1_2", "level_complete_1_2"}));
}

}  // namespace
