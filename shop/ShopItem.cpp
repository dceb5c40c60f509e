/*
 * Runs a shop entry whose piece is bought with gems or unlocked by a rewarded advertisement.
 * SelectWeapon wears an owned piece or buys a locked one on the spot; otherwise it may start an
 * advertisement, and the unlock follows in the reward callback. Each of these endings saves the
 * game. isShowingAd, rvTimer and currentlySelected are shared by the entries, so the limit of one
 * advertisement at a time and the cooldown hold for all of them together.
 */
#include "shop/ShopItem.h"

#include <string>

#include "ads/AdManager.h"
#include "flow/UIManager.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "results/IngameController.h"
#include "runway/ApparelManager.h"
#include "services/Services.h"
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
constexpr Color kLocked{0.5f, 0.5f, 0.5f, 1};
constexpr Color kUnlocked{1, 1, 1, 0.7f};
constexpr Color kSelected{1, 1, 1, 1};

// The piece's part of the saved game, when it is still there to change: the advertisement may
// end after its entry went with its scene, and the reward is the player's all the same.
void UnlockAndWear(Item slot, int32_t piece) {
    Int32List& unlocked = GameData::UnlockedPieces(slot);
    // The piece may already be unlocked by the time the reward arrives; the check keeps it from
    // being listed twice.
    if (!unlocked.Contains(piece)) unlocked.Add(piece);
    GameData::WornPiece(slot) = piece;
}
}  // namespace

void ShopItem::ResetProcessState() {
    isShowingAd = false;
    rvTimer = 0;
    rvCooldown = 10;
    currentlySelected.reset();
}

int32_t ShopItem::SecondsSinceEpoch() {
    return static_cast<int32_t>(DeviceClock::Now().localEpochSeconds());
}

void ShopItem::Start() {
    ApparelManager* catalogue = ApparelManager::instance.get();
    if (!catalogue || !itemImage) return;
    const ApparelData* data = catalogue->DataFor(SlotKey(slot()));
    if (!data || item < 0 || item >= data->pieceCount()) {
        Log::Warning("ShopItem '" + gameObject().name + "': no picture for piece " +
                     std::to_string(item) + " of " + std::string(SlotKey(slot())));
        return;
    }
    itemImage->sprite = data->ui[static_cast<size_t>(item)];
}

void ShopItem::OnEnable() {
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
    if (CheckSelected()) {
        isSelected = true;
        Show(selected, true);
        currentlySelected = this;
        Tint(itemImage, kSelected);
    } else {
        isSelected = false;
    }
}

void ShopItem::Update() {
    if (!isLocked) return;
    Show(lockedLabel, true);
    if (canBuy) {
        Show(buyLabel, true);
        return;
    }
    if (canRV) {
        // At most one of the two labels shows: the offer while an advertisement may start, the
        // other during one or within the cooldown. Whether the ad network is ready plays no part
        // here; SelectWeapon checks that.
        const bool available = canShowAd() && !isShowingAd;
        Show(adLabel, available);
        Show(noAdLabel, !available);
    }
}

void ShopItem::OnDestroy() {
    if (currentlySelected == this) currentlySelected.reset();
}

bool ShopItem::CheckLocked() const {
    return !GameData::UnlockedPieces(slot()).Contains(item);
}

bool ShopItem::CheckSelected() const {
    return GameData::WornPiece(slot()) == item;
}

int32_t ShopItem::Price() const {
    return tutorial ? kTutorialPrice : gemPrice;
}

bool ShopItem::CheckUnlockable() const {
    return CheckLocked() && canBuy && GameData::gems >= Price();
}

void ShopItem::UnlockApparel() {
    GameData::UnlockedPieces(slot()).Add(item);
}

void ShopItem::SelectApparel() {
    GameData::WornPiece(slot()) = item;
}

void ShopItem::Deselect() {
    isSelected = false;
    Tint(itemImage, kUnlocked);
    Show(selected, false);
    currentlySelected.reset();
}

bool ShopItem::canShowAd() {
    // The cooldown ends on the full count: rvTimer 500 with rvCooldown 10 refuses at 509 and
    // allows at 510.
    return SecondsSinceEpoch() - rvTimer >= rvCooldown;
}

void ShopItem::ResetAdTimer() {
    rvTimer = SecondsSinceEpoch();
}

void ShopItem::SelectWeapon() {
    if (!isLocked) {
        Services::haptics().Pop();
        Selection();
        return;
    }
    if (canBuy && GameData::gems >= Price()) {
        Services::haptics().Pop();
        GameData::gems -= Price();
        if (UIManager* ui = UIManager::Instance.get(); ui && ui->ingameMenu)
            ui->ingameMenu->TimedGemCounter(0.2f, 0, Ease::Linear);
        UnlockApparel();
        Show(lockedLabel, false);
        Show(buyLabel, false);
        Show(adLabel, false);
        isLocked = false;
        // The selection saves the purchase together with the piece worn.
        Selection();
        return;
    }
    // Reached by a locked entry that cannot be bought now, including one short of gems: with
    // canBuy and canRV both set, 40 gems against a price of 50 lead here.
    if (!canRV || !canShowAd() || isShowingAd) return;
    Services::haptics().Pop();
    AdManager* ads = AdManager::Instance();
    if (!ads || !ads->IsRewardedReady()) return;
    // Set before ShowRewarded so that a callback arriving during that call has the last word and
    // clears it; set afterwards, the flag could stay true and block later advertisements.
    isShowingAd = true;
    Ref<ShopItem> self(this);
    // Copied out because the entry may be destroyed before the reward arrives, and the callback
    // then has only these to identify the piece.
    const Item pieceSlot = slot();
    const int32_t piece = item;
    ads->ShowRewarded(
        "ShopUnlock",
        [self, pieceSlot, piece] {
            isShowingAd = false;
            // A surviving entry updates its own look as well; without one, only the cooldown, the
            // piece and the save are left to do.
            if (ShopItem* entry = self.get()) {
                entry->AdUnlock();
                return;
            }
            ResetAdTimer();
            UnlockAndWear(pieceSlot, piece);
            GameData::SaveGameData();
        },
        [] { isShowingAd = false; });
}

void ShopItem::AdUnlock() {
    // The cooldown runs from the reward, not from the start of the advertisement.
    ResetAdTimer();
    UnlockApparel();
    SelectApparel();
    Show(lockedLabel, false);
    Show(adLabel, false);
    Show(buyLabel, false);
    isLocked = false;
    if (ShopItem* previous = currentlySelected.get()) previous->Deselect();
    Tint(itemImage, kSelected);
    Show(selected, true);
    currentlySelected = this;
    GameData::SaveGameData();
}

void ShopItem::Selection() {
    // Must come before the look and the registration below: Deselect clears currentlySelected and,
    // when this entry is selected again, would undo its tint and mark.
    if (ShopItem* previous = currentlySelected.get()) previous->Deselect();
    isSelected = true;
    Tint(itemImage, kSelected);
    Show(selected, true);
    currentlySelected = this;
    SelectApparel();
    GameData::SaveGameData();
}
