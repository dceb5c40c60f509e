// The lose screen in strut-sim sessions, from the scripts in scripts/: a lost finish bought back
// with a bribe, a lost event revived, a lost event whose countdown runs out and reloads the level
// once, and a lost finish declined, first too early for the decline to be seen. Each script's
// dumps are checked in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/apps/strut-sim/SessionFixture.h"

namespace {

// The helpers each read one dump and turn part of it into a value or a list of strings, so that a
// test can compare order and number in one step. A dump's log and analytics hold just what came
// since the dump before, which is why counts are taken per dump.
class LoseSimTest : public SessionFixture {
  protected:
    LoseSimTest() : SessionFixture("strut-lose-sim") {}

    // The script from scripts/, after the local ad network's key and rewarded unit (build
    // configuration, never written into a script).
    void RunScript(const std::string& name) {
        // A failed ASSERT here leaves only this helper, not the test. The check on the number of
        // dumps that follows each call then stops the test before it indexes into them.
        std::string text;
        ASSERT_TRUE(ReadScript(name, text)) << name;
        // The settings go in ahead of the script's text in the same Do, so they are in place
        // before its first command. Each needs its own newline, or the script's first line would
        // run on from the unit's value.
        Do("pref AdSdkKey " + std::string(86, 'k') + "\npref AdAndroidRewardedUnit rewardedUnit\n" +
           text);
    }

    // Returns a reference into the dump, so the dump must outlive its use.
    static const Json& Lose(const Json& d) { return *d.Find("lose"); }
    // Gives one string per advertisement, such as "Bribe fail", in order. Comparing the whole list
    // therefore also rules out an extra advertisement.
    static std::vector<std::string> Ads(const Json& d) {
        std::vector<std::string> out;
        for (const Json& a : d.Find("ads")->asArray())
            out.push_back(a.Find("placement")->asString() + " " + a.Find("outcome")->asString());
        return out;
    }
    static std::vector<std::string> AppEvents(const Json& d) {
        std::vector<std::string> out;
        for (const Json& a : d.Find("analytics")->asArray())
            if (a.Find("sdk")->asString() == "app") out.push_back(a.Find("name")->asString());
        return out;
    }
    // Keeps events from every sdk whose name contains `_5_1`, so both level_start_5_1 and
    // level_5_1 pass. The parameters are added as JSON text, as in `app level_complete_5_1
    // {"is_fail":1}`, so a changed parameter fails the comparison too.
    static std::vector<std::string> Analytics(const Json& d) {
        std::vector<std::string> out;
        for (const Json& a : d.Find("analytics")->asArray())
            if (a.Find("name")->asString().find("_5_1") != std::string::npos)
                out.push_back(a.Find("sdk")->asString() + " " + a.Find("name")->asString() + " " +
                              a.Find("params")->Dump());
        return out;
    }
    // Each exact match adds 1, so a test can tell a line logged once from one logged twice.
    static int Logged(const Json& d, const std::string& text) {
        int n = 0;
        for (const Json& l : d.Find("log")->asArray()) n += l.Find("text")->asString() == text;
        return n;
    }
    // rfind with position 0 can match only at the start of the name, which makes this a prefix
    // test: the name may go on after `screenTransition`, but a path starting with `Canvas/` does
    // not count.
    static int Wipes(const Json& d) {
        int n = 0;
        for (const Json& p : d.Find("panels")->asArray())
            n += p.asString().rfind("screenTransition", 0) == 0;
        return n;
    }
};

// The offer is followed from its opening through a failed advertisement to a watched one. Dump 3
// is counted but not checked.
TEST_F(LoseSimTest, ALostFinishBoughtBackWithABribeOpensTheWinScreen) {
    RunScript("lose_finish_bribe.sim");
    ASSERT_EQ(dumps_.size(), 6u);
    const Json& opened = dumps_[0];
    EXPECT_TRUE(Lose(opened).Find("shown")->asBool());
    EXPECT_EQ(Lose(opened).Find("offer")->asString(), "bribe");
    EXPECT_EQ(Lose(opened).Find("countdown")->asString(), "8");
    EXPECT_TRUE(Lose(opened).Find("rvButton")->asBool());
    EXPECT_EQ(opened.Find("player")->Find("pieces")->asInt(), 0) << "he passed the rack by";
    EXPECT_TRUE(opened.Find("levelManager")->Find("finalLevel")->asBool()) << "no event on the way";
    EXPECT_EQ(Lose(dumps_[1]).Find("countdown")->asString(), "6");

    // The failed advertisement: the countdown goes on from the time it had.
    const Json& failed = dumps_[2];
    EXPECT_EQ(Ads(failed), std::vector<std::string>{"Bribe fail"});
    EXPECT_TRUE(Lose(failed).Find("shown")->asBool());
    EXPECT_TRUE(Lose(failed).Find("isActive")->asBool());
    EXPECT_TRUE(Lose(failed).Find("rvButton")->asBool());
    EXPECT_TRUE(Lose(failed).Find("noThanksButton")->asBool());
    // The tap itself costs one frame, about 0.0167 seconds. From a count of 6.0 the test expects
    // about 5.983, and the tolerance of 0.001 is small enough that a second lost frame would fail.
    const double before = Lose(dumps_[1]).Find("timeCount")->asDouble();
    EXPECT_NEAR(Lose(failed).Find("timeCount")->asDouble(), before - 1.0 / 60, 1e-3)
        << "one frame for the tap, none lost to the failure";

    // The advertisement watched to its end.
    EXPECT_TRUE(Lose(dumps_[4]).Find("adPending")->asBool());
    // While the advertisement is pending the lose screen is inactive and its decline is off; after
    // the failure above both were on again.
    EXPECT_FALSE(Lose(dumps_[4]).Find("isActive")->asBool());
    EXPECT_FALSE(Lose(dumps_[4]).Find("noThanksButton")->asBool());
    const Json& paid = dumps_[5];
    EXPECT_EQ(Ads(paid), std::vector<std::string>{"Bribe success"});
    EXPECT_FALSE(Lose(paid).Find("shown")->asBool());
    EXPECT_TRUE(Shown(paid, "Canvas/winMenu"));
    EXPECT_EQ(paid.Find("player")->Find("state")->asString(), "Cry");
    // A reloaded level also reports index 2, as the countdown test below shows, so the absence of
    // a wipe is checked along with it.
    EXPECT_EQ(paid.Find("scene")->Find("index")->asInt(), 2) << "no reload";
    EXPECT_EQ(Wipes(paid), 0);
}

TEST_F(LoseSimTest, ALostEventRevivedForAnAdvertisementRunsOn) {
    RunScript("lose_event_revive.sim");
    ASSERT_EQ(dumps_.size(), 4u);
    const Json& opened = dumps_[0];
    EXPECT_EQ(Lose(opened).Find("offer")->asString(), "revive");
    EXPECT_EQ(Lose(opened).Find("countdown")->asString(), "8");
    EXPECT_TRUE(opened.Find("gameManager")->Find("gameOver")->asBool());
    // The lost event is reported before the player answers the offer, unlike a lost finish, which
    // is reported only once it is declined. back() needs at least one app event in this dump.
    EXPECT_EQ(AppEvents(opened).back(), "level_complete_4_1");

    EXPECT_TRUE(Lose(dumps_[1]).Find("adPending")->asBool());
    EXPECT_FALSE(Lose(dumps_[1]).Find("rvButton")->asBool());

    const Json& revived = dumps_[2];
    EXPECT_EQ(Ads(revived), std::vector<std::string>{"Revive success"});
    EXPECT_FALSE(Lose(revived).Find("shown")->asBool());
    // The revive has to undo the game over seen when the offer opened, and it does so without
    // passing through the win screen.
    EXPECT_FALSE(revived.Find("gameManager")->Find("gameOver")->asBool());
    EXPECT_TRUE(revived.Find("gameManager")->Find("playing")->asBool());
    EXPECT_FALSE(Shown(revived, "Canvas/winMenu"));

    const Json& running = dumps_[3];
    EXPECT_EQ(running.Find("player")->Find("state")->asString(), "MaleRun");
    EXPECT_FALSE(running.Find("levelManager")->Find("doingEvent")->asBool());
    EXPECT_EQ(running.Find("levelManager")->Find("subLevel")->asInt(), 1)
        << "a revive is no won event";
    EXPECT_EQ(Wipes(running), 0);
}

TEST_F(LoseSimTest, ALostEventLeftToTheCountdownReloadsTheLevelOnce) {
    RunScript("lose_event_expire.sim");
    ASSERT_EQ(dumps_.size(), 4u);
    EXPECT_EQ(Lose(dumps_[0]).Find("offer")->asString(), "revive");
    EXPECT_EQ(Lose(dumps_[1]).Find("countdown")->asString(), "1");
    // With a second still showing, no wipe may be on screen yet.
    EXPECT_EQ(Wipes(dumps_[1]), 0);
    const Json& reloaded = dumps_[2];
    EXPECT_EQ(reloaded.Find("scene")->Find("index")->asInt(), 2);
    // The saved level counts from zero, so 3 is the level whose events are named level_start_4_1.
    EXPECT_EQ(reloaded.Find("gameData")->Find("level")->asInt(), 3) << "the same level";
    EXPECT_FALSE(Lose(reloaded).Find("shown")->asBool());
    // This dump covers the time since the countdown stood at 1, so a second reload within it would
    // add another level_start_4_1 and break the equality.
    EXPECT_EQ(AppEvents(reloaded), std::vector<std::string>{"level_start_4_1"})
        << "one new start: one reload";
    EXPECT_EQ(Ads(reloaded), std::vector<std::string>{});
    const Json& again = dumps_[3];
    EXPECT_EQ(again.Find("player")->Find("state")->asString(), "MaleRun");
    EXPECT_EQ(Wipes(again), 0);
    // No app event since the last dump means that no late second reload followed.
    EXPECT_TRUE(AppEvents(again).empty());
}

// The script only opens the offer. The test then sends its own commands in the same session, first
// a tap that must be refused and then one that must be taken.
TEST_F(LoseSimTest, NoThanksTakesNoTapBeforeItShowsAndThenEndsTheLevelAsFailedOnce) {
    RunScript("lose_finish_decline.sim");
    ASSERT_EQ(dumps_.size(), 1u);
    const Json& opened = dumps_[0];
    ASSERT_EQ(Lose(opened).Find("offer")->asString(), "bribe");
    EXPECT_EQ(Analytics(opened),
              (std::vector<std::string>{"app level_start_5_1 {}",
                                        "game level_5_1 {\"status\":\"Start\"}"}))
        << "the player has not chosen: nothing reported yet";
    EXPECT_EQ(Logged(opened, "Failed level_5_1"), 0);

    // Its words have not faded in: a finger finds nothing of it there, and nothing happens.
    try {
        // Do reports a refused tap by throwing SimError. If it returns, the next line records the
        // failure but lets the test go on.
        Do("tap Canvas/loseMenu/noThanksButton\n");
        ADD_FAILURE() << "a tap on the unseen decline was taken";
    } catch (const SimError& e) {
        // Checking the message pins down the reason: the button is shown but cannot be tapped yet.
        // A refusal for some other cause would not pass.
        EXPECT_NE(
            e.message.find("'Canvas/loseMenu/noThanksButton' is shown but takes no tap there"),
            std::string::npos)
            << e.message;
    }
    // The 1.1 seconds let the decline become tappable. One dump is taken before the tap, one
    // straight after it and one 1.5 seconds later, when the level has loaded again. `opened` is
    // not used past this point, because adding dumps may move the stored ones.
    Do("wait 1.1\ndump\ntap Canvas/loseMenu/noThanksButton\ndump\nwait 1.5\ndump\n");
    // One dump from the script and three from the commands above; the refused tap added none.
    ASSERT_EQ(dumps_.size(), 4u);
    const Json& shown = dumps_[1];
    EXPECT_TRUE(Lose(shown).Find("shown")->asBool());
    EXPECT_TRUE(Lose(shown).Find("isActive")->asBool()) << "the refused tap declined nothing";
    EXPECT_TRUE(Analytics(shown).empty());
    EXPECT_EQ(Wipes(shown), 0);

    // Declined: the loss is final, reported once, and the level loads again.
    const Json& declined = dumps_[2];
    EXPECT_FALSE(Lose(declined).Find("isActive")->asBool());
    EXPECT_EQ(Logged(declined, "Failed level_5_1"), 1);
    // Losing is also reported as level_complete, with is_fail set to 1 to tell it from a win.
    EXPECT_EQ(Analytics(declined),
              (std::vector<std::string>{"app level_complete_5_1 {\"is_fail\":1}",
                                        "game level_5_1 {\"status\":\"Fail\"}"}));
    const Json& reloaded = dumps_[3];
    EXPECT_EQ(reloaded.Find("scene")->Find("index")->asInt(), 2);
    EXPECT_EQ(reloaded.Find("gameData")->Find("level")->asInt(), 4) << "the same level";
    EXPECT_FALSE(Lose(reloaded).Find("shown")->asBool());
    // The log starts afresh with each dump, so 0 here means the failure was not logged again
    // during the reload.
    EXPECT_EQ(Logged(reloaded, "Failed level_5_1"), 0);
    EXPECT_EQ(AppEvents(reloaded), std::vector<std::string>{"level_start_5_1"});
}

}  // namespace
