// A won level in a strut-sim session whose coin reward a rewarded advertisement multiplies: what
// is paid and saved, the level advanced, the advertisement asked for, and the way home.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/state/GameData.h"
#include "tests/apps/strut-sim/SessionFixture.h"

namespace {

// Runs one kept script and checks its three dumps in turn: the offer on the win screen, the wait
// for the advertisement, and home. The static helpers read a dump's fields, while ads_ gathers the
// advertisements over all of them.
class WinSimTest : public SessionFixture {
  protected:
    WinSimTest() : SessionFixture("strut-win-sim") {}
    // Every call appends, so an advertisement listed in two dumps would stand in ads_ twice and
    // break the exact comparison at the end of the test.
    void OnDump(const Json& j) override {
        for (const Json& a : j.Find("ads")->asArray())
            ads_.push_back(a.Find("kind")->asString() + " " + a.Find("placement")->asString() +
                           " " + a.Find("outcome")->asString());
    }
    // The text comes back empty if nothing was read, which the test asserts against before running
    // it.
    static std::string Script(const char* name) {
        std::string text;
        ReadScript(name, text);
        return text;
    }
    static const Json& Win(const Json& d) { return *d.Find("win"); }
    static bool Live(const Json& d, const char* button) {
        return Win(d).Find("buttons")->Find(button)->asBool();
    }
    static int64_t Data(const Json& d, const char* key) {
        return d.Find("gameData")->Find(key)->asInt();
    }

    std::vector<std::string> ads_;
};

TEST_F(WinSimTest, ARewardedMultiplierPaysTheLevelThreeTimesOrMoreAndGoesHome) {
    const std::string script = Script("win-multiplied.sim");
    ASSERT_FALSE(script.empty());
    Do(script);
    ASSERT_EQ(dumps_.size(), 3u);
    const Json& offer = dumps_[0];
    ASSERT_TRUE(Win(offer).Find("shown")->asBool()) << "the script did not reach the win screen";
    EXPECT_TRUE(Win(offer).Find("needleMoving")->asBool());
    EXPECT_TRUE(Live(offer, "rewardButton"));
    EXPECT_TRUE(Live(offer, "bonusNoThanksButton"));
    EXPECT_EQ(Data(offer, "level"), 1);
    EXPECT_EQ(Data(offer, "gems"), 200) << "the base reward, paid as the screen opened";
    EXPECT_EQ(Win(offer).Find("coinsText")->asString(), "200");
    // A new game's first win fills half the bar towards hair piece 1.
    EXPECT_EQ(Win(offer).Find("progressText")->asString(), "50%");
    EXPECT_EQ(offer.Find("gameData")->Find("unlockProgression")->asDouble(), 0.5);

    const Json& pending = dumps_[1];
    EXPECT_FALSE(Win(pending).Find("needleMoving")->asBool());
    EXPECT_FALSE(Live(pending, "rewardButton"));
    EXPECT_FALSE(Live(pending, "bonusNoThanksButton"));
    const int64_t zone = Win(pending).Find("multiplier")->asInt();
    // The total at home, with the base 200 already counted in it, and never less than three times
    // that base. With the needle on 2 the label reads "+400" but 600 is expected; on 5 both are
    // 1000.
    const int64_t paid = 200 * std::max<int64_t>(3, zone);
    EXPECT_EQ(Win(pending).Find("rewardCoinsText")->asString(), "+" + std::to_string(200 * zone));

    const Json& home = dumps_[2];
    EXPECT_EQ(home.Find("scene")->Find("index")->asInt(), 1);
    EXPECT_EQ(Data(home, "gems"), paid);
    EXPECT_EQ(Data(home, "level"), 1);
    EXPECT_EQ(ads_, (std::vector<std::string>{"rewarded RewardMultiplier success"}));

    // What a fresh launch would read.
    GameData::gems = GameData::level = -1;
    // The -1 put into gems and level just above makes sure that the values checked below come from
    // the load and not from what memory still held.
    GameData::LoadGameData();
    EXPECT_EQ(GameData::gems, paid);
    EXPECT_EQ(GameData::level, 1);
    EXPECT_EQ(GameData::unlockProgression, 0.5f);
}

}  // namespace
