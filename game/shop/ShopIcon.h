#pragma once
#include <cstdint>

#include "game/shop/ShopEntry.h"

// One entry of the level scenes' tabbed shop: the home shop's entry with a background of its
// own, a fixed price, an advertisement unlock that is granted at once, and its own shared state.
class ShopIcon : public ShopEntry<ShopIcon> {
  public:
    Ref<Image> iconImage;

    static constexpr int32_t kPrice = 1000;
    static constexpr int32_t kRvCooldown = 8;

    int32_t Price() const { return kPrice; }

  private:
    friend class ShopEntry<ShopIcon>;
    static constexpr const char* kKind = "ShopIcon";
    static constexpr Color kLockedTint{0.2f, 0.2f, 0.2f, 1};
    static constexpr Color kDeselectedTint{1, 1, 1, 0.2f};
    // A choice here is saved only when it was bought.
    static constexpr bool kReshowsLock = false;
    static constexpr bool kSavesEveryChoice = false;

    void Background(bool chosen);
    // This shop grants its advertisement unlock at once, without showing one.
    void RequestAdUnlock() { AdUnlock(); }
};
