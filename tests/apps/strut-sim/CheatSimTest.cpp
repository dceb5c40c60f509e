// The developer menu in strut-sim sessions, from the scripts in scripts/: the seventh tap and a
// wrong code on the first level's start menu, the menu opened at once once the code was
// accepted (its level field refusing bad numbers, its advertisement tests), and a test level
// played through it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/apps/strut-sim/SessionFixture.h"

namespace {

// The test's own access code; the game's comes from the build's settings.
constexpr const char* kCode = "t3stc0de9x7q";

class CheatSimTest : public SessionFixture {
  protected:
    CheatSimTest() : SessionFixture("strut-cheat-sim") {}

    // The script from scripts/, after the access code (configuration, never written into a
    // script; "$CODE" in a script stands for it).
    void RunScript(const std::string& name) {
        std::string script;
        ASSERT_TRUE(ReadScript(name, script)) << name;
        for (size_t at; (at = script.find("$CODE")) != std::string::npos;)
            script.replace(at, 5, kCode);
        Do(std::string("pref ") + "CheatAccessCode " + kCode + "\n" + script);
    }

    static const Json& Cheat(const Json& d) { return *d.Find("cheat"); }
    static bool Flag(const Json& d, const char* object, const char* key) {
        return d.Find(object)->Find(key)->asBool();
    }
    static int Int(const Json& d, const char* object, const char* key) {
        return static_cast<int>(d.Find(object)->Find(key)->asDouble(-1));
    }
    static bool Logged(const Json& d, const std::string& fragment) {
        for (const Json& line : d.Find("log")->asArray())
            if (line.Find("text")->asString().find(fragment) != std::string::npos) return true;
        return false;
    }
    static bool AnyLogged(const std::string& fragment, const std::vector<Json>& dumps) {
        for (const Json& d : dumps)
            if (Logged(d, fragment)) return true;
        return false;
    }
};

TEST_F(CheatSimTest, SixTapsDoNothingTheSeventhAsksAndAWrongCodeClosesWithTheCountAtZero) {
    RunScript("cheat-wrong-code.sim");
    ASSERT_EQ(dumps_.size(), 5u);
    const Json& six = dumps_[1];
    EXPECT_EQ(Int(six, "cheat", "timesTapped"), 6);
    EXPECT_FALSE(Flag(six, "cheat", "codePanelShown"));
    EXPECT_FALSE(Flag(six, "gameManager", "cheatsOpened"));

    const Json& seven = dumps_[2];
    EXPECT_EQ(Int(seven, "cheat", "timesTapped"), 0);
    EXPECT_TRUE(Flag(seven, "cheat", "codePanelShown"));
    EXPECT_FALSE(Flag(seven, "cheat", "buttonShown"));
    EXPECT_TRUE(Flag(seven, "gameManager", "cheatsOpened"));

    // Wrong: the panel closes empty, and the first level still waits on its start menu rather
    // than setting the player walking.
    const Json& wrong = dumps_[3];
    EXPECT_FALSE(Flag(wrong, "cheat", "codePanelShown"));
    EXPECT_FALSE(Flag(wrong, "cheat", "menuShown"));
    EXPECT_TRUE(Flag(wrong, "cheat", "buttonShown"));
    EXPECT_EQ(Int(wrong, "cheat", "timesTapped"), 0);
    EXPECT_EQ(Int(wrong, "cheat", "codeTyped"), 0);
    EXPECT_FALSE(Flag(wrong, "gameManager", "cheatsOpened"));
    EXPECT_FALSE(Flag(wrong, "gameManager", "playing"));
    EXPECT_EQ(wrong.Find("player")->Dump(), dumps_[0].Find("player")->Dump())
        << "the player stands where he stood";
    EXPECT_EQ(wrong.Find("prefs")->Find("cheatsObtained"), nullptr);

    const Json& right = dumps_[4];
    EXPECT_TRUE(Flag(right, "cheat", "menuShown"));
    EXPECT_EQ(Int(right, "prefs", "cheatsObtained"), 1);
    // The code is never printed: not in the stored settings, not in the log.
    for (const Json& d : dumps_) EXPECT_EQ(d.Dump().find(kCode), std::string::npos);
}

TEST_F(CheatSimTest, WithTheCodeOnceAcceptedTheMenuOpensAtOnceAndBadLevelsChangeNothing) {
    RunScript("cheat-obtained.sim");
    ASSERT_EQ(dumps_.size(), 6u);
    EXPECT_TRUE(Flag(dumps_[0], "gameManager", "playing"));
    const Json& open = dumps_[1];
    EXPECT_TRUE(Flag(open, "cheat", "menuShown"));
    EXPECT_FALSE(Flag(open, "cheat", "codePanelShown"));
    EXPECT_TRUE(Flag(open, "gameManager", "cheatsOpened"));
    EXPECT_FALSE(Flag(open, "gameManager", "playing"));
    EXPECT_EQ(Cheat(open).Find("levelField")->asString(), "3");
    for (size_t i : {2u, 3u}) {
        EXPECT_EQ(Int(dumps_[i], "gameData", "level"), 3) << i;
        EXPECT_EQ(Cheat(dumps_[i]).Find("levelField")->asString(), "3") << i;
        EXPECT_TRUE(Logged(dumps_[i], "is not a whole number")) << i;
    }
    EXPECT_EQ(Int(dumps_[4], "gameData", "level"), 12);
    EXPECT_EQ(Int(dumps_[4], "gameData", "gems"), 500);
    // Nothing loaded: the interstitial's close still comes, the rewarded one fails, and the
    // ad manager's journal names the menu's placement.
    const Json& ads = dumps_[5];
    EXPECT_EQ(Cheat(ads).Find("interstitialStatus")->asString(), "success");
    EXPECT_EQ(Cheat(ads).Find("rewardedStatus")->asString(), "failed");
    EXPECT_EQ(Cheat(ads).Find("bannerStatus")->asString(), "Visible");
    EXPECT_NE(ads.Find("ads")->Dump().find("\"Cheats\""), std::string::npos);
    for (const Json& d : dumps_)
        for (const Json& line : d.Find("log")->asArray())
            EXPECT_NE(line.Find("level")->asString(), "error") << line.Dump();
}

TEST_F(CheatSimTest, TheTestLevelControlLoadsTheChosenTestScene) {
    RunScript("cheat-test-level.sim");
    ASSERT_EQ(dumps_.size(), 1u);
    const Json& d = dumps_[0];
    EXPECT_EQ(Int(d, "prefs", "LevelUA"), 1);
    EXPECT_TRUE(AnyLogged("Currently playing UA level", dumps_));
    EXPECT_EQ(d.Find("scene")->Find("name")->asString(), "LongLevel");
}

}  // namespace
