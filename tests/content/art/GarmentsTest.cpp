// The worn garments: the game's table of garment meshes is the one the art script wrote, every
// catalogue piece and every figure style wears one of them on its slot's bone, and each slot's
// six read apart.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "content/art/Figure.h"
#include "content/art/Garments.h"
#include "content/runway/ApparelCatalogue.h"
#include "game/state/Item.h"
#include "platform/graphics/MeshRenderer.h"
#include "tests/support/GameTest.h"

namespace {

namespace fs = std::filesystem;

// Checks the garment table from three sides: against the text file listing the meshes, against the
// catalogue's pieces, and against what the Add functions put on real figures. FindGarmentMesh is
// the common thread, turning a mesh name into its bone, size and centre, or null for an unknown
// name. The first two tests need no engine; the last builds figures in one. This map turns the
// file's bone words into bones, and a word missing from it fails the row, so a new word must be
// added here too.
const std::map<std::string, HumanBone> kBoneNames = {{"head", HumanBone::Head},
                                                     {"ear", HumanBone::Head},
                                                     {"chest", HumanBone::Chest},
                                                     {"hips", HumanBone::Hips},
                                                     {"rightFoot", HumanBone::RightFoot}};

// Shoes map to the right foot because that is the bone their meshes are listed under.
HumanBone SlotBone(Item slot) {
    switch (slot) {
        case Item::Wig:
        case Item::MakeUp:
            return HumanBone::Head;
        case Item::Top:
            return HumanBone::Chest;
        case Item::Skirt:
            return HumanBone::Hips;
        case Item::Shoes:
            return HumanBone::RightFoot;
    }
    // Reached only by a value that is none of the cases above. Count is not a real bone, so the
    // comparison with a garment's bone then fails.
    return HumanBone::Count;
}

// Compares in both directions: rows of the file are looked up in the table, then table entries are
// looked up among the rows read.
TEST(GarmentsTest, TheTableIsTheOneTheArtScriptWrote) {
    const fs::path txt = fs::path(STRUT_TEST_SOURCE_DIR) / "../../content/art/models/garments.txt";
    std::ifstream in(txt);
    ASSERT_TRUE(in) << txt;
    std::set<std::string> listed;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream row(line);
        std::string name, bone;
        Vector3 size, centre;
        int triangles = 0;
        // Nine columns in fixed order: name, bone, three sizes, three centre coordinates and the
        // triangle count. A missing or malformed one puts the stream in a failed state, which the
        // next assertion reports with the whole line.
        row >> name >> bone >> size.x >> size.y >> size.z >> centre.x >> centre.y >> centre.z >>
            triangles;
        ASSERT_TRUE(row) << line;
        SCOPED_TRACE(name);
        listed.insert(name);
        const GarmentMesh* g = FindGarmentMesh(name);
        ASSERT_NE(g, nullptr) << "garments.txt has a mesh the game does not know";
        // Checked first because at() throws on a key the map does not hold.
        ASSERT_TRUE(kBoneNames.count(bone)) << bone;
        EXPECT_EQ(g->bone, kBoneNames.at(bone));
        // Runs the same three checks on the size and then on the centre, allowing 0.001 for the
        // rounding of the written numbers.
        for (auto [mine, theirs] : {std::pair{g->size, size}, std::pair{g->centre, centre}}) {
            EXPECT_NEAR(mine.x, theirs.x, 1e-3f);
            EXPECT_NEAR(mine.y, theirs.y, 1e-3f);
            EXPECT_NEAR(mine.z, theirs.z, 1e-3f);
        }
        EXPECT_GT(triangles, 0);
    }
    int count = 0;
    const GarmentMesh* all = GarmentMeshes(count);
    // Equal counts alone could hide one mesh swapped for another, so the loop below also looks up
    // each entry by name.
    EXPECT_EQ(static_cast<int>(listed.size()), count) << "a mesh the script no longer makes";
    for (int i = 0; i < count; ++i) EXPECT_TRUE(listed.count(all[i].mesh)) << all[i].mesh;
    // A name outside the table must give null; otherwise the null checks in these tests would
    // prove nothing.
    EXPECT_EQ(FindGarmentMesh("Sphere"), nullptr);
}

// Goes through the catalogue slot by slot, with the mesh names collected afresh for each slot.
TEST(GarmentsTest, EveryPieceWearsAGarmentOfItsOwnOnItsSlotsBone) {
    for (Item slot : {Item::Wig, Item::MakeUp, Item::Top, Item::Skirt, Item::Shoes}) {
        SCOPED_TRACE(SlotKey(slot));
        const ApparelData data = ApparelCatalogue::Data(slot);
        std::set<std::string> meshes;
        for (int i = 0; i < data.pieceCount(); ++i) {
            const std::string& mesh = data.mesh[static_cast<size_t>(i)].name;
            meshes.insert(mesh);
            const GarmentMesh* g = FindGarmentMesh(mesh);
            ASSERT_NE(g, nullptr) << mesh;
            EXPECT_EQ(g->bone, SlotBone(slot)) << mesh;
            // The fit is the garment's own, on the regular figure standing.
            const ApparelCatalogue::Fit fit = ApparelCatalogue::FitOf(slot, i);
            const Vector3 origin = StandingBoneOrigin(g->bone, GuyBuild());
            // The fit is placed in the figure's space and the table's centre relative to the bone,
            // so the bone's standing height is taken off first: a bone at 1.0 and a centre of 0.2
            // mean a fit at 1.2.
            EXPECT_NEAR(fit.at.y - origin.y, g->centre.y, 1e-4f) << mesh;
            EXPECT_NEAR(fit.size.x, g->size.x, 1e-4f) << mesh;
        }
        // Equal only when no two pieces of the slot share a mesh.
        EXPECT_EQ(meshes.size(), static_cast<size_t>(data.pieceCount()));
    }
    // Jewellery only has to name a mesh in the table; neither its bone nor its uniqueness is
    // checked here.
    for (const ApparelCatalogue::Jewel& j : ApparelCatalogue::Jewellery())
        EXPECT_NE(FindGarmentMesh(j.mesh), nullptr) << j.mesh;
}

class GarmentsFigureTest : public GameTest {
  protected:
    GarmentsFigureTest() : GameTest("strut-garments-test") {}
};

TEST_F(GarmentsFigureTest, EachStyleOfAFigureGarmentIsAMeshOfItsOwnFittedToTheBuild) {
    using Add = SceneObject* (*)(Figure&, const std::string&, const GarmentLook&);
    // The five functions share one signature, so a single loop can drive them, with the slot's
    // name doubling as the object's name.
    const std::pair<const char*, Add> adds[] = {{"wig", AddWig},
                                                {"makeUp", AddMakeUp},
                                                {"top", AddTop},
                                                {"skirt", AddSkirt},
                                                {"heels", AddHeels}};
    for (const FigureBuild& build : {GuyBuild(), MuscleheadBuild(), RivalBuild()}) {
        Figure f = BuildFigure(*engine->CreateObject("figure"), build);
        for (auto [slot, add] : adds) {
            SCOPED_TRACE(slot);
            std::set<std::string> meshes;
            for (int style = 0; style < 6; ++style) {
                // The figure collects many garments of the same name during the loop, so the
                // checks use the returned object and never look it up by name.
                SceneObject* g = add(f, slot, {{1, 1, 1}, {1, 1, 1}, style});
                const std::string mesh = g->GetComponent<MeshRenderer>()->sharedMesh().name;
                meshes.insert(mesh);
                const GarmentMesh* table = FindGarmentMesh(mesh);
                ASSERT_NE(table, nullptr) << mesh;
                // The size depends on the build as well as on the table, so the same mesh may be
                // scaled differently from one figure to the next.
                EXPECT_EQ(g->transform().localScale(), GarmentSize(*table, build));
                EXPECT_NEAR(g->transform().localPosition().y, GarmentAt(*table, build).y, 1e-5f);
                // A style past the six wraps round, never off the table.
                SceneObject* again = add(f, slot, {{1, 1, 1}, {1, 1, 1}, style + 6});
                // Style 2 and style 8, for example, must give the same mesh.
                EXPECT_EQ(again->GetComponent<MeshRenderer>()->sharedMesh().name, mesh);
            }
            EXPECT_EQ(meshes.size(), 6u);
        }
        // Broader shoulders wear a broader top.
        SceneObject* top = AddTop(f, "top", {{1, 1, 1}, {1, 1, 1}, 0});
        // Style 0 of the top is the corset, whose table width is multiplied by the build's
        // shoulder factor: a factor of 1.25 would make it a quarter wider.
        EXPECT_NEAR(top->transform().localScale().x,
                    FindGarmentMesh("TopCorset")->size.x * build.shoulders, 1e-5f);
    }
}

}  // namespace
