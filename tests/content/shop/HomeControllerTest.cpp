// The home screen's content as the home scene builds it: every field's object is there under its
// field's name, each section offers a real choice, the first wig is the tutorial's, and the
// tutorial template fills every field of its manager.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/runway/ApparelCatalogue.h"
#include "content/shop/HomeController.h"
#include "game/runway/TutorialManager.h"
#include "tests/game/shop/HomeFixture.h"

namespace hometest {
namespace {

// Adds nothing to HomeTest: the derived name groups these tests as a suite of their own, while
// Launch, home and engine come from the base.
class HomeScreenTest : public HomeTest {};

TEST_F(HomeScreenTest, FieldsNameTheirObjectsAndEachSectionOffersARealChoice) {
    Launch();
    EXPECT_EQ(home->startButton->name, "startButton");
    EXPECT_EQ(home->startButtonVisual->name, "startButtonVisual");
    EXPECT_EQ(home->backButton->gameObject().name, "backButton");
    EXPECT_EQ(home->shopBar->name, "shopBar");
    EXPECT_EQ(home->hairScroll->gameObject().name, "hairShop") << "the hair list scrolls";
    EXPECT_EQ(home->firstWig->name, "hairItem0");
    EXPECT_EQ(HomeManager::Instance->cam->gameObject().name, "cam");
    // The three arrays run in one order, and it must be Item's numeric order: index s is also cast
    // to Item for the piece count and compared with each entry's type. Reordering one array alone
    // would pair a section's badge with another section's list.
    const char* keys[] = {"hair", "makeup", "top", "skirt", "heel"};
    const Ref<ShopUnlocks>* sections[] = {&home->hairUnlocks, &home->makeupUnlocks,
                                          &home->topUnlocks, &home->skirtUnlocks,
                                          &home->heelUnlocks};
    const Ref<SceneObject>* badges[] = {&home->hairBadge, &home->makeupBadge, &home->topBadge,
                                        &home->skirtBadge, &home->heelBadge};
    for (int s = 0; s < 5; ++s) {
        SCOPED_TRACE(keys[s]);
        EXPECT_EQ((*badges[s])->name, std::string(keys[s]) + "Badge");
        // The reference is followed on the next line, so an unset one has to stop the test here.
        ASSERT_TRUE(*sections[s]);
        const auto& list = (*sections[s])->itemList;
        ASSERT_EQ(static_cast<int>(list.size()),
                  ApparelCatalogue::PieceCount(static_cast<Item>(s)));
        // Gathered over the whole section: one piece of a kind is enough to set its flag, and all
        // three flags must be set after the loop.
        bool payOnly = false, adOnly = false, both = false;
        std::set<int> prices;
        for (size_t i = 0; i < list.size(); ++i) {
            const ShopItem& e = *list[i];
            EXPECT_EQ(e.item, static_cast<int>(i));
            EXPECT_EQ(static_cast<int>(e.type), s);
            for (const SceneObject* mark :
                 {e.lockedLabel.get(), e.buyLabel.get(), e.adLabel.get(), e.noAdLabel.get()})
                ASSERT_NE(mark, nullptr);
            EXPECT_EQ(e.lockedLabel->name, "lockedLabel");
            EXPECT_EQ(e.noAdLabel->name, "noAdLabel");
            EXPECT_EQ(e.itemImage->gameObject().name, "itemImage");
            EXPECT_EQ(e.selected->gameObject().name, "selected");
            EXPECT_TRUE(e.canBuy || e.canRV) << "every piece can be had";
            payOnly |= e.canBuy && !e.canRV;
            adOnly |= e.canRV && !e.canBuy;
            both |= e.canBuy && e.canRV;
            // A set keeps distinct prices, so pieces at 200, 200 and 300 would count as two and
            // fail the check for three.
            if (e.canBuy) prices.insert(e.gemPrice);
            EXPECT_EQ(e.tutorial, s == 0 && i == 0);
        }
        EXPECT_TRUE(payOnly && adOnly && both);
        EXPECT_GE(prices.size(), 3u) << "cheap and dear pieces";
    }
    EXPECT_EQ(home->firstWig->GetComponent<ShopItem>()->Price(), 200);
}

// Looks the manager up on the spawned object itself, not among its children, so the component must
// sit on the template's top object. The names are then read through the manager's fields, which
// fails if one was left unset.
TEST_F(HomeScreenTest, TheTutorialTemplateFillsItsManager) {
    engine->BeginConstruction();
    SceneObject* spawned = engine->Instantiate(TutorialTemplate());
    engine->EndConstruction();
    auto* t = spawned->GetComponent<TutorialManager>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->highlighter->gameObject().name, "highlighter");
    EXPECT_EQ(t->highlighterCanvasGroup->gameObject().name, "highlighterCanvasGroup");
    EXPECT_EQ(t->tutorialCanvas->gameObject().name, "tutorialCanvas");
    EXPECT_FALSE(t->tutorialCanvas->blocksRaycasts) << "the overlay lets every tap through";
    EXPECT_EQ(t->hand->gameObject().name, "hand");
    EXPECT_EQ(t->textMesh->gameObject().name, "textMesh");
}

}  // namespace
}  // namespace hometest
