/*
 * Dresses a rival in steps whose order matters: a tier is drawn, random slots swap the male
 * garment for that tier's, and only then are accessories and body shape worked out. The garments'
 * active flags are the record of what is worn; SwitchAccessories and SetMeasuredBlendShapes read
 * them back through IsShown instead of being told what was drawn. A piece count or tier out of
 * range is logged and clamped, and a slot without a garment keeps its male one.
 */
#include "game/runway/RivalOutfit.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/graphics/SkinnedMeshRenderer.h"

namespace {

// One garment's writes: blend-shape index and weight, in the order they are written.
using ShapeRow = std::vector<std::pair<int, float>>;

// The body shape each worn garment asks for, by outfit (tier 1, 2, 3, then the male clothes) and
// slot. Wig and make-up leave the body alone. Tier 3's shoes lift B4 only to 1, not 100.
struct OutfitShapes {
    ShapeRow top, skirt, shoes;
};
// The row order must match the arrays in SetMeasuredBlendShapes, which uses one index for both:
// rows 0 to 2 are tiers 1 to 3 and row 3 is the male clothes.
const std::array<OutfitShapes, 4>& ShapeTable() {
    static const std::array<OutfitShapes, 4> table{{
        {{{0, 0}, {1, 30}, {5, 0}}, {{2, 30}, {3, 100}}, {{4, 0}}},
        {{{0, 0}, {1, 0}, {5, 100}}, {{2, 0}, {3, 0}}, {{4, 0}}},
        {{{0, 100}, {1, 100}, {5, 0}}, {{2, 0}, {3, 50}}, {{2, 100}, {4, 1}}},
        {{{0, 0}, {1, 100}, {5, 0}}, {{2, 100}, {3, 30}}, {{4, 100}}},
    }};
    return table;
}

const char* SlotName(int slot) {
    static const char* names[kItemCount] = {"Wig", "MakeUp", "Top", "Skirt", "Shoes"};
    return slot >= 0 && slot < kItemCount ? names[slot] : "?";
}

}  // namespace

// Both an index outside the array and an entry with no object give null, so callers need a single
// test.
SceneObject* RivalOutfit::Garment(const std::vector<Ref<SceneObject>>& apparel, int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= apparel.size()) return nullptr;
    return apparel[static_cast<size_t>(slot)].get();
}

bool RivalOutfit::IsShown(const std::vector<Ref<SceneObject>>& apparel, int slot) {
    SceneObject* g = Garment(apparel, slot);
    return g && g->activeSelf();
}

const std::vector<Ref<SceneObject>>* RivalOutfit::TierApparel(int tier) const {
    switch (tier) {
        case 1:
            return &apparelT1;
        case 2:
            return &apparelT2;
        case 3:
            return &apparelT3;
        default:
            return nullptr;
    }
}

void RivalOutfit::DressOnFirstFrame() {
    // The upper bound is left out of the draw, hence the + 1 to make tier 3 possible.
    rivalClothingTier = Random::Range(1, kTiers + 1);
    RandomOutfitPicker();
}

void RivalOutfit::RandomOutfitPicker() {
    const std::string& who = gameObject().name;
    // More pieces than slots could never be drawn distinct: the draw would go on for ever.
    int pieces = std::clamp(maxPieces, 0, kItemCount);
    if (pieces != maxPieces)
        Log::Warning("Rival '" + who + "': maxPieces " + std::to_string(maxPieces) +
                     " is outside 0 to " + std::to_string(kItemCount) + "; wearing " +
                     std::to_string(pieces));
    // The corrected tier stays local and rivalClothingTier keeps its authored number. A tier of 7
    // is worn as 3, and 0 as 1.
    int tier = rivalClothingTier;
    if (!TierApparel(tier)) {
        tier = std::clamp(tier, 1, kTiers);
        Log::Warning("Rival '" + who + "': clothing tier " + std::to_string(rivalClothingTier) +
                     " is not 1 to 3; wearing tier " + std::to_string(tier));
    }
    const std::vector<Ref<SceneObject>>& outfit = *TierApparel(tier);

    std::vector<int> slots;
    for (int i = 0; i < pieces; ++i) {
        int slot = Random::Range(0, kItemCount);
        // Draws again until the slot is new. This ends because pieces is at most kItemCount, so a
        // free slot is left at each draw.
        while (std::find(slots.begin(), slots.end(), slot) != slots.end())
            slot = Random::Range(0, kItemCount);
        slots.push_back(slot);
    }
    for (int slot : slots) {
        SceneObject* garment = Garment(outfit, slot);
        if (!garment)
            Log::Warning("Rival '" + who + "': outfit " + std::to_string(tier) + " has no " +
                         SlotName(slot) + " garment; keeping the male one");
        else {
            // The male garment goes only once its replacement is found, so the slot is never left
            // bare by a gap in the outfit data.
            garment->SetActive(true);
            SetShown(Garment(maleApparel, slot), false);
        }
    }
    SwitchAccessories();
    SetMeasuredBlendShapes();
}

void RivalOutfit::SwitchAccessories() {
    SetShown(watch.get(), IsShown(maleApparel, static_cast<int>(Item::Top)));
    // Tiers count from 1 but the earrings array from 0, so tier 2's make-up shows earrings[1].
    // Tiers not worn have their earrings hidden by the same pass.
    for (int tier = 1; tier <= kTiers; ++tier)
        SetShown(Garment(earrings, tier - 1),
                 IsShown(*TierApparel(tier), static_cast<int>(Item::MakeUp)));
}

void RivalOutfit::SetMeasuredBlendShapes() {
    SkinnedMeshRenderer* shape = body.get();
    if (!shape) return;
    const std::vector<Ref<SceneObject>>* arrays[4] = {&apparelT1, &apparelT2, &apparelT3,
                                                      &maleApparel};
    // Later writes win, so the order of arrays and slots counts. With tier 3's skirt and shoes
    // both shown, the skirt sets B2 to 0 and the shoes then raise it to 100. An index that no
    // shown garment names keeps the weight it had.
    for (size_t a = 0; a < 4; ++a) {
        const OutfitShapes& rows = ShapeTable()[a];
        for (int slot = 0; slot < kItemCount; ++slot) {
            if (!IsShown(*arrays[a], slot)) continue;
            const ShapeRow* row = nullptr;
            switch (static_cast<Item>(slot)) {
                case Item::Top:
                    row = &rows.top;
                    break;
                case Item::Skirt:
                    row = &rows.skirt;
                    break;
                case Item::Shoes:
                    row = &rows.shoes;
                    break;
                default:
                    break;
            }
            if (row)
                for (auto [index, weight] : *row) shape->SetBlendShapeWeight(index, weight);
        }
    }
}
