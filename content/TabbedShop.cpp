/*
 * Builds the shop as a card along the bottom of the panel, with one tab for each clothing slot,
 * and hands the parts to the ShopController through its fields. For each slot BuildTabbedShop
 * makes a button, a highlighted frame that replaces it while the tab is open, and a page that
 * BuildIcon fills with the catalogue's pieces. The parallel arrays are all indexed by the Item
 * value, while the controller is called with tab numbers of its own.
 */
#include "content/TabbedShop.h"

#include <string>

#include "content/ApparelCatalogue.h"
#include "content/UiKit.h"
#include "flow/UIManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shop/ShopController.h"
#include "shop/ShopIcon.h"
#include "state/Item.h"

namespace {
const Color kPlum{0.2f, 0.07f, 0.27f, 0.94f};
const Color kPink{1, 0.36f, 0.62f, 1};
const Color kTab{0.45f, 0.2f, 0.5f, 1};
const Color kWhite{1, 1, 1, 1};
const Color kGem{0.35f, 0.9f, 1, 1};
const Color kAd{0.3f, 0.82f, 0.45f, 1};
const Color kInk{0.16f, 0.06f, 0.22f, 1};

constexpr float kCardHeight = 1080;
// Measured from the panel's centre. At the reference height of 2436 the bottom edge is at -1218,
// so the card centres at -678 and its top is at -138.
constexpr float kCardY = -1218 + kCardHeight / 2;
// Indexed by the Item value, so the order must follow that enum.
const char* const kTabTitles[] = {"WIGS", "FACE", "TOPS", "SKIRTS", "HEELS"};

// Taps pass through these pictures, so decorations laid over a button do not take its clicks.
Image* Picture(SceneObject* parent, const std::string& name, Vector2 position, Vector2 size,
               const std::string& sprite, Color color) {
    auto* image = UiKit::Box(parent, name, position, size)->gameObject().AddComponent<Image>();
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// Unlike UiKit::Caption, this sets no outline.
Text* Caption(SceneObject* parent, const std::string& name, Vector2 position, Vector2 size,
              const std::string& text, int fontSize, Color color) {
    Text* label = UiKit::Label(parent, name, position, size, text, fontSize);
    label->alignment = Text::Alignment::MiddleCenter;
    label->color = color;
    label->raycastTarget = false;
    label->font = "caption";
    return label;
}

// A padlock: a shackle (a pill hollowed by a smaller one) over a body, on a dark disc.
SceneObject* Padlock(SceneObject* parent, Vector2 position, float side) {
    Image* disc = Picture(parent, "lockedLabel", position, {side, side}, "disc", kInk);
    SceneObject* d = &disc->gameObject();
    // The parts are drawn for a disc 76 wide and scaled from there: at side 64, u is about 0.84
    // and the shackle about 25 by 34.
    const float u = side / 76;
    Picture(d, "shackle", {0, 10 * u}, {30 * u, 40 * u}, "pill", kWhite);
    // Filled with the disc's own colour, so the pill beneath looks hollow; the body follows and
    // covers the lower ends of both.
    Picture(d, "shackleHole", {0, 13 * u}, {16 * u, 28 * u}, "pill", kInk);
    Picture(d, "body", {0, -8 * u}, {40 * u, 30 * u}, "roundedSmall", kWhite);
    return d;
}

void BuildIcon(SceneObject* page, Item slot, int piece, Vector2 at) {
    const std::string name = std::string(SlotKey(slot)) + "Icon" + std::to_string(piece);
    Button* button = UiKit::MakeButton(page, name, at, {310, 330}, "", nullptr);
    SceneObject* obj = &button->gameObject();
    // The button's own picture is the entry's background.
    Image* background = obj->GetComponent<Image>();
    background->sprite = "rounded";
    auto* icon = obj->AddComponent<ShopIcon>();
    // Added here and not through MakeButton because the icon can only be made once the button's
    // object exists. The tap sound was registered first and so still comes before the selection.
    button->onClick.AddListener([icon] { icon->SelectWeapon(); });
    // The cast relies on IconType giving the slots the same values as Item.
    icon->type = static_cast<ShopIcon::IconType>(slot);
    icon->item = piece;
    // Even pieces are bought, odd ones unlocked by an advertisement.
    icon->canBuy = piece % 2 == 0;
    icon->canRV = !icon->canBuy;
    icon->iconImage = background;
    Image* selected = Picture(obj, "selected", {0, -130}, {200, 44}, "pill", kWhite);
    Caption(&selected->gameObject(), "wearing", {0, 0}, {200, 40}, "WEARING", 30, kPink);
    selected->gameObject().SetActive(false);
    icon->selected = selected;

    // The sprite and material lists are checked separately below, so a piece missing from either
    // still gets an entry, with a circle or pink in its place.
    const ApparelData data = ApparelCatalogue::Data(slot);
    const size_t i = static_cast<size_t>(piece);
    Image* item = Picture(obj, "itemImage", {0, 20}, {200, 200},
                          i < data.ui.size() ? data.ui[i] : "circle", kWhite);
    // The same shape at 176 over the white one at 200, which leaves a white border of 12 on each
    // side.
    Picture(&item->gameObject(), "pieceColour", {0, 0}, {176, 176},
            i < data.ui.size() ? data.ui[i] : "circle",
            i < data.material.size() ? data.material[i].color : kPink);
    icon->itemImage = item;
    SceneObject* lock = Padlock(obj, {110, 130}, 64);
    icon->lockedLabel = lock;
    // The price and the free label share one spot and would overlap if both were shown.
    Image* buy = Picture(obj, "buyLabel", {0, -125}, {230, 66}, "pill", kInk);
    Picture(&buy->gameObject(), "gem", {-75, 0}, {40, 40}, "disc", kGem);
    Caption(&buy->gameObject(), "price", {20, 0}, {160, 60}, std::to_string(ShopIcon::kPrice), 42,
            kWhite);
    icon->buyLabel = &buy->gameObject();
    Image* ad = Picture(obj, "adLabel", {0, -125}, {230, 66}, "pill", kAd);
    Caption(&ad->gameObject(), "adText", {0, 0}, {220, 60}, "FREE", 42, kWhite);
    icon->adLabel = &ad->gameObject();
    // Hidden like the selected mark, so a new entry shows just its picture until a mark is
    // switched on through the icon's fields.
    for (SceneObject* mark : {lock, &buy->gameObject(), &ad->gameObject()}) mark->SetActive(false);
}
}  // namespace

void BuildTabbedShop(ShopController& shop, SceneObject& panel) {
    Image* card = Picture(&panel, "shopCard", {0, kCardY}, {1125, kCardHeight}, "panel", kPlum);
    // The card takes taps again, so one that lands between the entries stops here.
    card->raycastTarget = true;
    SceneObject* cardObj = &card->gameObject();
    // Addresses of the controller's fields, in Item order, let one loop fill them all. A new slot
    // needs a place in each of these arrays and in the titles.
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
        // Five tabs at x -440, -220, 0, 220 and 440, with y 450 above the card's centre.
        const Vector2 tabAt{-440 + 220.f * static_cast<float>(s), kCardHeight / 2 - 90};
        const int number = tabNumber[s];
        // The click handler copies this pointer and the number, since the loop's locals are gone
        // by the time it runs; the shop must outlive the button.
        ShopController* controller = &shop;
        Button* button =
            UiKit::MakeButton(cardObj, key + "Button", tabAt, {200, 120}, "",
                              [controller, number] { controller->SwitchToTab(number); });
        Image* face = button->gameObject().GetComponent<Image>();
        face->sprite = "roundedSmall";
        face->color = kTab;
        Caption(&button->gameObject(), "caption", {0, 0}, {200, 100}, kTabTitles[s], 44, kWhite);
        *buttons[s] = button;
        // Lies over the button at a slightly larger size. It ignores taps, so the open tab cannot
        // be pressed again.
        Image* frame = Picture(cardObj, key + "Frame", tabAt, {210, 130}, "roundedSmall", kPink);
        Caption(&frame->gameObject(), "caption", {0, 0}, {200, 100}, kTabTitles[s], 48, kWhite);
        *frames[s] = &frame->gameObject();

        SceneObject* page = &UiKit::Box(cardObj, key + "Tab", {0, -60}, {1080, 720})->gameObject();
        *pages[s] = page;
        // Three columns at x -340, 0 and 340 in two rows: piece 4 falls in the middle of the lower
        // row, at (0, -180). The grid has six places, as pieces from 3 on all share the lower row.
        for (int p = 0; p < ApparelCatalogue::PieceCount(slot); ++p)
            BuildIcon(page, slot, p,
                      {(static_cast<float>(p % 3) - 1) * 340, p < 3 ? 180.f : -180.f});
        // The wig tab starts open: its page and frame are shown and its button hidden, the reverse
        // of the other tabs.
        const bool open = slot == Item::Wig;
        page->SetActive(open);
        frame->gameObject().SetActive(open);
        button->gameObject().SetActive(!open);
    }
    // A child of the panel, not the card: y works out at -48, which is 90 above the card's top
    // edge.
    Button* close = UiKit::MakeButton(&panel, "closeButton", {440, kCardY + kCardHeight / 2 + 90},
                                      {130, 130}, "", [] {
                                          // The manager is looked up at each tap, so nothing
                                          // happens if there is none at that moment.
                                          if (UIManager* ui = UIManager::Instance.get())
                                              ui->CloseShop();
                                      });
    close->gameObject().GetComponent<Image>()->sprite = "circle";
    Caption(&close->gameObject(), "closeText", {0, 0}, {130, 130}, "X", 70, kWhite);
}
