#include "content/runway/ApparelCatalogue.h"

#include <string>

#include "content/art/Figure.h"
#include "content/art/Garments.h"
#include "game/runway/ApparelManager.h"
#include "platform/core/SceneObject.h"

namespace {

struct Piece {
    const char* name;    // the material's name
    const char* sprite;  // the shop's picture
    const char* mesh;    // a garment of content/art/models/garments.py
    Color color;
};

// Six pieces a slot, each a garment and a colour of its own. The pictures use the six sprite
// shapes, so two pieces of one slot never share an icon outline.
const std::vector<Piece> kHair = {
    {"blondeBob", "circle", "WigBob", {0.98f, 0.85f, 0.4f}},
    {"ravenMane", "pill", "WigWaves", {0.12f, 0.1f, 0.14f}},
    {"pinkBeehive", "roundedLarge", "WigBeehive", {1, 0.45f, 0.75f}},
    {"violetPageboy", "square", "WigPageboy", {0.55f, 0.3f, 0.9f}},
    {"cherryCrop", "roundedSmall", "WigCurls", {0.9f, 0.12f, 0.18f}},
    {"copperAfro", "rounded", "WigAfro", {0.75f, 0.4f, 0.18f}},
};
// Lips and lids in the piece's colour, with lashes and blush, over the face.
const std::vector<Piece> kMakeup = {
    {"rubyGlam", "circle", "MakeUpRubyGlam", {0.85f, 0.05f, 0.25f}},
    {"tealSmoke", "pill", "MakeUpTealSmoke", {0.1f, 0.7f, 0.7f}},
    {"goldGlitter", "roundedLarge", "MakeUpGoldGlitter", {1, 0.8f, 0.2f}},
    {"violetWing", "square", "MakeUpVioletWing", {0.6f, 0.2f, 0.85f}},
    {"coralBlush", "roundedSmall", "MakeUpCoralBlush", {1, 0.5f, 0.4f}},
    {"midnightCat", "rounded", "MakeUpMidnightCat", {0.15f, 0.15f, 0.45f}},
};
const std::vector<Piece> kTop = {
    {"bubblegumCorset", "roundedSmall", "TopCorset", {0.98f, 0.4f, 0.7f}},
    {"goldTube", "pill", "TopTube", {1, 0.78f, 0.25f}},
    {"sapphireSequin", "circle", "TopSequin", {0.2f, 0.4f, 0.95f}},
    {"limePeplum", "roundedLarge", "TopPeplum", {0.55f, 0.9f, 0.3f}},
    {"leopardBustier", "square", "TopBustier", {0.85f, 0.6f, 0.3f}},
    {"pearlPuff", "rounded", "TopPuff", {0.96f, 0.94f, 0.98f}},
};
const std::vector<Piece> kSkirt = {
    {"flamingoFlare", "roundedLarge", "SkirtPleated", {1, 0.35f, 0.55f}},
    {"inkPencil", "square", "SkirtPencil", {0.1f, 0.1f, 0.12f}},
    {"silverMini", "roundedSmall", "SkirtMini", {0.78f, 0.8f, 0.86f}},
    {"lilacTutu", "circle", "SkirtTutu", {0.8f, 0.6f, 1}},
    {"emeraldGown", "pill", "SkirtMermaid", {0.1f, 0.6f, 0.35f}},
    {"scarletBallgown", "rounded", "SkirtBallgown", {0.8f, 0.05f, 0.1f}},
};
const std::vector<Piece> kHeel = {
    {"crimsonPumps", "roundedSmall", "ShoePump", {0.85f, 0.08f, 0.15f}},
    {"goldPlatforms", "square", "ShoePlatform", {1, 0.8f, 0.25f}},
    {"blackStilettos", "pill", "ShoeStiletto", {0.08f, 0.08f, 0.1f}},
    {"glitterBoots", "roundedLarge", "ShoeBoot", {0.85f, 0.3f, 0.95f}},
    {"pearlMules", "circle", "ShoeMule", {0.96f, 0.94f, 0.9f}},
    {"crystalSlippers", "rounded", "ShoeCrystal", {0.6f, 0.9f, 1}},
};

const std::vector<Piece>& Pieces(Item slot) {
    switch (slot) {
        case Item::Wig:
            return kHair;
        case Item::MakeUp:
            return kMakeup;
        case Item::Top:
            return kTop;
        case Item::Skirt:
            return kSkirt;
        case Item::Shoes:
            return kHeel;
    }
    return kHair;
}

}  // namespace

namespace ApparelCatalogue {

ApparelData Data(Item slot) {
    ApparelData d;
    for (const Piece& p : Pieces(slot)) {
        d.ui.emplace_back(p.sprite);
        d.mesh.emplace_back(p.mesh);
        d.material.emplace_back(p.name, p.color);
    }
    return d;
}

Fit FitOf(Item slot, int piece) {
    const std::vector<Piece>& pieces = Pieces(slot);
    if (piece < 0 || piece >= static_cast<int>(pieces.size())) piece = 0;
    const GarmentMesh* g = FindGarmentMesh(pieces[static_cast<size_t>(piece)].mesh);
    const FigureBuild regular = GuyBuild();
    return {StandingBoneOrigin(g->bone, regular) + GarmentAt(*g, regular),
            GarmentSize(*g, regular)};
}

int PieceCount(Item slot) {
    return static_cast<int>(Pieces(slot).size());
}

std::string IconSprite(Item slot, int piece) {
    static const char* const kPickups[kItemCount] = {"PickupWig", "PickupMakeUp", "PickupTop",
                                                     "PickupSkirt", "PickupShoes"};
    const std::vector<Piece>& pieces = Pieces(slot);
    if (piece < 0 || piece >= static_cast<int>(pieces.size())) piece = 0;
    // The piece's own garment model, or its slot's pick-up where the atlas has no picture of it.
    return std::string("icon:") + pieces[static_cast<size_t>(piece)].mesh + "|" +
           kPickups[static_cast<int>(slot)];
}

const std::vector<Jewel>& Jewellery() {
    static const std::vector<Jewel> kJewels = {
        {"EarStud", {1, 0.82f, 0.3f}, {0.03f, 0.032f, 0.032f}},            // gold studs
        {"EarHoop", {0.85f, 0.87f, 0.92f}, {0.06f, 0.06f, 0.01f}},         // silver hoops
        {"EarPearlDrop", {0.97f, 0.95f, 0.9f}, {0.026f, 0.055f, 0.026f}},  // pearl drops
        {"EarAmethyst", {0.7f, 0.3f, 1}, {0.03f, 0.05f, 0.026f}},          // amethysts
        {"EarTassel", {0.3f, 0.95f, 0.85f}, {0.032f, 0.07f, 0.031f}},      // turquoise tassels
        {"EarCube", {1, 0.35f, 0.6f}, {0.034f, 0.04f, 0.034f}},            // pink cubes
    };
    return kJewels;
}

}  // namespace ApparelCatalogue

void AddApparelManager(SceneObject& parent) {
    SceneObject* o = SceneObject::Create("ApparelManager", &parent.transform());
    auto* m = o->AddComponent<ApparelManager>();
    m->hairData = ApparelCatalogue::Data(Item::Wig);
    m->makeupData = ApparelCatalogue::Data(Item::MakeUp);
    m->topData = ApparelCatalogue::Data(Item::Top);
    m->skirtData = ApparelCatalogue::Data(Item::Skirt);
    m->heelData = ApparelCatalogue::Data(Item::Shoes);
}
