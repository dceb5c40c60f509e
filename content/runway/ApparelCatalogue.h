#pragma once
// The apparel catalogue: every piece the shop offers, per slot, with its picture (a UI sprite
// by name; icons tint it with the piece's material colour), its mesh and its material, and
// where the worn garment sits on the 1.8-unit figure. The dress-up model and the shop build
// their garments from it, so a slot has as many garments as the catalogue has pieces.
#include <string>
#include <vector>

#include "game/runway/ApparelData.h"
#include "game/state/Item.h"
#include "platform/core/Math.h"

class SceneObject;

// Adds "ApparelManager" under parent, holding the catalogue; ApparelManager::instance points at
// it from then on.
void AddApparelManager(SceneObject& parent);

namespace ApparelCatalogue {
// The slot's asset as AddApparelManager fills it.
ApparelData Data(Item slot);
// How the worn garment of a piece sits on the regular figure standing (model space): its
// centre, size and turn, from the garment mesh's own fit. Shoes are a pair: `at` is the right
// shoe, the left one mirrors it.
struct Fit {
    Vector3 at;
    Vector3 size;
    Vector3 euler{};
};
// Piece numbers outside the slot read as the slot's piece 0.
Fit FitOf(Item slot, int piece);
int PieceCount(Item slot);
// The picture of a piece for the UI's images: its garment model's icon when the atlas has one
// (a mesh named as the piece), else the icon of its slot's runway pick-up ("icon:A|B|C", the
// renderer draws the first it has). Piece numbers outside the slot read as piece 0. The icons
// keep white what the game tints, so an image in the piece's colour shows it as he wears it.
std::string IconSprite(Item slot, int piece);
// The jewellery that goes with each make-up piece: one pair of earrings per piece.
struct Jewel {
    const char* mesh;
    Color color;
    Vector3 size;
};
const std::vector<Jewel>& Jewellery();
}  // namespace ApparelCatalogue
