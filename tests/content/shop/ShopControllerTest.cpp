// The level scenes' tabbed shop as authored: its preview doll carries one tinted catalogue
// picture per piece in lists named after ShopDressup's fields, placed head to feet, and a piece
// chosen in a tab shows on the doll the next frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/runway/ApparelCatalogue.h"
#include "game/flow/UIManager.h"
#include "game/shop/ShopController.h"
#include "game/shop/ShopDressup.h"
#include "game/state/GameData.h"
#include "game/state/Item.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/content/LevelSceneFixture.h"

namespace {

class TabbedShopContentTest : public LevelSceneFixture {
  protected:
    TabbedShopContentTest() : LevelSceneFixture("strut-tabbed-shop") {}

    ShopDressup* Doll() {
        UIManager* ui = UIManager::Instance.get();
        if (!ui || !ui->shopMenu) return nullptr;
        return ui->shopMenu->gameObject().GetComponentInChildren<ShopDressup>(true);
    }
    ShopDressup& Lists(std::vector<Ref<SceneObject>>* (&out)[kItemCount]) {
        ShopDressup* d = Doll();
        EXPECT_NE(d, nullptr);
        out[0] = &d->hairList;
        out[1] = &d->makeupList;
        out[2] = &d->topList;
        out[3] = &d->skirtList;
        out[4] = &d->heelList;
        return *d;
    }
    static std::vector<int> ShownPieces(const std::vector<Ref<SceneObject>>& list) {
        std::vector<int> out;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] && list[i]->activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    }
};

TEST_F(TabbedShopContentTest, TheDollHasEveryCataloguePieceTintedInListsNamedAfterTheFields) {
    ASSERT_NE(Doll(), nullptr);
    std::vector<Ref<SceneObject>>* lists[kItemCount];
    ShopDressup& doll = Lists(lists);
    EXPECT_EQ(doll.gameObject().name, "preview");
    const char* const names[] = {"hairList", "makeupList", "topList", "skirtList", "heelList"};
    float above = 1e9f;
    for (int s = 0; s < kItemCount; ++s) {
        const Item slot = static_cast<Item>(s);
        const ApparelData data = ApparelCatalogue::Data(slot);
        const std::vector<Ref<SceneObject>>& list = *lists[s];
        ASSERT_EQ(static_cast<int>(list.size()), ApparelCatalogue::PieceCount(slot)) << names[s];
        for (size_t p = 0; p < list.size(); ++p) {
            ASSERT_TRUE(list[p]) << names[s] << " " << p;
            EXPECT_EQ(list[p]->transform().parent()->gameObject().name, names[s]);
            auto* image = list[p]->GetComponent<Image>();
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->sprite, data.ui[p]) << names[s] << " " << p;
            EXPECT_EQ(image->color, data.material[p].color) << names[s] << " " << p;
            EXPECT_FALSE(image->raycastTarget) << "the doll never takes a tab's tap";
        }
        // Head, face, torso, legs, feet: each slot sits no higher than the one before it.
        const float y = list[0]->GetComponent<RectTransform>()->anchoredPosition().y;
        EXPECT_LE(y, above) << names[s];
        above = y;
    }
}

TEST_F(TabbedShopContentTest, TheWornPieceShowsAndAPieceChosenInATabShowsTheNextFrame) {
    std::vector<Ref<SceneObject>>* lists[kItemCount];
    ShopDressup& doll = Lists(lists);
    UIManager::Instance->OpenShop();
    engine.Step(1.f / 60);
    for (int s = 0; s < kItemCount; ++s) {
        const int worn = GameData::WornPiece(static_cast<Item>(s));
        EXPECT_EQ(ShownPieces(*lists[s]), worn < 0 ? std::vector<int>{} : std::vector<int>{worn})
            << "slot " << s;
    }

    // A wig bought in the open wig tab replaces the one worn.
    GameData::gems = 5000;
    SceneObject* icon = engine.Find("hairIcon2");
    ASSERT_NE(icon, nullptr);
    icon->GetComponent<Button>()->Press();
    ASSERT_EQ(GameData::hair, 2);
    engine.Step(1.f / 60);
    EXPECT_EQ(ShownPieces(doll.hairList), std::vector<int>{2});

    // A worn piece taken off leaves that slot of the doll bare.
    GameData::top = -1;
    engine.Step(1.f / 60);
    EXPECT_TRUE(ShownPieces(doll.topList).empty());
}

}  // namespace
