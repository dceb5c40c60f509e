// The level's tabbed shop in a strut-sim session: opened from the start menu, its preview doll
// wears the saved outfit, and a wig bought in the wig tab shows on the doll at once.
#include <gtest/gtest.h>

#include <string>

#include "game/state/GameData.h"
#include "tests/apps/strut-sim/SessionFixture.h"

namespace {

constexpr const char* kDoll = "Canvas/shopMenu/shopCard/preview/";

class TabbedShopSimTest : public SessionFixture {
  protected:
    TabbedShopSimTest() : SessionFixture("strut-tabbed-shop-sim") {}
    // Whether the object at `path` shows in a fresh tree of the game.
    bool InTree(const std::string& path) {
        Do("tree\n");
        for (const Json& p : last_.asArray())
            if (p.asString() == path) return true;
        return false;
    }
};

TEST_F(TabbedShopSimTest, TheDollWearsTheSavedOutfitAndAWigBoughtInTheTab) {
    GameData::Initialize();
    GameData::hair = 1;
    GameData::UnlockedPieces(::Item::Wig).Add(1);
    GameData::heel = 0;
    GameData::UnlockedPieces(::Item::Shoes).Add(0);
    GameData::gems = 5000;
    ASSERT_TRUE(GameData::SaveGameData());

    Do("launch\nwait 1\ntap shopButton\nwait 0.5\n");
    EXPECT_TRUE(InTree(std::string(kDoll) + "hairList/hair1"));
    EXPECT_TRUE(InTree(std::string(kDoll) + "heelList/heel0"));
    EXPECT_FALSE(InTree(std::string(kDoll) + "topList/top0")) << "no top is worn";

    Do("tap hairIcon2\nframes 1\n");
    EXPECT_TRUE(InTree(std::string(kDoll) + "hairList/hair2"));
    EXPECT_FALSE(InTree(std::string(kDoll) + "hairList/hair1"));
    const Json d = Dump();
    EXPECT_EQ(d.Find("gameData")->Find("hair")->asInt(), 2);
    const Json& doll = *d.Find("shop")->Find("tabbed")->Find("doll");
    ASSERT_EQ(doll.Find("hair")->asArray().size(), 1u);
    EXPECT_EQ(doll.Find("hair")->asArray()[0].asInt(), 2);
    EXPECT_TRUE(doll.Find("top")->asArray().empty());
}

}  // namespace
