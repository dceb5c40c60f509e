// The singing event in the real game, through strut-sim sessions: the kept scripts that win and
// lose a song, and a song played by reading the notes off the dumps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/GameData.h"
#include "platform/core/Log.h"
#include "tests/apps/strut-sim/EventSessionFixture.h"

namespace {

class SingSimTest : public EventSessionFixture {
  protected:
    SingSimTest() : EventSessionFixture("strut-sing-sim") {}
    static const Json& Song(const Json& d) { return *d.Find("events")->Find("sing"); }
    static int Int(const Json& d, const char* key) {
        return static_cast<int>(Song(d).Find(key)->asInt());
    }
    static bool Bool(const Json& d, const char* key) { return Song(d).Find(key)->asBool(); }
    int LoggedLike(const std::string& prefix) const {
        int n = 0;
        for (const std::string& l : logLines_) n += l.rfind(prefix, 0) == 0;
        return n;
    }
};

TEST_F(SingSimTest, TheWinScriptSingsEveryNote) {
    RunScript("sing-win.sim");
    ASSERT_EQ(dumps_.size(), 4u);
    const Json& open = dumps_[0];
    ASSERT_TRUE(Shown(open, "Canvas/eventSing"));
    EXPECT_TRUE(Bool(open, "singTutorial"));
    EXPECT_FALSE(Bool(open, "playing"));
    EXPECT_EQ(Song(open).Find("notes")->asArray().size(), 10u);
    EXPECT_DOUBLE_EQ(Song(open).Find("noteSpeed")->asDouble(), 250);

    const Json& started = dumps_[1];
    EXPECT_FALSE(Bool(started, "singTutorial"));
    EXPECT_TRUE(Bool(started, "playing"));
    EXPECT_EQ(Int(started, "errorCount"), 0) << "the tutorial tap is not judged";

    const Json& sung = dumps_[2];
    EXPECT_FALSE(Bool(sung, "playing"));
    EXPECT_EQ(Int(sung, "missCount"), 0) << "re-time the taps from the note positions in dump 2";
    EXPECT_EQ(Int(sung, "errorCount"), 0);
    EXPECT_TRUE(Song(sung).Find("notes")->asArray().empty());
    EXPECT_EQ(Logged("Cleared level_4_1"), 1);
    EXPECT_EQ(LoggedLike("Failed level_"), 0);
    EXPECT_EQ(sung.Find("levelManager")->Find("subLevel")->asInt(), 2);

    // The performance is over: the panel is gone and he runs on, no longer singing.
    const Json& after = dumps_[3];
    EXPECT_FALSE(Shown(after, "Canvas/eventSing"));
    EXPECT_FALSE(Shown(after, "Canvas/loseMenu"));
    const std::string state = after.Find("player")->Find("state")->asString();
    EXPECT_TRUE(state == "MaleRun" || state == "DragRun") << state;
    EXPECT_FALSE(after.Find("levelManager")->Find("doingEvent")->asBool());
}

TEST_F(SingSimTest, TheLoseScriptLetsTheNotesThrough) {
    RunScript("sing-lose.sim");
    ASSERT_EQ(dumps_.size(), 2u);
    const Json& open = dumps_[0];
    ASSERT_TRUE(Shown(open, "Canvas/eventSing"));
    EXPECT_FALSE(Bool(open, "singTutorial"));
    EXPECT_EQ(Int(open, "notesAmount"), 12);
    EXPECT_DOUBLE_EQ(Song(open).Find("noteSpeed")->asDouble(), 300);

    const Json& lost = dumps_[1];
    EXPECT_FALSE(Bool(lost, "playing"));
    EXPECT_GE(Int(lost, "missCount"), 3);
    EXPECT_EQ(Int(lost, "errorCount"), 0);
    EXPECT_EQ(Logged("Failed level_9_1"), 1);
    EXPECT_EQ(LoggedLike("Cleared level_"), 0) << "the last note let through reports no win";
    EXPECT_EQ(lost.Find("levelManager")->Find("subLevel")->asInt(), 1);
    EXPECT_FALSE(Shown(lost, "Canvas/eventSing"));
    EXPECT_TRUE(Shown(lost, "Canvas/loseMenu"));
    EXPECT_TRUE(lost.Find("gameManager")->Find("gameOver")->asBool());
    // The rival won: she ends in her own celebration, not back in her song.
    EXPECT_EQ(Song(lost).Find("rivalState")->asString(), "EventEndGood");
}

// Taps timed by what the dumps show, frame by frame, so the song is won whatever the notes'
// gaps: the twelfth level's harder row (level index 11: 14 notes at 350, no tutorial).
TEST_F(SingSimTest, ASongPlayedFromTheDumpsIsWon) {
    GameData::Initialize();
    GameData::level = 11;
    ASSERT_TRUE(GameData::SaveGameData());
    Do("launch\nwait 1\nscene 2\n");
    Json d = WaitForPanel("Canvas/eventSing", 40);
    ASSERT_TRUE(Shown(d, "Canvas/eventSing"));
    ASSERT_EQ(d.Find("levelManager")->Find("event")->asString(), "Singing");
    EXPECT_EQ(Int(d, "notesAmount"), 14);
    EXPECT_DOUBLE_EQ(Song(d).Find("noteSpeed")->asDouble(), 350);
    int taps = 0;
    for (int f = 0; f < 1500 && Logged("Cleared level_12_1") + Logged("Failed level_12_1") == 0;
         ++f) {
        bool inCircle = false;
        for (const Json& n : Song(d).Find("notes")->asArray())
            inCircle |= n.Find("canBePressed")->asBool();
        if (inCircle) {
            // A press anywhere on the screen.
            Do("down 500 1800\nframes 1\nup\n");
            ++taps;
        } else {
            Do("frames 1\n");
        }
        d = Dump();
    }
    EXPECT_EQ(Int(d, "missCount"), 0);
    EXPECT_EQ(Int(d, "errorCount"), 0);
    EXPECT_GE(taps, 1);
    EXPECT_LE(taps, 14);
    EXPECT_EQ(Logged("Cleared level_12_1"), 1);
    EXPECT_FALSE(Bool(d, "playing"));
}

}  // namespace
