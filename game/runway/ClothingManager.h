#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// The outfit sets on the player: the male clothes shown at the start, the twelve women's
// outfits (one garment per slot, in Item order, all hidden at the start), the earrings of the
// first eight outfits, and the outfit the level uses.
class ClothingManager : public Component {
  public:
    using Outfit = std::vector<Ref<SceneObject>>;
    static constexpr int kOutfitCount = 12;
    static constexpr int kEarringCount = 8;

    Outfit currentApparel;
    Outfit maleApparel;
    Outfit apparel1a, apparel1b, apparel2a, apparel2b, apparel3a, apparel3b;
    Outfit apparel4a, apparel4b, apparel5a, apparel5b, apparel6a, apparel6b;
    // One per outfit 1a, 1b, 2a, 2b, 3a, 3b, 4a, 4b.
    std::vector<Ref<SceneObject>> earrings;

    // The outfit of an index in the order 1a, 1b, 2a, ... 6b; null outside 0 to 11.
    Outfit* OutfitAt(int index);
    void PickRandomOutfit();
    // Each earring is shown exactly while the make-up of its outfit is worn.
    void SwitchAccessories();

    // Worn = the garment's own active flag, whatever its parents show.
    static bool IsWorn(const Outfit& outfit, int slot);
};
