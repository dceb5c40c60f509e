#include "game/shop/ShopItem.h"

#include "game/ads/AdManager.h"
#include "game/state/GameData.h"

namespace {
// The piece's part of the saved game, when it is still there to change: the advertisement may
// end after its entry went with its scene, and the reward is the player's all the same.
void UnlockAndWear(Item slot, int32_t piece) {
    Int32List& unlocked = GameData::UnlockedPieces(slot);
    if (!unlocked.Contains(piece)) unlocked.Add(piece);
    GameData::WornPiece(slot) = piece;
}
}  // namespace

int32_t ShopItem::Price() const {
    return tutorial ? kTutorialPrice : gemPrice;
}

void ShopItem::ShowAdAvailable(bool available) {
    ShopEntry::ShowAdAvailable(available);
    if (noAdLabel) noAdLabel->SetActive(!available);
}

void ShopItem::RequestAdUnlock() {
    AdManager* ads = AdManager::Instance();
    if (!ads || !ads->IsRewardedReady()) return;
    isShowingAd = true;
    Ref<ShopItem> self(this);
    const Item pieceSlot = slot();
    const int32_t piece = item;
    ads->ShowRewarded(
        "ShopUnlock",
        [self, pieceSlot, piece] {
            isShowingAd = false;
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
