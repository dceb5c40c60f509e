// The home shop in strut-sim sessions: a purchase and an advertisement unlock that survive a
// relaunch, and the tutorial's first purchase from start to end.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/apps/strut-sim/SessionFixture.h"

namespace {

// Plays shop scripts through a live session and checks the home shop from the dumps they print.
// `Do` runs the script; each printed line reaches `OnDump`, which appends it to the `dumps_`
// declared here. That vector hides the base's member of the same name, so the sizes asserted below
// count each line once. The tests then address dumps by position, so adding or removing a dump in
// a script shifts the indexes used here.
class ShopSimTest : public SessionFixture {
  protected:
    ShopSimTest() : SessionFixture("strut-shop-sim") {}
    void OnDump(const Json& j) override { dumps_.push_back(j); }
    // An unreadable file yields empty text instead of an error, which is why both tests assert
    // that the script is not empty before running it.
    static std::string Script(const char* name) {
        std::ifstream in(std::string(STRUT_TEST_SOURCE_DIR) + "/scripts/" + name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The reference points into `d`, so the dump must outlive it. A dump without a shop object is
    // printed whole in the failure.
    static const Json& Home(const Json& d) {
        const Json* shop = d.Find("shop");
        EXPECT_TRUE(shop && shop->isObject()) << d.Dump();
        return *shop->Find("home");
    }
    static std::string EntryState(const Json& d, const char* slot, int piece) {
        return Home(d)
            .Find("entries")
            ->Find(slot)
            ->asArray()[static_cast<size_t>(piece)]
            .Find("state")
            ->asString();
    }
    static int64_t Data(const Json& d, const char* key) {
        return d.Find("gameData")->Find(key)->asInt();
    }
    // A null stage becomes "none", so a finished tutorial can be compared like any named stage.
    static std::string Stage(const Json& d) {
        const Json* s = d.Find("shop")->Find("tutorialStage");
        return s->isNull() ? "none" : s->asString();
    }
    std::vector<Json> dumps_;
};

// The four dumps are home, after the purchase, after the advertisement and after the relaunch.
// Gems fall from 1200 to 200 for heel 2 and stay at 200 when heel 1 is unlocked, since an
// advertisement costs none.
TEST_F(ShopSimTest, APurchaseAndAnAdvertisementUnlockSurviveARelaunch) {
    const std::string script = Script("shop-purchase.sim");
    ASSERT_FALSE(script.empty());
    Do(script);
    ASSERT_EQ(dumps_.size(), 4u);
    const Json& atHome = dumps_[0];
    EXPECT_EQ(atHome.Find("scene")->Find("index")->asInt(), 1);
    EXPECT_TRUE(Home(atHome).Find("startPrompt")->asBool());
    EXPECT_FALSE(Home(atHome).Find("shopOpen")->asBool());
    EXPECT_TRUE(Home(atHome).Find("badges")->Find("heel")->asBool()) << "1200 gems buy heels";
    EXPECT_FALSE(atHome.Find("gameManager")->Find("playing")->asBool()) << "home waits";

    const Json& bought = dumps_[1];
    EXPECT_EQ(Home(bought).Find("openSection")->asString(), "heel");
    EXPECT_EQ(EntryState(bought, "heel", 2), "selected");
    EXPECT_EQ(EntryState(bought, "heel", 1), "ad");
    EXPECT_EQ(Data(bought, "gems"), 200);
    EXPECT_EQ(Data(bought, "heel"), 2);

    const Json& unlocked = dumps_[2];
    EXPECT_EQ(EntryState(unlocked, "heel", 1), "selected");
    EXPECT_EQ(EntryState(unlocked, "heel", 2), "unlocked");
    EXPECT_EQ(EntryState(unlocked, "heel", 4), "noad") << "the cooldown runs";
    EXPECT_EQ(Data(unlocked, "gems"), 200);

    const Json& relaunched = dumps_[3];
    EXPECT_EQ(relaunched.Find("scene")->Find("index")->asInt(), 1);
    EXPECT_EQ(Data(relaunched, "gems"), 200);
    EXPECT_EQ(Data(relaunched, "heel"), 1);
    // The list keeps the order of unlocking: 2 was bought first, then 1 came by advertisement.
    EXPECT_EQ(relaunched.Find("gameData")->Find("heelsUnlocked")->Dump(), "[2,1]");
    EXPECT_EQ(EntryState(relaunched, "heel", 1), "selected");
    EXPECT_EQ(EntryState(relaunched, "heel", 2), "unlocked");
    EXPECT_EQ(EntryState(relaunched, "heel", 0), "buy");
}

// One dump per stage: OpenShop, Buy, CloseShop, Play, then none. Start and back buttons are
// withheld at the stages where they would lead the player away from the purchase.
TEST_F(ShopSimTest, TheTutorialsFirstPurchaseFromStartToEnd) {
    const std::string script = Script("shop-tutorial.sim");
    ASSERT_FALSE(script.empty());
    Do(script);
    ASSERT_EQ(dumps_.size(), 5u);
    EXPECT_EQ(Stage(dumps_[0]), "OpenShop");
    EXPECT_EQ(Data(dumps_[0], "gems"), 200);
    EXPECT_FALSE(Home(dumps_[0]).Find("startButton")->asBool());
    EXPECT_FALSE(Home(dumps_[0]).Find("sectionButtons")->Find("top")->asBool());
    EXPECT_FALSE(Home(dumps_[0]).Find("badges")->Find("top")->asBool());

    EXPECT_EQ(Stage(dumps_[1]), "Buy");
    EXPECT_TRUE(dumps_[1].Find("shop")->Find("isShowingAd")->asBool());
    EXPECT_FALSE(Home(dumps_[1]).Find("backButton")->asBool());
    EXPECT_EQ(EntryState(dumps_[1], "hair", 1), "noad");

    EXPECT_EQ(Stage(dumps_[2]), "CloseShop");
    // The purchase takes the whole 200 gems seen in the first dump.
    EXPECT_EQ(Data(dumps_[2], "gems"), 0);
    EXPECT_EQ(EntryState(dumps_[2], "hair", 0), "selected");

    EXPECT_EQ(Stage(dumps_[3]), "Play");
    EXPECT_FALSE(Home(dumps_[3]).Find("shopOpen")->asBool());
    EXPECT_TRUE(Home(dumps_[3]).Find("startButton")->asBool());

    EXPECT_EQ(Stage(dumps_[4]), "none") << "done: not shown again";
    EXPECT_EQ(Data(dumps_[4], "hair"), 0);
    EXPECT_TRUE(Home(dumps_[4]).Find("sectionButtons")->Find("top")->asBool());
}

}  // namespace
