/*
 * Picks the level's outfit from the twelve sets and keeps the earrings in step with worn make-up.
 * OutfitAt fixes the numbering that the random pick and the earring list both use.
 */
#include "game/runway/ClothingManager.h"

#include "game/state/Item.h"
#include "platform/core/Random.h"

ClothingManager::Outfit* ClothingManager::OutfitAt(int index) {
    Outfit* all[kOutfitCount] = {&apparel1a, &apparel1b, &apparel2a, &apparel2b,
                                 &apparel3a, &apparel3b, &apparel4a, &apparel4b,
                                 &apparel5a, &apparel5b, &apparel6a, &apparel6b};
    return index >= 0 && index < kOutfitCount ? all[index] : nullptr;
}

// Copies the list of references, not the garments. Range must stay below its upper bound, as
// OutfitAt(12) is null.
void ClothingManager::PickRandomOutfit() {
    currentApparel = *OutfitAt(Random::Range(0, kOutfitCount));
}

void ClothingManager::SwitchAccessories() {
    const int makeUp = static_cast<int>(Item::MakeUp);
    for (int k = 0; k < kEarringCount && k < static_cast<int>(earrings.size()); ++k)
        if (earrings[k]) earrings[k]->SetActive(IsWorn(*OutfitAt(k), makeUp));
}

bool ClothingManager::IsWorn(const Outfit& outfit, int slot) {
    if (slot < 0 || slot >= static_cast<int>(outfit.size())) return false;
    const SceneObject* garment = outfit[slot].get();
    return garment && !garment->isDestroyPending() && garment->activeSelf();
}
