#pragma once
// The apparel catalogue, content/catalogue.json: every piece the shop offers, per slot, with its
// picture (a UI sprite by name; icons tint it with the piece's material colour), its mesh, its
// material and its offers in the two shops; the earrings of the make-up pieces; and the looks of
// the level's twelve outfits. Where the worn garment sits on the 1.8-unit figure comes from the
// garment meshes. The dress-up model and the shop build their garments from it, so a slot has as
// many garments as the catalogue has pieces. A refused file leaves the catalogue empty: no
// pieces, and the outfits in plain white.
#include <string>
#include <vector>

#include "content/art/Figure.h"
#include "game/runway/ApparelData.h"
#include "game/state/Item.h"
#include "platform/core/JsonReader.h"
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
    std::string mesh;
    Color color;
    Vector3 size;
};
const std::vector<Jewel>& Jewellery();

// One piece of a slot as the file lists it.
struct Piece {
    std::string name;    // the material's name
    std::string sprite;  // the shop's picture
    std::string mesh;    // a garment of content/art/models/garments.py
    Color color;
    // The home shop: bought for `price` gems, unlocked by an advertisement, or both; the
    // tutorial's piece, the first wig, costs the tutorial's price instead.
    int price = 0;
    bool buy = false;
    bool ad = false;
    bool tutorial = false;
    // The level scenes' tabbed shop (its price is fixed): bought, or unlocked by an advertisement.
    bool levelShopBuy = false;
    bool levelShopAd = false;
};
// The looks of one of the level's outfits, one garment a slot, and its earrings.
struct Outfit {
    GarmentLook wig, makeUp, top, skirt, shoes;
    Color earrings;
};
// The outfits by their scene names, "apparel1a" to "apparel6b" (ClothingManager's order).
constexpr int kOutfits = 12;
const char* OutfitName(int outfit);

struct Catalogue {
    std::vector<Piece> pieces[kItemCount];
    std::vector<Jewel> jewellery;
    std::vector<Outfit> outfits;  // kOutfits, or none
};
// The catalogue as the file gave it, read once per process.
const Catalogue& Loaded();
// Reads a catalogue file's root; the faults go to the root's document.
void Read(JsonValue root, Catalogue& out);
}  // namespace ApparelCatalogue
