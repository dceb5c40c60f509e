#pragma once
#include <vector>

#include "game/state/Item.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class SkinnedMeshRenderer;

// The dressing both rival kinds share, the walker on the runway (HazardDrag) and the event rival
// (RivalController): a random partial women's outfit of one of three tiers over the male clothes,
// the accessories that go with what is worn, and the body shape that fits it.
//
// Every outfit array holds one scene object per Item slot (Wig, MakeUp, Top, Skirt, Shoes). The
// authored data starts with the women's garments hidden and the male clothes shown. A garment
// counts as shown by its own active flag, so a rival hidden as a whole keeps its outfit.
class RivalOutfit : public Component {
  public:
    Ref<SkinnedMeshRenderer> body;
    // Which of the three women's outfits (1, 2 or 3) is used; drawn anew on the first frame.
    int rivalClothingTier = 1;
    std::vector<Ref<SceneObject>> apparelT1, apparelT2, apparelT3;
    std::vector<Ref<SceneObject>> maleApparel;
    // How many garments the rival wears; there are only five slots.
    int maxPieces = 3;
    // Worn with the male top.
    Ref<SceneObject> watch;
    // Worn with the make-up of outfits 1, 2 and 3.
    std::vector<Ref<SceneObject>> earrings;

    static constexpr int kTiers = 3;

    // Puts on maxPieces garments of the tier's outfit in distinct random slots, taking off the
    // male garment of each, then fits the accessories and the body.
    void RandomOutfitPicker();
    void SwitchAccessories();
    // Writes the body's blend-shape weights B0 to B5 for every shown garment.
    void SetMeasuredBlendShapes();

    // The outfit of a tier (1 to 3); null for any other number.
    const std::vector<Ref<SceneObject>>* TierApparel(int tier) const;
    // The garment of a slot in an outfit array; null when the array has no such entry.
    static SceneObject* Garment(const std::vector<Ref<SceneObject>>& apparel, int slot);
    static bool IsShown(const std::vector<Ref<SceneObject>>& apparel, int slot);

  protected:
    // Draws the tier, then dresses: the first-frame set-up of both rival kinds.
    void DressOnFirstFrame();
};
