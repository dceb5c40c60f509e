// The home screen, its shop bar, the tutorial's overlay, the level scenes' tabbed shop and the
// home scene's dressing room are files (content/ui/Home.json, HomeShop.json, Tutorial.json,
// Shop.json with their entries' templates; content/scenes/Home.scene.json): built as the scenes
// build them, with the catalogue's entries and doll pictures made by code, they must make the
// very trees their C++ builders made before the layout moved to the files (Home.tree.json,
// Tutorial.tree.json, Shop.tree.json, HomeScene.tree.json, written from the builders' trees
// through the same dump).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "content/SceneFiles.h"
#include "content/UiKit.h"
#include "content/runway/ApparelCatalogue.h"
#include "content/shop/HomeController.h"
#include "content/shop/ShopController.h"
#include "game/shop/HomeController.h"
#include "game/shop/ShopController.h"
#include "game/shop/ShopDressup.h"
#include "game/shop/ShopUnlocks.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/SceneDump.h"
#include "platform/scene/SceneFile.h"
#include "tests/content/scene/SavedTrees.h"
#include "tests/support/FreshEngineTest.h"

namespace {
using SavedTrees::Golden;
using SavedTrees::Tree;

class ShopFilesTest : public FreshEngineTest {
  protected:
    void SetUp() override {
        FreshEngineTest::SetUp();
        AddApparelManager(*engine->CreateObject("Catalogue"));
        canvas = UiKit::ScreenCanvas("Canvas");
    }
    SceneObject* canvas = nullptr;
};

TEST_F(ShopFilesTest, HomeScreenBuildsTheTreeTheBuilderMade) {
    const std::string want = Golden("Home.tree.json");
    ASSERT_FALSE(want.empty());
    HomeController* home = BuildHomeScreen(*canvas);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(Tree(home->gameObject()), want);
    // What the tree cannot show: each section lists its entries, in order, and the tutorial's
    // wig is the first.
    const Ref<ShopUnlocks>* sections[] = {&home->hairUnlocks, &home->makeupUnlocks,
                                          &home->topUnlocks, &home->skirtUnlocks,
                                          &home->heelUnlocks};
    for (int s = 0; s < kItemCount; ++s) {
        ASSERT_TRUE(*sections[s]);
        const auto& list = (*sections[s])->itemList;
        ASSERT_EQ(static_cast<int>(list.size()),
                  ApparelCatalogue::PieceCount(static_cast<Item>(s)));
        for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i]->item, static_cast<int>(i));
    }
    ASSERT_TRUE(home->firstWig);
    EXPECT_EQ(home->firstWig->name, "hairItem0");
}

// The reload key rebuilds home from its file with its entries made again, as a load makes them.
TEST_F(ShopFilesTest, ReloadedHomeScreenHasItsEntries) {
    const std::string want = Golden("Home.tree.json");
    ASSERT_NE(BuildHomeScreen(*canvas), nullptr);
    EXPECT_EQ(SceneFiles::Library().ReloadInPlace(*engine), 1);
    engine->Step(1.f / 60);
    Transform* panel = canvas->transform().Find("homeMenu");
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(canvas->transform().children().size(), 1u);
    EXPECT_EQ(Tree(panel->gameObject()), want);
    auto* home = panel->gameObject().GetComponent<HomeController>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->heelUnlocks);
    EXPECT_EQ(static_cast<int>(home->heelUnlocks->itemList.size()),
              ApparelCatalogue::PieceCount(Item::Shoes));
}

TEST_F(ShopFilesTest, TabbedShopBuildsTheTreeTheBuilderMade) {
    const std::string want = Golden("Shop.tree.json");
    ASSERT_FALSE(want.empty());
    ShopController* shop = BuildTabbedShop(*canvas);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(Tree(shop->gameObject()), want);
    Transform* preview = shop->transform().Find("shopCard/preview");
    ASSERT_NE(preview, nullptr);
    auto* dressup = preview->gameObject().GetComponent<ShopDressup>();
    ASSERT_NE(dressup, nullptr);
    const std::vector<Ref<SceneObject>>* lists[] = {&dressup->hairList, &dressup->makeupList,
                                                    &dressup->topList, &dressup->skirtList,
                                                    &dressup->heelList};
    for (int s = 0; s < kItemCount; ++s)
        EXPECT_EQ(static_cast<int>(lists[s]->size()),
                  ApparelCatalogue::PieceCount(static_cast<Item>(s)));
}

// The tutorial's overlay is a template the manager spawns: each clone is built from the file.
TEST_F(ShopFilesTest, TutorialCloneBuildsTheTreeTheBuilderMade) {
    const std::string want = Golden("Tutorial.tree.json");
    ASSERT_FALSE(want.empty());
    SceneObject* tutorial = engine->Instantiate(TutorialTemplate());
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(Tree(*tutorial), want);
    // A second clone is whole too: the file is parsed once and built on each.
    EXPECT_EQ(Tree(*engine->Instantiate(TutorialTemplate())), want);
    // The reload key leaves the clones: the manager spawns the next one from the file.
    EXPECT_EQ(SceneFiles::Library().ReloadInPlace(*engine), 0);
}

TEST_F(ShopFilesTest, DressingRoomBuildsTheTreeTheBuilderMade) {
    const std::string want = Golden("HomeScene.tree.json");
    ASSERT_FALSE(want.empty());
    SceneObject* room = SceneFiles::Instance("scenes/Home.scene.json", nullptr);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(Tree(*room), want);
}
}  // namespace
