#include "content/shop/ShopController.h"

#include <string>
#include <vector>

#include "content/Palette.h"
#include "content/UiKit.h"
#include "content/runway/ApparelCatalogue.h"
#include "game/flow/UIManager.h"
#include "game/shop/ShopController.h"
#include "game/shop/ShopDressup.h"
#include "game/shop/ShopIcon.h"
#include "game/state/Item.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
using Palette::kGem;
using Palette::kGreen;
using Palette::kInk;
using Palette::kPink;
using Palette::kShopCard;
using Palette::kWhite;
using UiKit::Caption;
using UiKit::Padlock;
using UiKit::Picture;

const Color kTab{0.45f, 0.2f, 0.5f, 1};
const Color kSilhouette{0.55f, 0.36f, 0.62f, 1};
const Color kSpot{1, 0.9f, 0.97f, 0.16f};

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

// The card's top band holds the preview doll; below it sit the tabs and their pages.
constexpr float kDollBand = 400;
constexpr float kCardHeight = 1080 + kDollBand;
constexpr float kCardY = -1218 + kCardHeight / 2;
constexpr float kDollY = kCardHeight / 2 - kDollBand / 2;
const char* const kTabTitles[] = {"WIGS", "FACE", "TOPS", "SKIRTS", "HEELS"};

void BuildIcon(SceneObject* page, Item slot, int piece, Vector2 at) {
    const std::string name = std::string(SlotKey(slot)) + "Icon" + std::to_string(piece);
    Button* button = UiKit::MakeButton(page, name, at, {310, 330}, "", nullptr);
    SceneObject* obj = &button->gameObject();
    // The button's own picture is the entry's background.
    Image* background = obj->GetComponent<Image>();
    background->sprite = "rounded";
    auto* icon = obj->AddComponent<ShopIcon>();
    button->onClick.AddListener([icon] { icon->SelectWeapon(); });
    icon->type = static_cast<ShopIcon::IconType>(slot);
    icon->item = piece;
    // Bought or unlocked by an advertisement, as the catalogue says (BuildIcon is called only for
    // the catalogue's pieces).
    const ApparelCatalogue::Piece& offer =
        ApparelCatalogue::Loaded().pieces[static_cast<int>(slot)][static_cast<size_t>(piece)];
    icon->canBuy = offer.levelShopBuy;
    icon->canRV = offer.levelShopAd;
    icon->iconImage = background;
    Image* selected = Picture(obj, "selected", {0, -130}, {200, 44}, "pill", kWhite);
    Caption(&selected->gameObject(), "wearing", {0, 0}, {200, 40}, "WEARING", 30, kPink);
    selected->gameObject().SetActive(false);
    icon->selected = selected;

    icon->itemImage = UiKit::PiecePicture(obj, "itemImage", slot, piece, {0, 20}, 200);
    SceneObject* lock = Padlock(obj, {110, 130}, 64);
    icon->lockedLabel = lock;
    Image* buy = Picture(obj, "buyLabel", {0, -125}, {230, 66}, "pill", kInk);
    UiKit::Currency(Picture(&buy->gameObject(), "gem", {-75, 0}, {40, 40}, "disc", kGem));
    Caption(&buy->gameObject(), "price", {20, 0}, {160, 60}, std::to_string(ShopIcon::kPrice), 42,
            kWhite);
    icon->buyLabel = &buy->gameObject();
    Image* ad = Picture(obj, "adLabel", {0, -125}, {230, 66}, "pill", kGreen);
    Caption(&ad->gameObject(), "adText", {0, 0}, {220, 60}, "FREE", 42, kWhite);
    icon->adLabel = &ad->gameObject();
    for (SceneObject* mark : {lock, &buy->gameObject(), &ad->gameObject()}) mark->SetActive(false);
}

// A paper doll of the worn outfit: a silhouette and, per slot, one picture per piece (its
// garment's icon, or a tinted shape), all hidden until ShopDressup shows the worn one.
void BuildPreview(SceneObject* card) {
    SceneObject* doll = &UiKit::Box(card, "preview", {0, kDollY}, {400, kDollBand})->gameObject();
    Picture(doll, "spotlight", {0, 0}, {380, 380}, "disc", kSpot);
    Picture(doll, "head", {0, 112}, {84, 96}, "circle", kSilhouette);
    Picture(doll, "neck", {0, 64}, {30, 30}, "square", kSilhouette);
    Picture(doll, "body", {0, 10}, {110, 120}, "rounded", kSilhouette);
    for (float x : {-74.f, 74.f}) Picture(doll, "arm", {x, 14}, {28, 120}, "pill", kSilhouette);
    for (float x : {-24.f, 24.f}) Picture(doll, "leg", {x, -92}, {34, 140}, "pill", kSilhouette);

    auto* dressup = doll->AddComponent<ShopDressup>();
    std::vector<Ref<SceneObject>>* lists[] = {&dressup->hairList, &dressup->makeupList,
                                              &dressup->topList, &dressup->skirtList,
                                              &dressup->heelList};
    const char* const listNames[] = {"hairList", "makeupList", "topList", "skirtList", "heelList"};
    for (int s = 0; s < kItemCount; ++s) {
        const Item slot = static_cast<Item>(s);
        const ApparelData data = ApparelCatalogue::Data(slot);
        const DollSpot& spot = kDollSpots[s];
        SceneObject* list = &UiKit::Box(doll, listNames[s], {0, 0}, {400, kDollBand})->gameObject();
        for (int p = 0; p < ApparelCatalogue::PieceCount(slot); ++p) {
            const size_t i = static_cast<size_t>(p);
            // The piece's model in the piece's colour, as he wears it (the catalogue's shape
            // where the icon atlas lacks it).
            Image* piece = Picture(list, std::string(SlotKey(slot)) + std::to_string(p), spot.at,
                                   spot.size, i < data.ui.size() ? data.ui[i] : "circle",
                                   i < data.material.size() ? data.material[i].color : kPink);
            piece->overrideSprite = ApparelCatalogue::IconSprite(slot, p);
            piece->gameObject().SetActive(false);
            lists[s]->push_back(&piece->gameObject());
        }
    }
}
}  // namespace

void BuildTabbedShop(ShopController& shop, SceneObject& panel) {
    Image* card = Picture(&panel, "shopCard", {0, kCardY}, {1125, kCardHeight}, "panel", kShopCard);
    card->raycastTarget = true;
    SceneObject* cardObj = &card->gameObject();
    BuildPreview(cardObj);
    Ref<SceneObject>* pages[] = {&shop.hairTab, &shop.makeupTab, &shop.topTab, &shop.skirtTab,
                                 &shop.heelTab};
    Ref<Button>* buttons[] = {&shop.hairButton, &shop.makeupButton, &shop.topButton,
                              &shop.skirtButton, &shop.heelButton};
    Ref<SceneObject>* frames[] = {&shop.hairFrame, &shop.makeupFrame, &shop.topFrame,
                                  &shop.skirtFrame, &shop.heelFrame};
    // Tab numbers as the buttons pass them: 0 heel, 1 top, 2 skirt, 3 make-up, 4 hair.
    const int tabNumber[] = {4, 3, 1, 2, 0};
    for (int s = 0; s < kItemCount; ++s) {
        const Item slot = static_cast<Item>(s);
        const std::string key(SlotKey(slot));
        const Vector2 tabAt{-440 + 220.f * static_cast<float>(s), kCardHeight / 2 - kDollBand - 90};
        const int number = tabNumber[s];
        ShopController* controller = &shop;
        Button* button =
            UiKit::MakeButton(cardObj, key + "Button", tabAt, {200, 120}, "",
                              [controller, number] { controller->SwitchToTab(number); });
        Image* face = button->gameObject().GetComponent<Image>();
        face->sprite = "roundedSmall";
        face->color = kTab;
        Caption(&button->gameObject(), "caption", {0, 0}, {200, 100}, kTabTitles[s], 44, kWhite);
        *buttons[s] = button;
        Image* frame = Picture(cardObj, key + "Frame", tabAt, {210, 130}, "roundedSmall", kPink);
        Caption(&frame->gameObject(), "caption", {0, 0}, {200, 100}, kTabTitles[s], 48, kWhite);
        *frames[s] = &frame->gameObject();

        SceneObject* page =
            &UiKit::Box(cardObj, key + "Tab", {0, -60 - kDollBand / 2}, {1080, 720})->gameObject();
        *pages[s] = page;
        for (int p = 0; p < ApparelCatalogue::PieceCount(slot); ++p)
            BuildIcon(page, slot, p,
                      {(static_cast<float>(p % 3) - 1) * 340, p < 3 ? 180.f : -180.f});
        const bool open = slot == Item::Wig;
        page->SetActive(open);
        frame->gameObject().SetActive(open);
        button->gameObject().SetActive(!open);
    }
    Button* close = UiKit::MakeButton(&panel, "closeButton", {440, kCardY + kCardHeight / 2 + 90},
                                      {130, 130}, "", [] {
                                          if (UIManager* ui = UIManager::Instance.get())
                                              ui->CloseShop();
                                      });
    close->gameObject().GetComponent<Image>()->sprite = "circle";
    Caption(&close->gameObject(), "closeText", {0, 0}, {130, 130}, "X", 70, kWhite);
}
