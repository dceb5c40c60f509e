#include "content/runway/ApparelCatalogue.h"

#include <string>

#include "game/runway/ApparelManager.h"
#include "platform/core/SceneObject.h"

namespace {

struct Piece {
    const char* name;    // the material's name
    const char* sprite;  // the shop's picture
    const char* mesh;
    Color color;
    ApparelCatalogue::Fit fit;
};

// Six pieces a slot, each a shape and a colour of its own. The pictures use the six sprite
// shapes, so two pieces of one slot never share an icon outline.
const std::vector<Piece> kHair = {
    {"blondeBob",
     "circle",
     "Sphere",
     {0.98f, 0.85f, 0.4f},
     {{0, 1.7f, -0.045f}, {0.31f, 0.27f, 0.28f}}},
    {"ravenMane",
     "pill",
     "Capsule",
     {0.12f, 0.1f, 0.14f},
     {{0, 1.56f, -0.07f}, {0.32f, 0.56f, 0.22f}}},
    {"pinkBeehive",
     "roundedLarge",
     "Cone",
     {1, 0.45f, 0.75f},
     {{0, 1.88f, -0.03f}, {0.3f, 0.34f, 0.3f}}},
    {"violetPageboy",
     "square",
     "Cylinder",
     {0.55f, 0.3f, 0.9f},
     {{0, 1.69f, -0.045f}, {0.32f, 0.24f, 0.28f}}},
    {"cherryCrop",
     "roundedSmall",
     "Box",
     {0.9f, 0.12f, 0.18f},
     {{0, 1.75f, -0.04f}, {0.3f, 0.14f, 0.3f}}},
    {"copperAfro",
     "rounded",
     "Sphere",
     {0.75f, 0.4f, 0.18f},
     {{0, 1.74f, -0.05f}, {0.46f, 0.42f, 0.4f}}},
};
// A mask of colour over the eyes; the lips go with it in the same shade.
const std::vector<Piece> kMakeup = {
    {"rubyGlam",
     "circle",
     "Box",
     {0.85f, 0.05f, 0.25f},
     {{0, 1.672f, 0.108f}, {0.2f, 0.028f, 0.03f}}},
    {"tealSmoke",
     "pill",
     "Capsule",
     {0.1f, 0.7f, 0.7f},
     {{0, 1.672f, 0.105f}, {0.032f, 0.22f, 0.04f}, {0, 0, 90}}},
    {"goldGlitter",
     "roundedLarge",
     "Cylinder",
     {1, 0.8f, 0.2f},
     {{0, 1.672f, 0.105f}, {0.03f, 0.22f, 0.03f}, {0, 0, 90}}},
    {"violetWing",
     "square",
     "Cone",
     {0.6f, 0.2f, 0.85f},
     {{0, 1.672f, 0.105f}, {0.04f, 0.24f, 0.04f}, {0, 0, 90}}},
    {"coralBlush",
     "roundedSmall",
     "Sphere",
     {1, 0.5f, 0.4f},
     {{0, 1.6f, 0.1f}, {0.22f, 0.04f, 0.05f}}},
    {"midnightCat",
     "rounded",
     "Box",
     {0.15f, 0.15f, 0.45f},
     {{0, 1.672f, 0.108f}, {0.24f, 0.026f, 0.03f}}},
};
const std::vector<Piece> kTop = {
    {"bubblegumCorset",
     "roundedSmall",
     "Box",
     {0.98f, 0.4f, 0.7f},
     {{0, 1.24f, 0}, {0.38f, 0.36f, 0.26f}}},
    {"goldTube", "pill", "Cylinder", {1, 0.78f, 0.25f}, {{0, 1.3f, 0}, {0.4f, 0.22f, 0.27f}}},
    {"sapphireSequin",
     "circle",
     "Torso",
     {0.2f, 0.4f, 0.95f},
     {{0, 1.25f, 0}, {0.44f, 0.52f, 0.28f}}},
    {"limePeplum",
     "roundedLarge",
     "Cone",
     {0.55f, 0.9f, 0.3f},
     {{0, 1.22f, 0}, {0.5f, 0.46f, 0.34f}}},
    {"leopardBustier",
     "square",
     "Capsule",
     {0.85f, 0.6f, 0.3f},
     {{0, 1.3f, 0}, {0.42f, 0.34f, 0.28f}}},
    {"pearlPuff",
     "rounded",
     "Sphere",
     {0.96f, 0.94f, 0.98f},
     {{0, 1.3f, 0}, {0.52f, 0.42f, 0.34f}}},
};
const std::vector<Piece> kSkirt = {
    {"flamingoFlare",
     "roundedLarge",
     "Cone",
     {1, 0.35f, 0.55f},
     {{0, 0.84f, 0}, {0.62f, 0.42f, 0.56f}}},
    {"inkPencil", "square", "Cylinder", {0.1f, 0.1f, 0.12f}, {{0, 0.78f, 0}, {0.36f, 0.5f, 0.26f}}},
    {"silverMini",
     "roundedSmall",
     "Box",
     {0.78f, 0.8f, 0.86f},
     {{0, 0.92f, 0}, {0.36f, 0.22f, 0.26f}}},
    {"lilacTutu", "circle", "Sphere", {0.8f, 0.6f, 1}, {{0, 0.9f, 0}, {0.66f, 0.26f, 0.6f}}},
    {"emeraldGown", "pill", "Capsule", {0.1f, 0.6f, 0.35f}, {{0, 0.52f, 0}, {0.42f, 1.04f, 0.32f}}},
    {"scarletBallgown",
     "rounded",
     "Cone",
     {0.8f, 0.05f, 0.1f},
     {{0, 0.5f, 0}, {0.9f, 0.98f, 0.8f}}},
};
const std::vector<Piece> kHeel = {
    {"crimsonPumps",
     "roundedSmall",
     "Box",
     {0.85f, 0.08f, 0.15f},
     {{0.08f, 0.05f, 0.04f}, {0.12f, 0.1f, 0.24f}}},
    {"goldPlatforms",
     "square",
     "Cylinder",
     {1, 0.8f, 0.25f},
     {{0.08f, 0.07f, 0.04f}, {0.13f, 0.14f, 0.24f}}},
    {"blackStilettos",
     "pill",
     "Cone",
     {0.08f, 0.08f, 0.1f},
     {{0.08f, 0.06f, 0.04f}, {0.11f, 0.12f, 0.24f}}},
    {"glitterBoots",
     "roundedLarge",
     "Capsule",
     {0.85f, 0.3f, 0.95f},
     {{0.08f, 0.2f, 0.03f}, {0.13f, 0.4f, 0.16f}}},
    {"pearlMules",
     "circle",
     "Sphere",
     {0.96f, 0.94f, 0.9f},
     {{0.08f, 0.05f, 0.04f}, {0.13f, 0.09f, 0.26f}}},
    {"crystalSlippers",
     "rounded",
     "Gem",
     {0.6f, 0.9f, 1},
     {{0.08f, 0.06f, 0.04f}, {0.14f, 0.12f, 0.22f}}},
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
    return pieces[static_cast<size_t>(piece)].fit;
}

int PieceCount(Item slot) {
    return static_cast<int>(Pieces(slot).size());
}

std::string IconSprite(Item slot, int piece) {
    static const char* const kPickups[kItemCount] = {"PickupWig", "PickupMakeUp", "PickupTop",
                                                     "PickupSkirt", "PickupShoes"};
    const std::vector<Piece>& pieces = Pieces(slot);
    if (piece < 0 || piece >= static_cast<int>(pieces.size())) piece = 0;
    std::string name = pieces[static_cast<size_t>(piece)].name;
    // Model meshes are named in upper camel case ("BlondeBob"); the piece as the catalogue
    // spells it is tried first.
    std::string upper = name;
    if (!upper.empty() && upper[0] >= 'a' && upper[0] <= 'z') upper[0] = char(upper[0] - 'a' + 'A');
    return "icon:" + name + "|" + upper + "|" + kPickups[static_cast<int>(slot)];
}

const std::vector<Jewel>& Jewellery() {
    static const std::vector<Jewel> kJewels = {
        {"Sphere", {1, 0.82f, 0.3f}, {0.045f, 0.045f, 0.045f}},       // gold studs
        {"Cylinder", {0.85f, 0.87f, 0.92f}, {0.07f, 0.012f, 0.07f}},  // silver hoops
        {"Capsule", {0.97f, 0.95f, 0.9f}, {0.03f, 0.08f, 0.03f}},     // pearl drops
        {"Gem", {0.7f, 0.3f, 1}, {0.06f, 0.07f, 0.06f}},              // amethysts
        {"Cone", {0.3f, 0.95f, 0.85f}, {0.05f, 0.09f, 0.05f}},        // turquoise tassels
        {"Box", {1, 0.35f, 0.6f}, {0.05f, 0.05f, 0.05f}},             // pink cubes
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
