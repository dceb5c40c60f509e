/*
 * Keeps a constant table of garment meshes and fits their measurements to a figure's build.
 * FindGarmentMesh and GarmentMeshes hand out entries of the table; GarmentAt and GarmentSize take
 * such an entry and scale its centre and its size by the factors Across picks from its bone. Both
 * use the same factors, so a garment's offset grows in step with the garment itself. The table
 * lasts for the whole run, so the pointers stay valid and callers have nothing to free.
 */
#include "content/art/Garments.h"

#include <iterator>

#include "content/art/Figure.h"

namespace {

// Copied from content/art/models/garments.txt (the art test checks they agree).
const GarmentMesh kGarments[] = {
    {"WigBob", HumanBone::Head, {0.25f, 0.2434f, 0.2597f}, {0.0f, 0.1483f, -0.0151f}},
    {"WigWaves", HumanBone::Head, {0.3353f, 0.5134f, 0.2778f}, {0.0035f, 0.0133f, -0.0352f}},
    {"WigBeehive", HumanBone::Head, {0.266f, 0.4282f, 0.2873f}, {0.0f, 0.2552f, -0.025f}},
    {"WigPageboy", HumanBone::Head, {0.3027f, 0.2409f, 0.3082f}, {0.0f, 0.1534f, -0.0191f}},
    {"WigCurls", HumanBone::Head, {0.3037f, 0.2617f, 0.3005f}, {0.0015f, 0.1744f, -0.0224f}},
    {"WigAfro", HumanBone::Head, {0.4317f, 0.3305f, 0.392f}, {-0.0053f, 0.1876f, -0.029f}},
    {"WigPonytail", HumanBone::Head, {0.2332f, 0.3807f, 0.3487f}, {0.0f, 0.0728f, -0.0849f}},
    {"MakeUpRubyGlam", HumanBone::Head, {0.168f, 0.1227f, 0.0576f}, {0.0f, 0.0933f, 0.1048f}},
    {"MakeUpTealSmoke", HumanBone::Head, {0.176f, 0.1334f, 0.0585f}, {0.0f, 0.0987f, 0.1046f}},
    {"MakeUpGoldGlitter", HumanBone::Head, {0.17f, 0.1269f, 0.0566f}, {-0.0029f, 0.0954f, 0.1053f}},
    {"MakeUpVioletWing", HumanBone::Head, {0.208f, 0.136f, 0.1201f}, {0.0f, 0.1f, 0.0735f}},
    {"MakeUpCoralBlush", HumanBone::Head, {0.192f, 0.1168f, 0.077f}, {0.0f, 0.0904f, 0.0947f}},
    {"MakeUpMidnightCat", HumanBone::Head, {0.216f, 0.142f, 0.1207f}, {0.0f, 0.103f, 0.0737f}},
    {"EarStud", HumanBone::Head, {0.9511f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}},
    {"EarHoop", HumanBone::Head, {1.0f, 1.0f, 0.16f}, {0.0f, -0.42f, 0.0f}},
    {"EarPearlDrop", HumanBone::Head, {0.44f, 0.93f, 0.44f}, {0.0f, -0.345f, 0.0f}},
    {"EarAmethyst", HumanBone::Head, {0.6f, 1.0f, 0.5196f}, {0.0f, -0.2f, 0.0f}},
    {"EarTassel", HumanBone::Head, {0.4598f, 1.0026f, 0.4402f}, {0.0f, -0.1013f, 0.0f}},
    {"EarCube", HumanBone::Head, {0.6364f, 0.755f, 0.6364f}, {0.0f, -0.1475f, 0.0f}},
    {"TopCorset", HumanBone::Chest, {0.4302f, 0.39f, 0.3036f}, {0.0f, -0.025f, 0.0168f}},
    {"TopTube", HumanBone::Chest, {0.422f, 0.156f, 0.3084f}, {0.0f, 0.078f, 0.0182f}},
    {"TopSequin", HumanBone::Chest, {0.4215f, 0.4849f, 0.2936f}, {-0.0028f, 0.0386f, 0.0163f}},
    {"TopPeplum", HumanBone::Chest, {0.6297f, 0.565f, 0.476f}, {0.0f, -0.0275f, 0.0f}},
    {"TopBustier", HumanBone::Chest, {0.424f, 0.4985f, 0.3002f}, {0.0f, 0.0492f, 0.0151f}},
    {"TopPuff", HumanBone::Chest, {0.6757f, 0.495f, 0.3207f}, {0.0f, 0.0275f, 0.0153f}},
    {"SkirtMini", HumanBone::Hips, {0.43f, 0.2958f, 0.2924f}, {0.0f, -0.0529f, 0.0f}},
    {"SkirtPleated", HumanBone::Hips, {0.7932f, 0.4072f, 0.5711f}, {0.0f, -0.1036f, 0.0f}},
    {"SkirtTutu", HumanBone::Hips, {0.8494f, 0.21f, 0.722f}, {0.0f, -0.025f, 0.0f}},
    {"SkirtPencil", HumanBone::Hips, {0.45f, 0.68f, 0.324f}, {0.0f, -0.22f, 0.0f}},
    {"SkirtMermaid", HumanBone::Hips, {0.9181f, 1.0412f, 0.7111f}, {0.0f, -0.4194f, -0.0124f}},
    {"SkirtBallgown", HumanBone::Hips, {1.1408f, 1.0669f, 0.9355f}, {0.0f, -0.4085f, 0.0f}},
    {"ShoePump", HumanBone::RightFoot, {0.115f, 0.089f, 0.2358f}, {0.0f, -0.0405f, 0.0521f}},
    {"ShoePlatform", HumanBone::RightFoot, {0.115f, 0.117f, 0.2436f}, {0.0f, -0.0365f, 0.0482f}},
    {"ShoeStiletto", HumanBone::RightFoot, {0.115f, 0.114f, 0.2762f}, {0.0f, -0.043f, 0.0719f}},
    {"ShoeBoot", HumanBone::RightFoot, {0.144f, 0.425f, 0.2487f}, {0.0f, 0.1225f, 0.0456f}},
    {"ShoeMule", HumanBone::RightFoot, {0.115f, 0.083f, 0.235f}, {0.0f, -0.0285f, 0.0525f}},
    {"ShoeCrystal", HumanBone::RightFoot, {0.1f, 0.115f, 0.2415f}, {0.0f, -0.0325f, 0.0493f}},
};

// Gives one factor for each axis, 1 meaning as modelled. Height applies on every bone, and depth
// stays 1 on every bone, so a wider build does not make a garment deeper.
Vector3 Across(const GarmentMesh& g, const FigureBuild& b) {
    switch (g.bone) {
        case HumanBone::Chest:
            return {b.shoulders, b.height, 1};
        case HumanBone::Hips:
            return {b.hips, b.height, 1};
        // Wigs, make-up, earrings and shoes come here and keep their modelled width. A row on a
        // new bone does too, until it gets a case of its own.
        default:
            return {1, b.height, 1};
    }
}

}  // namespace

// Compares the characters of the names, not their addresses, and the match must be exact, capitals
// included. The scan stops at the first match, so a second row with the same name would never be
// found.
const GarmentMesh* FindGarmentMesh(std::string_view mesh) {
    for (const GarmentMesh& g : kGarments)
        if (mesh == g.mesh) return &g;
    return nullptr;
}

const GarmentMesh* GarmentMeshes(int& count) {
    // Counted from the array itself, so a new row needs no change here. Valid indexes run from 0
    // to count - 1.
    count = static_cast<int>(std::size(kGarments));
    return kGarments;
}

Vector3 GarmentAt(const GarmentMesh& g, const FigureBuild& b) {
    const Vector3 k = Across(g, b);
    return {g.centre.x * k.x, g.centre.y * k.y, g.centre.z * k.z};
}

// SkirtMini is 0.43 wide, so with hips at 1.2 it becomes 0.516 wide, while its depth stays 0.2924.
Vector3 GarmentSize(const GarmentMesh& g, const FigureBuild& b) {
    const Vector3 k = Across(g, b);
    return {g.size.x * k.x, g.size.y * k.y, g.size.z * k.z};
}
