#include "content/results/WinBonusController.h"

#include <cmath>
#include <iterator>
#include <string>

#include "content/Palette.h"
#include "content/UiKit.h"
#include "content/runway/ApparelCatalogue.h"
#include "game/results/CoinCounter.h"
#include "game/results/CoinFountain.h"
#include "game/results/CoinParticle.h"
#include "game/results/IngameController.h"
#include "game/results/LevelProgress.h"
#include "game/results/WinBonusController.h"
#include "game/state/Item.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
using Palette::kGold;
using Palette::kHotPink;
using Palette::kPink;
using Palette::kWhite;
using UiKit::Caption;
using UiKit::Picture;

// The dark behind the coins, the balance and the dial's hub.
const Color kBack = Palette::kInk.WithAlpha(0.92f);
// The unfilled part of the piece on offer: its outline, in grey.
const Color kShadow = Palette::kGrey.WithAlpha(0.4f);

const Vector2 kTopRight{1, 1};

// The pop-in of every panel on this screen: a quick overshoot that settles on 1.
AnimationCurve Elastic() {
    return AnimationCurve{{0, 0, 0, 4.5f}, {0.55f, 1.14f, 0, 0}, {0.8f, 0.96f, 0, 0}, {1, 1, 0, 0}};
}

RectTransform* Area(SceneObject* parent, const std::string& name, Vector2 position, Vector2 size) {
    return UiKit::Box(parent, name, position, size);
}

// The badge on a button whose reward comes after an advertisement, `x` across from its centre.
void AdBadge(SceneObject* button, float x) {
    Picture(button, "adBadge", {x, 0}, {130, 90}, "roundedSmall", kWhite);
    Caption(button, "adBadgeText", {x, 0}, {130, 90}, "AD", 52, kHotPink);
}

// A button with only its own picture; its caption is a field of the screen, added by the caller.
Button* PlainButton(SceneObject* parent, const std::string& name, Vector2 position, Vector2 size,
                    const std::string& sprite, Color color, std::function<void()> onClick) {
    Button* button = UiKit::MakeButton(parent, name, position, size, "", std::move(onClick));
    Image* image = button->gameObject().GetComponent<Image>();
    image->sprite = sprite;
    image->color = color;
    return button;
}

// A decline link shows only its words, and they are its tap area: while its caption is faded
// out the link takes no taps.
void WordsAreTheTapArea(Button& link, Text& words) {
    link.gameObject().GetComponent<Image>()->raycastTarget = false;
    words.raycastTarget = true;
}

// Shows the piece on offer as its model's picture, in the piece's colour: the controller names
// it by the catalogue's sprite, and this puts the piece's icon over that on the progress fill,
// its shadow and the unlock stage's picture. It follows the offer while the unlock stage is
// hidden; once that shows, the picture stays the claimed piece's while the stage plays out (a
// claim drops the piece from the list, and the next one would show in its place).
class UnlockPicture : public Component {
  public:
    Ref<WinBonusController> win;

    void LateUpdate() override {
        WinBonusController* w = win.get();
        if (!w || (w->unlockStage && w->unlockStage->activeSelf())) return;
        std::string icon;
        Color colour = kPink;  // the shapes' fill when there is no picture
        const auto& list = WinBonusController::apparelUnlock;
        if (list && w->currentUnlock >= 0 &&
            w->currentUnlock < static_cast<int32_t>(list->size())) {
            const auto& offer = (*list)[static_cast<size_t>(w->currentUnlock)];
            const std::optional<Item> slot = ItemForSlotKey(offer.key);
            if (slot && offer.item >= 0 && offer.item < ApparelCatalogue::PieceCount(*slot)) {
                icon = ApparelCatalogue::IconSprite(*slot, offer.item);
                colour =
                    ApparelCatalogue::Data(*slot).material[static_cast<size_t>(offer.item)].color;
            }
        }
        for (Image* image : {w->progressFill.get(), w->progressBack.get(), w->unlockItem.get()})
            if (image) image->overrideSprite = icon;
        if (Image* fill = w->progressFill.get()) fill->color = colour;
        if (Image* piece = w->unlockItem.get()) piece->color = colour;
    }
};

SceneObject* Stage(SceneObject* parent, const std::string& name) {
    SceneObject* stage = UiKit::Panel(parent, name);
    stage->SetActive(false);
    return stage;
}

// The multiplier meter: a half dial of four zones from left (needle position 0) over the top to
// the right (1), each zone's multiplier on it, and the needle turning about the dial's centre.
void BuildMeter(WinBonusController& win, SceneObject& group) {
    constexpr float kDial = 560;
    RectTransform* dial = Area(&group, "rewardTransform", {0, 100}, {kDial, kDial});
    win.rewardTransform = dial;
    SceneObject* d = &dial->gameObject();
    // The zones from left to right, with their colours. Where each ends is the controller's, so
    // the dial shows what the needle pays.
    struct Zone {
        const char* name;
        Color color;
        const char* caption;
    };
    const Zone zones[] = {{"zone1", Color{0.62f, 0.4f, 0.9f, 1}, "x1"},
                          {"zone2", kPink, "x2"},
                          {"zone3", Color{1, 0.52f, 0.3f, 1}, "x3"},
                          {"zone4", kGold, "x4"}};
    const auto& ends = WinBonusController::kZoneEnds;
    static_assert(std::size(zones) == WinBonusController::kZoneEnds.size());
    // Drawn from the widest, each later zone over the ones before, as radial fills from the left
    // that turn clockwise over the top.
    for (size_t i = std::size(zones); i-- > 0;) {
        Image* arc = Picture(d, zones[i].name, {0, 0}, {kDial, kDial}, "disc", zones[i].color);
        arc->type = Image::Type::Filled;
        arc->fillMethod = Image::FillMethod::Radial360;
        arc->fillOrigin = Image::Origin360Left;
        arc->fillClockwise = true;
        arc->SetFillAmount(0.5f * ends[i]);
    }
    Image* hub = Picture(d, "dialHub", {0, 0}, {kDial * 0.56f, kDial * 0.56f}, "disc", kBack);
    hub->type = Image::Type::Filled;
    hub->fillMethod = Image::FillMethod::Radial360;
    hub->fillOrigin = Image::Origin360Left;
    hub->SetFillAmount(0.5f);
    for (size_t i = std::size(zones); i-- > 0;) {
        // The needle's angle at the zone's middle, 90 degrees at 0 to -90 at 1.
        const float mid = ((i ? ends[i - 1] : 0) + ends[i]) / 2;
        const float a = (90 - 180 * mid) * 3.14159265f / 180;
        const float r = kDial * 0.39f;
        const char* caption = zones[i].caption;
        Caption(d, caption, {-std::sin(a) * r, std::cos(a) * r}, {120, 80}, caption, 52, kBack);
    }
    RectTransform* needle = Area(d, "rewardPointerTransform", {0, 0}, {26, kDial * 0.47f});
    needle->SetPivot({0.5f, 0});
    needle->SetAnchoredPosition({0, 0});
    needle->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    auto* stick = needle->gameObject().AddComponent<Image>();
    stick->sprite = "pill";
    stick->color = kWhite;
    stick->raycastTarget = false;
    win.rewardPointerTransform = needle;
    Picture(d, "needleHub", {0, 0}, {70, 70}, "disc", kWhite);
}
}  // namespace

WinBonusController* BuildWinScreen(SceneObject& canvas, IngameController* hud) {
    // Hidden from the start: showing this panel counts the level as won and pays its reward.
    SceneObject* root = UiKit::Panel(&canvas, "winMenu", true);
    root->SetActive(false);
    auto* win = root->AddComponent<WinBonusController>();
    Ref<WinBonusController> self(win);
    win->ElasticCurve = Elastic();
    if (hud)
        if (Transform* dots = hud->transform().Find("levelProgress"))
            win->levelProgress = dots->gameObject().GetComponent<LevelProgress>();

    auto* overlay = UiKit::Panel(root, "overlay")->AddComponent<Image>();
    overlay->color = Palette::kNight.WithAlpha(0);
    overlay->raycastTarget = false;
    win->overlay = overlay;

    // The banner, and the caption over it.
    RectTransform* banner = Area(root, "BannerTransform", {0, 700}, {980, 240});
    auto* ribbon = banner->gameObject().AddComponent<Image>();
    ribbon->sprite = "pill";
    ribbon->color = kHotPink;
    ribbon->raycastTarget = false;
    win->BannerTransform = banner;
    Text* winText =
        Caption(root, "WinTextTransform", {0, 700}, {960, 220}, "YOU SLAYED!", 120, kWhite);
    win->WinTextTransform = winText->gameObject().GetComponent<RectTransform>();

    // --- progress stage: the piece on offer, filling up ---
    SceneObject* progressStage = Stage(root, "progressStage");
    win->progressStage = progressStage;
    RectTransform* progressPanel = Area(progressStage, "progressTransform", {0, 270}, {640, 600});
    win->progressTransform = progressPanel;
    SceneObject* pp = &progressPanel->gameObject();
    auto* card = pp->AddComponent<Image>();
    card->sprite = "roundedLarge";
    card->color = Palette::kCard.WithAlpha(0.96f);
    card->raycastTarget = false;
    Caption(pp, "progressCaption", {0, 230}, {600, 100}, "NEW LOOK", 72, kHotPink);
    // The piece fills up in its colour from the bottom, over a shadow of itself (UnlockPicture
    // below puts the piece on offer in both).
    win->progressBack = Picture(pp, "progressBack", {0, 10}, {340, 340}, "", kShadow);
    Image* fill = Picture(pp, "progressFill", {0, 10}, {340, 340}, "", kPink);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Vertical;
    fill->fillOrigin = Image::Bottom;
    fill->SetFillAmount(0);
    win->progressFill = fill;
    win->progressText = Caption(pp, "progressText", {0, -215}, {500, 130}, "0%", 100, kHotPink);

    // --- unlock stage: the full piece in its rays, claim or decline ---
    SceneObject* unlockStage = Stage(root, "unlockStage");
    win->unlockStage = unlockStage;
    // The overlay camera the unlock preview draws with. It looks at nothing of the runway: the
    // pieces here are pictures on the canvas.
    SceneObject* cam = SceneObject::Create("camera2d", &unlockStage->transform());
    auto* camera2d = cam->AddComponent<Camera>();
    camera2d->isOverlay = true;
    camera2d->orthographic = true;
    camera2d->orthographicSize = 1;
    camera2d->nearClipPlane = 0.3f;
    camera2d->farClipPlane = 0.31f;
    camera2d->clearFlags = CameraClearFlags::Depth;
    win->camera2d = camera2d;

    RectTransform* shine = Area(unlockStage, "shineTransform", {0, 150}, {920, 920});
    win->shineTransform = shine;
    SceneObject* sh = &shine->gameObject();
    for (int i = 0; i < 6; ++i) {
        Image* ray = Picture(sh, "ray" + std::to_string(i + 1), {0, 0}, {920, 60}, "pill",
                             Color{1, 0.93f, 0.6f, 0.22f});
        ray->transform().SetLocalRotation(Quaternion::Euler(0, 0, 30.f * static_cast<float>(i)));
    }
    win->shineImage =
        Picture(sh, "shineImage", {0, 0}, {700, 700}, "disc", Color{1, 0.88f, 0.5f, 0});
    Caption(unlockStage, "unlockCaption", {0, 520}, {1000, 150}, "NEW LOOK!", 120, kGold);
    RectTransform* pieceRect = Area(unlockStage, "unlockItemTransform", {0, 150}, {440, 440});
    win->unlockItemTransform = pieceRect;
    auto* piece = UiKit::Panel(&pieceRect->gameObject(), "unlockItem")->AddComponent<Image>();
    piece->color = kPink;
    piece->raycastTarget = false;
    win->unlockItem = piece;
    root->AddComponent<UnlockPicture>()->win = win;

    SceneObject* claimGroup =
        &Area(unlockStage, "claimWeaponButtonGroup", {0, -400}, {720, 190})->gameObject();
    win->claimWeaponButtonGroup = claimGroup->AddComponent<CanvasGroup>();
    Button* claim =
        PlainButton(claimGroup, "claimWeaponButton", {0, 0}, {720, 190}, "pill", kPink, [self] {
            if (self) self->GiveWeapon();
        });
    Caption(&claim->gameObject(), "claimCaption", {-50, 0}, {500, 150}, "CLAIM IT", 88, kWhite);
    AdBadge(&claim->gameObject(), 250);
    win->claimWeaponButton = claim;
    Button* claimNo = PlainButton(unlockStage, "claimNoThanksButton", {0, -610}, {520, 120}, "",
                                  Palette::kClear, [self] {
                                      if (self) self->NoUnlock();
                                  });
    win->claimNoThanksText = Caption(&claimNo->gameObject(), "claimNoThanksText", {0, 0},
                                     {520, 120}, "No, thanks", 60, kWhite, "");
    WordsAreTheTapArea(*claimNo, *win->claimNoThanksText);
    win->claimNoThanksButton = claimNo;
    RectTransform* unlockedRect = Area(unlockStage, "unlockedTextTransform", {0, -400}, {900, 200});
    win->unlockedTextTransform = unlockedRect;
    Text* unlocked = Caption(&unlockedRect->gameObject(), "unlockedText", {0, 0}, {900, 200},
                             "UNLOCKED!", 120, kGold);
    unlocked->gameObject().SetActive(false);
    win->unlockedText = unlocked;

    // --- coin stage and reward offer ---
    SceneObject* coinsStage = Stage(root, "coinsStage");
    win->coinsStage = coinsStage;
    RectTransform* coinsPanel = Area(coinsStage, "coinsTransform", {0, -170}, {700, 280});
    win->coinsTransform = coinsPanel;
    SceneObject* cp = &coinsPanel->gameObject();
    auto* coinsCard = cp->AddComponent<Image>();
    coinsCard->sprite = "roundedLarge";
    coinsCard->color = kBack;
    coinsCard->raycastTarget = false;
    Caption(cp, "coinsCaption", {0, 85}, {600, 90}, "COINS", 56, kWhite);
    // The level's gems, in the one currency picture of the whole game (the inner disc of the old
    // coin is kept, clear, for what refers to it).
    UiKit::Currency(Picture(cp, "coinIcon", {-170, -30}, {110, 110}, "disc", kGold));
    Picture(cp, "coinIconInner", {-170, -30}, {70, 70}, "disc", Palette::kClear);
    win->coinsText = Caption(cp, "coinsText", {60, -30}, {400, 150}, "0", 110, kGold);

    // The balance display the coins fly to, over the HUD's counter.
    RectTransform* bar = Area(coinsStage, "coinBar", {-190, -330}, {300, 100});
    bar->SetAnchors(kTopRight, kTopRight);
    bar->SetAnchoredPosition({-190, -330});
    SceneObject* barObj = &bar->gameObject();
    auto* barImage = barObj->AddComponent<Image>();
    barImage->sprite = "pill";
    barImage->color = kBack;
    barImage->raycastTarget = false;
    UiKit::Currency(Picture(barObj, "coinBarIcon", {-95, 0}, {70, 70}, "disc", kGold));
    // Empty until the count writes the balance into it.
    Text* balance = Caption(barObj, "coinText", {45, 0}, {190, 90}, "", 64, kWhite, "");
    balance->gameObject().AddComponent<CoinCounter>()->coinText = balance;
    win->coinBar = barObj;

    SceneObject* group = &Area(coinsStage, "rewardGroup", {0, -760}, {1000, 760})->gameObject();
    // The offer stays at the foot of the screen, above its bottom edge, on a long phone too.
    UiKit::Pin(group->GetComponent<RectTransform>(), UiKit::kBottomEdge);
    win->rewardGroup = group->AddComponent<CanvasGroup>();
    BuildMeter(*win, *group);
    Button* reward =
        PlainButton(group, "rewardButton", {0, -110}, {760, 170}, "pill", kPink, [self] {
            if (self) self->MultiplyReward();
        });
    win->rewardCoinsText =
        Caption(&reward->gameObject(), "rewardCoinsText", {-60, 0}, {520, 160}, "+200", 96, kWhite);
    AdBadge(&reward->gameObject(), 270);
    win->rewardButton = reward;
    Button* noThanks = PlainButton(group, "bonusNoThanksButton", {0, -300}, {520, 110}, "",
                                   Palette::kClear, [self] {
                                       if (self) self->ContinueGame();
                                   });
    win->bonusNoThanksText = Caption(&noThanks->gameObject(), "bonusNoThanksText", {0, 0},
                                     {520, 120}, "No, thanks", 60, kWhite, "");
    WordsAreTheTapArea(*noThanks, *win->bonusNoThanksText);
    win->bonusNoThanksButton = noThanks;

    // The burst after a rewarded advertisement, over everything else on the screen.
    SceneObject* fountainObj = UiKit::Panel(root, "rewardFountain");
    fountainObj->SetActive(false);
    auto* fountain = fountainObj->AddComponent<CoinFountain>();
    fountain->CoinTemplate =
        Template{"coin", [](SceneObject& coin) {
                     coin.AddComponent<RectTransform>()->SetSizeDelta({72, 72});
                     auto* image = coin.AddComponent<Image>();
                     image->sprite = "disc";
                     UiKit::Currency(image);
                     image->raycastTarget = false;
                     coin.AddComponent<CoinParticle>();
                 }};
    win->rewardFountain = fountain;
    // The rest of the starting state is the finish's ResetUI, right before it shows the screen.
    return win;
}
