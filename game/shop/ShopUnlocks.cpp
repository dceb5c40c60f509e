/*
 * Scans one section's entries, skipping null references; an empty list gives false.
 */
#include "game/shop/ShopUnlocks.h"

bool ShopUnlocks::CheckUnlockables() const {
    for (const Ref<ShopItem>& entry : itemList)
        if (entry && entry->CheckUnlockable()) return true;
    return false;
}
