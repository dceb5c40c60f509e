/*
 * Builds the home screen's panel from its scene file and fills its shop sections from the apparel
 * catalogue. BuildHomeScreen hands FillSections to the scene loader, which runs it on the built
 * tree; from there control goes slot by slot through FillSection and piece by piece through
 * AddEntry. The slot number ties the parts together: it indexes the button and unlock arrays and
 * the catalogue, and is cast to both Item and the entry's icon type, so these orders must agree.
 * HomeShopOffer is the bounds-checked way to a piece's terms.
 */
#include "content/shop/HomeController.h"

#include <string>

#include "content/SceneFiles.h"
#include "content/UiKit.h"
#include "content/runway/ApparelCatalogue.h"
#include "game/shop/HomeController.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopUnlocks.h"
#include "game/state/Item.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace {
// The bar's 3 × 2 grid of entries.
constexpr float kEntryWidth = 320;
constexpr float kEntryHeight = 370;

// One entry of a section: ui/templates/HomeShopEntry.json, for one of the catalogue's pieces,
// offered as the catalogue says.
ShopItem* AddEntry(SceneObject& content, Item slot, int piece, Vector2 at) {
    SceneObject* obj =
        SceneFiles::Instance("ui/templates/HomeShopEntry.json", &content.transform());
    auto* entry = obj ? obj->GetComponent<ShopItem>() : nullptr;
    if (!entry) return nullptr;
    // The name joins the slot's key, "Item" and the piece number, so it is unique within the
    // catalogue.
    obj->name = std::string(SlotKey(slot)) + "Item" + std::to_string(piece);
    if (auto* rect = obj->GetComponent<RectTransform>()) rect->SetAnchoredPosition(at);
    const ShopOffer offer = HomeShopOffer(static_cast<int>(slot), piece);
    entry->type = static_cast<ShopItem::IconType>(slot);
    entry->item = piece;
    entry->canBuy = offer.canBuy;
    entry->canRV = offer.canRV;
    entry->gemPrice = offer.gemPrice;
    entry->tutorial = offer.tutorial;
    if (entry->itemImage) UiKit::ShowPiece(entry->itemImage.get(), slot, piece);
    // The label is written after the offer is copied in, so Price() sees this piece's fields.
    if (Transform* price = obj->transform().Find("buyLabel/price"))
        if (auto* text = price->gameObject().GetComponent<Text>())
            text->text = std::to_string(entry->Price());
    return entry;
}

// A section's button shows the slot's first piece; its list holds an entry per piece.
void FillSection(HomeController& home, Item slot, Button* button, ShopUnlocks* group) {
    if (button)
        if (Transform* picture = button->transform().Find("sectionPicture"))
            if (auto* plate = picture->gameObject().GetComponent<Image>())
                UiKit::ShowPiece(plate, slot, 0);
    // A non-null scroll also proves that group is non-null, which the push_back below relies on.
    auto* scroll = group ? group->gameObject().GetComponent<ScrollRect>() : nullptr;
    if (!scroll || !scroll->content) return;
    SceneObject& content = scroll->content->gameObject();
    for (int p = 0; p < ApparelCatalogue::PieceCount(slot); ++p) {
        // Columns sit at -340, 0 and 340, and the rows at 185 and -185: piece 4 has column 4 % 3 =
        // 1, so it lands at (0, -185).
        const Vector2 at{(static_cast<float>(p % 3) - 1) * (kEntryWidth + 20),
                         (p < 3 ? 0.5f : -0.5f) * kEntryHeight};
        ShopItem* entry = AddEntry(content, slot, p, at);
        if (!entry) continue;
        // Entries that could not be built are skipped, so an index in itemList can differ from the
        // piece number; entry->item holds the latter.
        group->itemList.push_back(entry);
        if (slot == Item::Wig && p == 0) home.firstWig = &entry->gameObject();
    }
}

// The sections' pictures and entries, on the tree Home.json built (again after the reload key).
void FillSections(SceneObject& panel) {
    auto* home = panel.GetComponent<HomeController>();
    if (!home) return;
    // Both arrays are indexed by the Item value, so they must keep its order and have an element
    // for every slot.
    Button* buttons[] = {home->hairButton.get(), home->makeupButton.get(), home->topButton.get(),
                         home->skirtButton.get(), home->heelButton.get()};
    ShopUnlocks* unlocks[] = {home->hairUnlocks.get(), home->makeupUnlocks.get(),
                              home->topUnlocks.get(), home->skirtUnlocks.get(),
                              home->heelUnlocks.get()};
    for (int s = 0; s < kItemCount; ++s)
        FillSection(*home, static_cast<Item>(s), buttons[s], unlocks[s]);
}
}  // namespace

// Both indices are checked before use; a slot of -1, or a piece equal to the list's size, gives
// the default offer with both flags false and price 0.
ShopOffer HomeShopOffer(int slot, int piece) {
    if (slot < 0 || slot >= kItemCount) return {};
    const std::vector<ApparelCatalogue::Piece>& pieces = ApparelCatalogue::Loaded().pieces[slot];
    if (piece < 0 || piece >= static_cast<int>(pieces.size())) return {};
    const ApparelCatalogue::Piece& p = pieces[static_cast<size_t>(piece)];
    // Filled by position: the order must follow ShopOffer's fields, since swapping the two flags
    // would still compile.
    return {p.buy, p.ad, p.price, p.tutorial};
}

HomeController* BuildHomeScreen(SceneObject& canvas) {
    SceneObject* panel = SceneFiles::Instance("ui/Home.json", &canvas.transform(), FillSections);
    // Without its file, home is the level scenes' empty panel: nothing to tap, nothing lost.
    if (!panel) panel = UiKit::Panel(&canvas, "homeMenu");
    auto* home = panel->GetComponent<HomeController>();
    // The plain fallback panel has no controller yet, so one is added for callers to use.
    if (!home) home = panel->AddComponent<HomeController>();
    return home;
}

Template TutorialTemplate() {
    // The overlay is content/ui/Tutorial.json, built on each spawned clone.
    return Template{"tutorial",
                    [](SceneObject& root) { SceneFiles::Fill("ui/Tutorial.json", root); }};
}
