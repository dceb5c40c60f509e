/*
 * Drives a shop entry from GameData. OnEnable turns the saved lock and worn state into labels and
 * tints, Update refreshes the labels of a locked entry, and SelectWeapon handles the tap: wear,
 * buy or ask for an advertisement. Calls made through self() pick the kind's own hook at compile
 * time, without a virtual call. The marker's entry is held in currentlySelected, one for each
 * kind, and moves through MarkChosen.
 */
#include "game/shop/ShopEntry.h"

#include <string>

#include "game/flow/UIManager.h"
#include "game/results/IngameController.h"
#include "game/runway/ApparelManager.h"
#include "game/shop/ShopIcon.h"
#include "game/shop/ShopItem.h"
#include "game/state/GameData.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "services/Services.h"

namespace {
void Tint(const Ref<Image>& image, Color c) {
    if (image) image->color = c;
}
constexpr Color kUnlocked{1, 1, 1, 0.7f};
constexpr Color kSelected{1, 1, 1, 1};
}  // namespace

template <class Self>
void ShopEntry<Self>::ResetProcessState() {
    isShowingAd = false;
    rvTimer = 0;
    rvCooldown = Self::kRvCooldown;
    currentlySelected.reset();
}

template <class Self>
int32_t ShopEntry<Self>::SecondsSinceEpoch() {
    return static_cast<int32_t>(DeviceClock::Now().localEpochSeconds());
}

template <class Self>
void ShopEntry<Self>::Start() {
    ApparelManager* catalogue = ApparelManager::instance.get();
    if (!catalogue || !itemImage) return;
    const ApparelData* data = catalogue->DataFor(SlotKey(slot()));
    // The range is tested before the cast to size_t, which would turn a negative item into a huge
    // index.
    if (!data || item < 0 || item >= data->pieceCount()) {
        Log::Warning(std::string(Self::kKind) + " '" + gameObject().name +
                     "': no picture for piece " + std::to_string(item) + " of " +
                     std::string(SlotKey(slot())));
        return;
    }
    itemImage->sprite = data->ui[static_cast<size_t>(item)];
}

template <class Self>
void ShopEntry<Self>::OnEnable() {
    // The plain background is set first because only the selected branch below changes it.
    self().Background(false);
    if (CheckLocked()) {
        Tint(itemImage, Self::kLockedTint);
        SetShown(lockedLabel, true);
        // Gems take precedence: an entry with both canBuy and canRV shows the buy label alone,
        // here and in Update.
        if (canBuy)
            SetShown(buyLabel, true);
        else if (canRV)
            SetShown(adLabel, true);
        isLocked = true;
    } else {
        Tint(itemImage, kUnlocked);
        HideLockLabels();
        isLocked = false;
    }
    if (CheckSelected()) {
        isSelected = true;
        SetShown(selected, true);
        currentlySelected = &self();
        self().Background(true);
        // Runs after the lock branch, so the selected tint replaces the one set there.
        Tint(itemImage, kSelected);
    } else {
        isSelected = false;
    }
}

template <class Self>
void ShopEntry<Self>::Update() {
    if (!isLocked) return;
    if (Self::kReshowsLock) SetShown(lockedLabel, true);
    if (canBuy) {
        SetShown(buyLabel, true);
        return;
    }
    // The advertisement label comes and goes with the cooldown and hides while an advertisement is
    // pending.
    if (canRV) self().ShowAdAvailable(canShowAd() && !isShowingAd);
}

template <class Self>
void ShopEntry<Self>::ShowAdAvailable(bool available) {
    SetShown(adLabel, available);
}

template <class Self>
void ShopEntry<Self>::OnDestroy() {
    // The marker may have moved to another entry by now, and that reference must survive.
    if (currentlySelected == &self()) currentlySelected.reset();
}

template <class Self>
bool ShopEntry<Self>::CheckLocked() const {
    return !GameData::UnlockedPieces(slot()).Contains(item);
}

template <class Self>
bool ShopEntry<Self>::CheckSelected() const {
    return GameData::WornPiece(slot()) == item;
}

template <class Self>
bool ShopEntry<Self>::CheckUnlockable() const {
    // Having exactly the price is enough, the same test SelectWeapon makes before it buys.
    return CheckLocked() && canBuy && GameData::gems >= self().Price();
}

template <class Self>
void ShopEntry<Self>::UnlockApparel() {
    GameData::UnlockedPieces(slot()).Add(item);
}

template <class Self>
void ShopEntry<Self>::SelectApparel() {
    GameData::WornPiece(slot()) = item;
}

template <class Self>
void ShopEntry<Self>::Deselect() {
    isSelected = false;
    self().Background(false);
    Tint(itemImage, Self::kDeselectedTint);
    SetShown(selected, false);
    currentlySelected.reset();
}

template <class Self>
bool ShopEntry<Self>::canShowAd() {
    // With a cooldown of 8 and a timer at 100, second 107 is refused and 108 allowed.
    return SecondsSinceEpoch() - rvTimer >= rvCooldown;
}

template <class Self>
void ShopEntry<Self>::ResetAdTimer() {
    rvTimer = SecondsSinceEpoch();
}

template <class Self>
void ShopEntry<Self>::HideLockLabels() {
    SetShown(lockedLabel, false);
    SetShown(buyLabel, false);
    SetShown(adLabel, false);
}

template <class Self>
void ShopEntry<Self>::MarkChosen() {
    // The previous entry is cleared first because it can be this very one: Deselect then dims it
    // and the lines below light it again. It also empties currentlySelected, so the new value must
    // be set last.
    if (Self* previous = currentlySelected.get()) previous->Deselect();
    self().Background(true);
    Tint(itemImage, kSelected);
    SetShown(selected, true);
    currentlySelected = &self();
}

template <class Self>
void ShopEntry<Self>::SelectWeapon() {
    if (!isLocked) {
        Services::haptics().Pop();
        Selection(false);
        return;
    }
    const int32_t price = self().Price();
    // Too few gems does not end the tap; it falls through to the advertisement path below. With
    // 1200 gems and a price of 1000 the purchase goes through and leaves 200.
    if (canBuy && GameData::gems >= price) {
        Services::haptics().Pop();
        GameData::gems -= price;
        if (UIManager* ui = UIManager::Instance.get(); ui && ui->ingameMenu)
            ui->ingameMenu->TimedGemCounter(0.2f, 0, Ease::Linear);
        UnlockApparel();
        HideLockLabels();
        isLocked = false;
        // The selection saves the purchase together with the piece worn.
        Selection(true);
        return;
    }
    // A tap during the cooldown or a pending advertisement is ignored, without even a haptic.
    if (!canRV || !canShowAd() || isShowingAd) return;
    Services::haptics().Pop();
    self().RequestAdUnlock();
}

template <class Self>
void ShopEntry<Self>::AdUnlock() {
    // The cooldown starts when the unlock is granted, not when it is requested.
    ResetAdTimer();
    UnlockApparel();
    SelectApparel();
    HideLockLabels();
    isLocked = false;
    MarkChosen();
    if (Self::kSavesEveryChoice) GameData::SaveGameData();
}

template <class Self>
void ShopEntry<Self>::Selection(bool purchased) {
    MarkChosen();
    isSelected = true;
    // The worn piece is written before the save, so one save holds it together with a purchase.
    SelectApparel();
    if (purchased || Self::kSavesEveryChoice) GameData::SaveGameData();
}

// The member bodies are defined here and not in the header, so each kind needs its instantiation;
// a new kind without one would fail to link.
template class ShopEntry<ShopItem>;
template class ShopEntry<ShopIcon>;
