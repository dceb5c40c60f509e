#include "content/shop/HomeController.h"

#include <string>

#include "content/Palette.h"
#include "content/UiKit.h"
#include "content/runway/ApparelCatalogue.h"
#include "game/runway/TutorialManager.h"
#include "game/shop/HomeController.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopUnlocks.h"
#include "game/state/Item.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace {
using Palette::kCard;
using Palette::kClear;
using Palette::kGem;
using Palette::kGreen;
using Palette::kGrey;
using Palette::kHotPink;
using Palette::kInk;
using Palette::kPink;
using Palette::kShopCard;
using Palette::kSkin;
using Palette::kWhite;
using UiKit::Caption;
using UiKit::Padlock;
using UiKit::Picture;
using UiKit::PiecePicture;

const Color kBadge{1, 0.2f, 0.2f, 1};

const char* const kSectionTitles[] = {"WIGS", "MAKE-UP", "TOPS", "SKIRTS", "HEELS"};
const char* const kSectionNames[] = {"hair", "makeup", "top", "skirt", "heel"};

// The bar of the open shop along the bottom of the screen, and its 3 × 2 grid of entries.
constexpr float kBarHeight = 960;
constexpr float kBarY = -1218 + kBarHeight / 2;
constexpr float kEntryWidth = 320;
constexpr float kEntryHeight = 370;

Button* SpriteButton(SceneObject* parent, const std::string& name, Vector2 position, Vector2 size,
                     const std::string& sprite, Color color, std::function<void()> onClick) {
    Button* button = UiKit::MakeButton(parent, name, position, size, "", std::move(onClick));
    Image* image = button->gameObject().GetComponent<Image>();
    image->sprite = sprite;
    image->color = color;
    return button;
}

ShopItem* BuildEntry(SceneObject* grid, Item slot, int piece, Vector2 at) {
    const std::string name = std::string(SlotKey(slot)) + "Item" + std::to_string(piece);
    Button* card = SpriteButton(grid, name, at, {kEntryWidth - 20, kEntryHeight - 20}, "rounded",
                                kCard, nullptr);
    SceneObject* obj = &card->gameObject();
    auto* entry = obj->AddComponent<ShopItem>();
    card->onClick.AddListener([entry] { entry->SelectWeapon(); });
    const ShopOffer offer = HomeShopOffer(static_cast<int>(slot), piece);
    entry->type = static_cast<ShopItem::IconType>(slot);
    entry->item = piece;
    entry->canBuy = offer.canBuy;
    entry->canRV = offer.canRV;
    entry->gemPrice = offer.gemPrice;
    entry->tutorial = offer.tutorial;

    Image* selected =
        Picture(obj, "selected", {0, 0}, {kEntryWidth - 4, kEntryHeight - 4}, "rounded", kPink);
    selected->color = kPink.WithAlpha(0.45f);
    selected->gameObject().SetActive(false);
    entry->selected = selected;
    entry->itemImage = PiecePicture(obj, "itemImage", slot, piece, {0, 40}, 210);

    // The lock in the picture's corner; the price or advertisement mark below it.
    SceneObject* lock = Padlock(obj, {95, 130}, 76);
    entry->lockedLabel = lock;
    const int price = entry->Price();
    Image* buy = Picture(obj, "buyLabel", {0, -120}, {250, 78}, "pill", kHotPink);
    UiKit::Currency(Picture(&buy->gameObject(), "gem", {-85, 0}, {44, 44}, "disc", kGem));
    Caption(&buy->gameObject(), "price", {22, 0}, {180, 70}, std::to_string(price), 48, kWhite);
    entry->buyLabel = &buy->gameObject();
    Image* ad = Picture(obj, "adLabel", {0, -120}, {250, 78}, "pill", kGreen);
    Caption(&ad->gameObject(), "adText", {0, 0}, {240, 70}, "FREE AD", 44, kWhite);
    entry->adLabel = &ad->gameObject();
    Image* noAd = Picture(obj, "noAdLabel", {0, -120}, {250, 78}, "pill", kGrey);
    Caption(&noAd->gameObject(), "noAdText", {0, 0}, {240, 70}, "WAIT", 44, kWhite);
    entry->noAdLabel = &noAd->gameObject();
    for (SceneObject* mark : {&buy->gameObject(), &ad->gameObject(), &noAd->gameObject(), lock})
        mark->SetActive(false);
    return entry;
}
}  // namespace

ShopOffer HomeShopOffer(int slot, int piece) {
    if (slot < 0 || slot >= kItemCount) return {};
    const std::vector<ApparelCatalogue::Piece>& pieces = ApparelCatalogue::Loaded().pieces[slot];
    if (piece < 0 || piece >= static_cast<int>(pieces.size())) return {};
    const ApparelCatalogue::Piece& p = pieces[static_cast<size_t>(piece)];
    return {p.buy, p.ad, p.price, p.tutorial};
}

void BuildHomeScreen(HomeController& home, SceneObject& panel) {
    // The whole screen starts the level; everything tappable lies over it.
    Button* start = UiKit::MakeButton(&panel, "startButton", {0, 0}, {1125, 2436}, "",
                                      [&home] { home.TapToStart(); });
    start->gameObject().GetComponent<Image>()->color = kClear;
    start->gameObject().GetComponent<RectTransform>()->Stretch();  // the whole screen, any shape
    home.startButton = &start->gameObject();
    Image* prompt = Picture(&panel, "startButtonVisual", {0, -820}, {760, 190}, "pill", kPink);
    Caption(&prompt->gameObject(), "startText", {0, 0}, {740, 170}, "TAP TO STRUT", 92, kWhite);
    home.startButtonVisual = &prompt->gameObject();

    // The sound switch at the top of the left side, opposite the section buttons.
    Button* sound = SpriteButton(&panel, "soundButton", {-400, 720}, {250, 110}, "pill", kWhite,
                                 [&home] { home.ToggleSound(); });
    home.soundButton = sound;
    home.soundText =
        Caption(&sound->gameObject(), "soundText", {0, 0}, {240, 100}, "SOUND OFF", 40, kInk, "");

    // The section buttons down the right side, each with a badge at its corner.
    Ref<Button>* buttons[] = {&home.hairButton, &home.makeupButton, &home.topButton,
                              &home.skirtButton, &home.heelButton};
    Ref<SceneObject>* badges[] = {&home.hairBadge, &home.makeupBadge, &home.topBadge,
                                  &home.skirtBadge, &home.heelBadge};
    Ref<SceneObject>* icons[] = {&home.hairSectionIcon, &home.makeupSectionIcon,
                                 &home.topSectionIcon, &home.skirtSectionIcon,
                                 &home.heelSectionIcon};
    Ref<SceneObject>* shops[] = {&home.hairShop, &home.makeupShop, &home.topShop, &home.skirtShop,
                                 &home.heelShop};
    Ref<ShopUnlocks>* unlocks[] = {&home.hairUnlocks, &home.makeupUnlocks, &home.topUnlocks,
                                   &home.skirtUnlocks, &home.heelUnlocks};
    for (int s = 0; s < kItemCount; ++s) {
        const std::string key = kSectionNames[s];
        const Vector2 at{430, 720 - 200.f * static_cast<float>(s)};
        Button* button = SpriteButton(&panel, key + "Button", at, {170, 170}, "circle", kWhite,
                                      [&home, key] { home.OpenShop(key); });
        PiecePicture(&button->gameObject(), "sectionPicture", static_cast<Item>(s), 0, {0, 8}, 100);
        Caption(&button->gameObject(), "sectionName", {0, -62}, {170, 40}, kSectionTitles[s], 30,
                kInk, "");
        *buttons[s] = button;
        Image* badge =
            Picture(&button->gameObject(), key + "Badge", {62, 62}, {58, 58}, "disc", kBadge);
        Caption(&badge->gameObject(), "badgeMark", {0, 0}, {58, 58}, "!", 40, kWhite);
        badge->gameObject().SetActive(false);
        *badges[s] = &badge->gameObject();
    }

    // The open shop: a bar along the bottom with the back button, the section's title and its
    // entries.
    Image* bar = Picture(&panel, "shopBar", {0, kBarY}, {1125, kBarHeight}, "panel", kShopCard);
    bar->raycastTarget = true;  // taps on the bar do not reach the start button behind it
    SceneObject* barObj = &bar->gameObject();
    home.shopBar = barObj;
    Button* back = SpriteButton(barObj, "backButton", {-440, kBarHeight / 2 - 90}, {130, 130},
                                "circle", kHotPink, [&home] { home.CloseShop(); });
    Caption(&back->gameObject(), "backText", {0, 0}, {130, 130}, "X", 70, kWhite);
    home.backButton = back;
    for (int s = 0; s < kItemCount; ++s) {
        const std::string key = kSectionNames[s];
        const Item slot = static_cast<Item>(s);
        Image* title = Picture(barObj, key + "SectionIcon", {60, kBarHeight / 2 - 90}, {560, 110},
                               "pill", kPink);
        Caption(&title->gameObject(), "title", {0, 0}, {540, 100}, kSectionTitles[s], 70, kWhite);
        title->gameObject().SetActive(false);
        *icons[s] = &title->gameObject();

        SceneObject* list =
            &UiKit::Box(barObj, key + "Shop", {0, -70}, {1080, 2 * kEntryHeight})->gameObject();
        // Clear, but there to catch the drags of the scroll view.
        list->AddComponent<Image>()->color = kClear;
        auto* scroll = list->AddComponent<ScrollRect>();
        scroll->vertical = false;
        if (slot == Item::Wig) home.hairScroll = scroll;
        RectTransform* content = UiKit::Box(list, "content", {0, 0}, {1080, 2 * kEntryHeight});
        scroll->content = content;
        auto* group = list->AddComponent<ShopUnlocks>();
        *unlocks[s] = group;
        const int pieces = ApparelCatalogue::PieceCount(slot);
        for (int p = 0; p < pieces; ++p) {
            const Vector2 at{(static_cast<float>(p % 3) - 1) * (kEntryWidth + 20),
                             (p < 3 ? 0.5f : -0.5f) * kEntryHeight};
            ShopItem* entry = BuildEntry(&content->gameObject(), slot, p, at);
            group->itemList.push_back(entry);
            if (slot == Item::Wig && p == 0) home.firstWig = &entry->gameObject();
        }
        list->SetActive(false);
        *shops[s] = list;
    }
    barObj->SetActive(false);
}

Template TutorialTemplate() {
    return Template{
        "tutorial", [](SceneObject& root) {
            auto* canvas = root.AddComponent<Canvas>();
            canvas->sortingOrder = 20;
            canvas->screenMatchMode = Canvas::ScreenMatchMode::Expand;
            auto* tutorial = root.AddComponent<TutorialManager>();
            SceneObject* overlay = UiKit::Panel(&root, "tutorialCanvas");
            auto* overlayGroup = overlay->AddComponent<CanvasGroup>();
            // A guide, never a wall: every tap reaches the home screen below.
            overlayGroup->blocksRaycasts = false;
            overlayGroup->interactable = false;
            tutorial->tutorialCanvas = overlayGroup;
            SceneObject* glow = UiKit::Panel(overlay, "highlighterCanvasGroup");
            tutorial->highlighterCanvasGroup = glow->AddComponent<CanvasGroup>();
            Image* highlighter =
                Picture(glow, "highlighter", {0, 0}, {230, 230}, "rounded", kWhite);
            tutorial->highlighter = highlighter->gameObject().GetComponent<RectTransform>();
            Text* hint = Caption(overlay, "textMesh", {0, -170}, {1000, 130}, "Buy your first wig!",
                                 80, kInk);
            tutorial->textMesh = hint;
            // The hand: its fingertip is the point it taps, the palm below and to
            // the right (mirroring turns it to the left).
            Image* hand = Picture(overlay, "hand", {0, 0}, {54, 54}, "disc", kSkin);
            SceneObject* h = &hand->gameObject();
            Image* finger = Picture(h, "finger", {22, -60}, {58, 150}, "pill", kSkin);
            finger->gameObject().transform().SetLocalRotation(Quaternion::Euler(0, 0, 20));
            Picture(h, "palm", {62, -160}, {160, 150}, "rounded", kSkin);
            Picture(h, "cuff", {96, -250}, {150, 60}, "roundedSmall", kHotPink);
            tutorial->hand = hand;
        }};
}
