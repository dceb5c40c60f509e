#pragma once
#include <cstdint>

#include "game/shop/ShopEntry.h"

class Int32List;

// One entry of the home shop: a button for one piece of one slot. A tap wears an unlocked piece,
// buys a locked one with gems, or unlocks it through a rewarded advertisement.
class ShopItem : public ShopEntry<ShopItem> {
  public:
    Ref<SceneObject> noAdLabel;
    bool tutorial = false;
    int32_t gemPrice = 1000;

    static constexpr int32_t kTutorialPrice = 200;
    static constexpr int32_t kRvCooldown = 10;

    // What this entry costs now: the tutorial's entry 200, any other its gemPrice.
    int32_t Price() const;

  private:
    friend class ShopEntry<ShopItem>;
    static constexpr const char* kKind = "ShopItem";
    static constexpr Color kLockedTint{0.5f, 0.5f, 0.5f, 1};
    static constexpr Color kDeselectedTint{1, 1, 1, 0.7f};
    // The locked label comes back each frame, and each choice is saved at once.
    static constexpr bool kReshowsLock = true;
    static constexpr bool kSavesEveryChoice = true;

    void ShowAdAvailable(bool available);
    // Shows a rewarded advertisement; the piece is the player's when it ends.
    void RequestAdUnlock();
};
