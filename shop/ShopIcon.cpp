/*
 * Drives one shop entry: OnEnable reads from GameData whether the piece is owned and worn and sets
 * tints and labels, Update keeps a locked entry's label current, and SelectWeapon wears, buys or
 * unlocks the piece. The entries share the cooldown timer and currentlySelected, which lets a
 * newly chosen entry switch off the previous one. GameData holds the real ownership; isLocked is a
 * copy taken in OnEnable and cleared by an unlock.
 */
#include "shop/ShopIcon.h"

#include <string>

#include "flow/UIManager.h"
#include "platform/core/Log.h"
#include "results/IngameController.h"
#include "runway/ApparelManager.h"
#include "services/Services.h"
#include "shop/ShopItem.h"
#include "state/GameData.h"

namespace {
void Show(const Ref<SceneObject>& obj, bool shown) {
    if (obj) obj->SetActive(shown);
}
void Show(const Ref<Image>& image, bool shown) {
    if (image) image->gameObject().SetActive(shown);
}
void Tint(const Ref<Image>& image, Color c) {
    if (image) image->color = c;
}
constexpr Color kBackground{0.7f, 0.32f, 0.51f, 1};
constexpr Color kSelectedBackground{1, 0.49f, 0.71f, 1};
constexpr Color kLocked{0.2f, 0.2f, 0.2f, 1};
constexpr Color kUnlocked{1, 1, 1, 0.7f};
constexpr Color kDeselected{1, 1, 1, 0.2f};
constexpr Color kSelected{1, 1, 1, 1};
}  // namespace

// With the timer at 0 the cooldown counts as long over, so the first unlock needs no wait.
void ShopIcon::ResetProcessState() {
    isShowingAd = false;
    rvTimer = 0;
    rvCooldown = 8;
    currentlySelected.reset();
}

void ShopIcon::Start() {
    ApparelManager* catalogue = ApparelManager::instance.get();
    if (!catalogue || !itemImage) return;
    const ApparelData* data = catalogue->DataFor(SlotKey(slot()));
    // Valid pieces run from 0 to pieceCount() - 1. Anything else leaves the image with the sprite
    // it already has.
    if (!data || item < 0 || item >= data->pieceCount()) {
        Log::Warning("ShopIcon '" + gameObject().name + "': no picture for piece " +
                     std::to_string(item) + " of " + std::string(SlotKey(slot())));
        return;
    }
    itemImage->sprite = data->ui[static_cast<size_t>(item)];
}

void ShopIcon::OnEnable() {
    Tint(iconImage, kBackground);
    if (CheckLocked()) {
        Tint(itemImage, kLocked);
        Show(lockedLabel, true);
        if (canBuy)
            Show(buyLabel, true);
        else if (canRV)
            Show(adLabel, true);
        isLocked = true;
    } else {
        Tint(itemImage, kUnlocked);
        Show(lockedLabel, false);
        Show(buyLabel, false);
        Show(adLabel, false);
        isLocked = false;
    }
    // Runs after the lock tints because the worn piece's colours must replace them.
    if (CheckSelected()) {
        isSelected = true;
        Show(selected, true);
        currentlySelected = this;
        Tint(iconImage, kSelectedBackground);
        Tint(itemImage, kSelected);
    } else {
        isSelected = false;
    }
}

void ShopIcon::Update() {
    if (!isLocked) return;
    if (canBuy) {
        Show(buyLabel, true);
        return;
    }
    if (canRV) Show(adLabel, canShowAd() && !isShowingAd);
}

void ShopIcon::OnDestroy() {
    // Another entry may be the selected one by now, and its registration has to survive this one's
    // end.
    if (currentlySelected == this) currentlySelected.reset();
}

bool ShopIcon::CheckLocked() const {
    return !GameData::UnlockedPieces(slot()).Contains(item);
}

bool ShopIcon::CheckSelected() const {
    return GameData::WornPiece(slot()) == item;
}

bool ShopIcon::CheckUnlockable() const {
    return CheckLocked() && canBuy && GameData::gems >= kPrice;
}

void ShopIcon::UnlockApparel() {
    GameData::UnlockedPieces(slot()).Add(item);
}

void ShopIcon::SelectApparel() {
    GameData::WornPiece(slot()) = item;
}

// Also clears currentlySelected, so a caller that selects another entry must set it after this
// call.
void ShopIcon::Deselect() {
    isSelected = false;
    Tint(iconImage, kBackground);
    Tint(itemImage, kDeselected);
    Show(selected, false);
    currentlySelected.reset();
}

bool ShopIcon::canShowAd() {
    // With rvTimer 100 and rvCooldown 8, second 107 is too early and 108 is allowed.
    return ShopItem::SecondsSinceEpoch() - rvTimer >= rvCooldown;
}

void ShopIcon::ResetAdTimer() {
    rvTimer = ShopItem::SecondsSinceEpoch();
}

void ShopIcon::SelectWeapon() {
    if (!isLocked) {
        Services::haptics().Pop();
        Selection(false);
        return;
    }
    // Exactly kPrice gems are enough and leave 0. With too few, control goes on to the
    // advertisement branch, which needs canRV.
    if (canBuy && GameData::gems >= kPrice) {
        Services::haptics().Pop();
        GameData::gems -= kPrice;
        if (UIManager* ui = UIManager::Instance.get(); ui && ui->ingameMenu)
            ui->ingameMenu->TimedGemCounter(0.2f, 0, Ease::Linear);
        // Has to precede Selection(true), so that its save takes in the new piece and the reduced
        // gems along with the piece worn.
        UnlockApparel();
        Show(lockedLabel, false);
        Show(buyLabel, false);
        Show(adLabel, false);
        isLocked = false;
        Selection(true);
        return;
    }
    if (!canRV || !canShowAd() || isShowingAd) return;
    // This shop grants its advertisement unlock at once, without showing one.
    Services::haptics().Pop();
    ResetAdTimer();
    UnlockApparel();
    SelectApparel();
    Show(lockedLabel, false);
    Show(adLabel, false);
    Show(buyLabel, false);
    isLocked = false;
    if (ShopIcon* previous = currentlySelected.get()) previous->Deselect();
    Tint(iconImage, kSelectedBackground);
    Tint(itemImage, kSelected);
    Show(selected, true);
    currentlySelected = this;
}

void ShopIcon::Selection(bool save) {
    // Deselecting comes first: if this entry is already the selected one, its own Deselect would
    // otherwise undo the look set below.
    if (ShopIcon* previous = currentlySelected.get()) previous->Deselect();
    isSelected = true;
    Tint(iconImage, kSelectedBackground);
    Tint(itemImage, kSelected);
    Show(selected, true);
    currentlySelected = this;
    SelectApparel();
    if (save) GameData::SaveGameData();
}
