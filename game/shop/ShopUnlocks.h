#pragma once
#include <vector>

#include "game/shop/ShopItem.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// The entries of one slot's section of the home shop; tells the home screen's badge whether one
// of them can be bought now.
class ShopUnlocks : public Component {
  public:
    std::vector<Ref<ShopItem>> itemList;

    // True as soon as one entry, in order, can be bought now.
    bool CheckUnlockables() const;
};
