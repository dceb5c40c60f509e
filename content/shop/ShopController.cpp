#include "content/shop/ShopController.h"

#include <string>
#include <vector>

#include "content/SceneFiles.h"
#include "content/UiKit.h"
#include "content/runway/ApparelCatalogue.h"
#include "game/shop/ShopController.h"
#include "game/shop/ShopDressup.h"
#include "game/shop/ShopIcon.h"
#include "game/state/Item.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
// Where each slot's pieces sit on the doll, and how large they are drawn: the head, the face,
// the torso, the legs and the feet.
struct DollSpot {
    Vector2 at;
    Vector2 size;
};
const DollSpot kDollSpots[kItemCount] = {
    {{0, 152}, {124, 76}},   // wig: a crown over the head
    {{0, 104}, {44, 44}},    // make-up: on the face
    {{0, 24}, {124, 100}},   // top: over the chest
    {{0, -50}, {136, 84}},   // skirt: at the hips
    {{0, -162}, {112, 36}},  // heels: under the feet
};

const char* const kListNames[] = {"hairList", "makeupList", "topList", "skirtList", "heelList"};

// One entry of a tab's page: ui/templates/ShopIcon.json, for one of the catalogue's pieces.
void AddIcon(SceneObject& page, Item slot, int piece, Vector2 at) {
    SceneObject* obj = SceneFiles::Instance("ui/templates/ShopIcon.json", &page.transform());
    auto* icon = obj ? obj->GetComponent<ShopIcon>() : nullptr;
    if (!icon) return;
    obj->name = std::string(SlotKey(slot)) + "Icon" + std::to_string(piece);
    if (auto* rect = obj->GetComponent<RectTransform>()) rect->SetAnchoredPosition(at);
    icon->type = static_cast<ShopIcon::IconType>(slot);
    icon->item = piece;
    // Bought or unlocked by an advertisement, as the catalogue says.
    const ApparelCatalogue::Piece& offer =
        ApparelCatalogue::Loaded().pieces[static_cast<int>(slot)][static_cast<size_t>(piece)];
    icon->canBuy = offer.levelShopBuy;
    icon->canRV = offer.levelShopAd;
    if (icon->itemImage) UiKit::ShowPiece(icon->itemImage.get(), slot, piece);
    if (Transform* price = obj->transform().Find("buyLabel/price"))
        if (auto* text = price->gameObject().GetComponent<Text>())
            text->text = std::to_string(ShopIcon::kPrice);
}

// The doll's pictures: per slot, one per piece (its garment's icon, or a tinted shape), all
// hidden until ShopDressup shows the worn one.
void FillPreview(ShopDressup& dressup) {
    std::vector<Ref<SceneObject>>* lists[] = {&dressup.hairList, &dressup.makeupList,
                                              &dressup.topList, &dressup.skirtList,
                                              &dressup.heelList};
    for (int s = 0; s < kItemCount; ++s) {
        Transform* holder = dressup.transform().Find(kListNames[s]);
        if (!holder) continue;
        const Item slot = static_cast<Item>(s);
        const std::vector<ApparelCatalogue::Piece>& pieces = ApparelCatalogue::Loaded().pieces[s];
        const DollSpot& spot = kDollSpots[s];
        for (size_t i = 0; i < pieces.size(); ++i) {
            const int p = static_cast<int>(i);
            // The piece's model in the piece's colour, as he wears it (the catalogue's shape
            // where the icon atlas lacks it).
            Image* piece = UiKit::Picture(&holder->gameObject(),
                                          std::string(SlotKey(slot)) + std::to_string(p), spot.at,
                                          spot.size, pieces[i].sprite, pieces[i].color);
            piece->overrideSprite = ApparelCatalogue::IconSprite(slot, p);
            piece->gameObject().SetActive(false);
            lists[s]->push_back(&piece->gameObject());
        }
    }
}

// The doll's pictures and the pages' entries, on the tree Shop.json built (again after the
// reload key).
void FillShop(SceneObject& panel) {
    auto* shop = panel.GetComponent<ShopController>();
    if (!shop) return;
    if (Transform* preview = panel.transform().Find("shopCard/preview"))
        if (auto* dressup = preview->gameObject().GetComponent<ShopDressup>())
            FillPreview(*dressup);
    SceneObject* pages[] = {shop->hairTab.get(), shop->makeupTab.get(), shop->topTab.get(),
                            shop->skirtTab.get(), shop->heelTab.get()};
    for (int s = 0; s < kItemCount; ++s) {
        if (!pages[s]) continue;
        const Item slot = static_cast<Item>(s);
        for (int p = 0; p < ApparelCatalogue::PieceCount(slot); ++p)
            AddIcon(*pages[s], slot, p,
                    {(static_cast<float>(p % 3) - 1) * 340, p < 3 ? 180.f : -180.f});
    }
}
}  // namespace

ShopController* BuildTabbedShop(SceneObject& canvas) {
    SceneObject* panel = SceneFiles::Instance("ui/Shop.json", &canvas.transform(), FillShop);
    if (!panel) {
        // No tabs to show, but a panel the manager can open and close as ever.
        panel = UiKit::Panel(&canvas, "shopMenu", true);
        panel->SetActive(false);
    }
    auto* shop = panel->GetComponent<ShopController>();
    if (!shop) shop = panel->AddComponent<ShopController>();
    return shop;
}
