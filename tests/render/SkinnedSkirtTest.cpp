// The skirts skinned to the figures' rig (garments.glb's SkirtPencilSkin and the rest): posed by
// a figure's own bones, the hem goes with a swung thigh; without the models the rigid piece draws.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/art/Figure.h"
#include "content/art/FigureSkin.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ModelCatalog.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/storage/FileRead.h"
#include "render/GltfMeshes.h"
#include "render/SkinnedBodies.h"
#include "render/Skinning.h"
#include "tests/support/ProcessTest.h"

namespace {

// Reads the content's own garments, not a fixture, so a change to that model can fail these tests.
const std::string kGarments =
    std::string(STRUT_TEST_SOURCE_DIR) + "/../../content/art/models/garments.glb";

class SkinnedSkirtTest : public EngineProcessTest {
  protected:
    void TearDown() override {
        ModelCatalog::Clear();
        EngineProcessTest::TearDown();
    }
    // On failure the reason is recorded and out is left as it was, so callers assert on the result
    // before using the mesh.
    static bool ReadMesh(const std::string& name, MeshLibrary::MeshData& out) {
        std::vector<uint8_t> bytes;
        std::string why;
        if (FileRead::Whole(kGarments, 64u << 20, bytes, why) != FileRead::Result::Read) {
            ADD_FAILURE() << why;
            return false;
        }
        std::vector<GltfMeshes::Named> meshes;
        if (!GltfMeshes::Read(bytes, meshes, why)) {
            ADD_FAILURE() << why;
            return false;
        }
        for (GltfMeshes::Named& m : meshes)
            if (m.name == name) {
                // The list is local and about to be dropped, so the mesh is moved out, not copied.
                out = std::move(m.data);
                return true;
            }
        ADD_FAILURE() << "no mesh " << name << " in garments.glb";
        return false;
    }
    // Sets by hand which models the catalogue claims to have; only names are given, no mesh data.
    // It must run before a figure or skirt is built. MarkRead is called even when the list is
    // empty, which gives the case of no models at all.
    static void Models(const std::vector<std::string>& names) {
        ModelCatalog::Clear();
        for (const std::string& n : names) ModelCatalog::Add(n);
        ModelCatalog::MarkRead();
    }
    // Null both when the skirt has no such child and when the child has no skinned renderer, so a
    // null result means the rigid skirt is in use.
    static SkinnedMeshRenderer* SkinnedPiece(SceneObject& skirt) {
        Transform* t = skirt.transform().Find("skirtPiece");
        return t ? t->gameObject().GetComponent<SkinnedMeshRenderer>() : nullptr;
    }
    Engine engine;
};

// Poses the skirt with the bones of a built figure, before and after one thigh swings, and sorts
// the vertices by their place at rest into waist, left hem and right hem. Each group has its own
// limit on how far it may move.
TEST_F(SkinnedSkirtTest, TheHemGoesWithTheThighOfItsSideAndTheWaistStays) {
    MeshLibrary::MeshData skirt;
    ASSERT_TRUE(ReadMesh("SkirtPencilSkin", skirt));
    ASSERT_TRUE(skirt.skin.skinned());
    Models({"FigureSkin", "FigureFace", "SkirtPencilSkin"});
    SceneObject* o = engine.CreateObject("figure");
    Figure f = BuildFigure(*o, FigureBuild{});
    ASSERT_NE(f.skin, nullptr);
    SceneObject* piece = AddSkirt(f, "skirt", {{1, 0, 0, 1}, {1, 1, 1, 1}, 1});
    SkinnedMeshRenderer* r = SkinnedPiece(*piece);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sharedMesh().name, "SkirtPencilSkin");
    EXPECT_EQ(r->rootBone, &f.Bone(HumanBone::Hips).transform());
    // The rigid renderer sits on the piece itself and the skinned one on its child. Both exist at
    // once, so the rigid one must be hidden or two skirts would be drawn.
    EXPECT_FALSE(piece->GetComponent<MeshRenderer>()->isVisible()) << "the rigid piece is put away";

    // Reads the bones afresh at each call, so the same lambda gives the rest pose and the swung
    // one. The empty list means no blend shapes.
    auto posed = [&] {
        std::vector<MeshLibrary::Vertex> out;
        Skinning::Pose(skirt, {}, SkinnedBodies::JointMatrices(*r, skirt.skin), out);
        return out;
    };
    const std::vector<MeshLibrary::Vertex> rest = posed();
    ASSERT_EQ(rest.size(), skirt.vertices.size());
    // The left thigh swung forward, as in a stride: a point of that thigh's moves as far as the
    // hem beside it should.
    Transform& thigh = f.Bone(HumanBone::LeftUpperLeg).transform();
    // The joint turns about its own origin, so this point holds for both poses.
    const Vector3 hip = thigh.position();
    thigh.SetLocalRotation(Quaternion::Euler(-35, 0, 0));
    const std::vector<MeshLibrary::Vertex> bent = posed();
    const float hipsY = f.Bone(HumanBone::Hips).transform().position().y;
    int hem = 0, waist = 0, otherSide = 0;
    for (size_t i = 0; i < rest.size(); ++i) {
        const float* was = rest[i].position;
        const float* now = bent[i].position;
        const float moved = std::hypot(now[0] - was[0], now[1] - was[1], now[2] - was[2]);
        // The drop below the joint is never more than the true distance from it, so the movement
        // worked out from it is a low estimate for a point the thigh carries fully. At 0.4 below
        // it gives 2 x 0.4 x 0.301 = 0.24: a left vertex must move more than 0.19, a right one
        // less than 0.012.
        const float below = hip.y - was[1];  // how far under the hip joint
        // A point a thigh carries rigidly moves 2·d·sin(35°/2) at d from the joint.
        const float carried = 2 * below * std::sin(17.5f * 3.14159265f / 180);
        // The waist is tested first and takes in all that lies above a line just under the hips.
        // Vertices in no group, such as those near the middle or just below the hip, are where the
        // bones blend, and are not judged.
        if (was[1] > hipsY - 0.02f) {
            EXPECT_LT(moved, 1e-3f) << "waist vertex " << i;
            ++waist;
        } else if (below > 0.3f && was[0] < -0.06f) {
            EXPECT_GT(moved, 0.8f * carried) << "left hem vertex " << i;
            ++hem;
        } else if (below > 0.3f && was[0] > 0.06f) {
            EXPECT_LT(moved, 0.05f * carried) << "right hem vertex " << i;
            ++otherSide;
        }
    }
    // Without these counts a mesh with no vertices in a group would pass, since its checks would
    // never run.
    EXPECT_GT(hem, 10);
    EXPECT_GT(waist, 10);
    EXPECT_GT(otherSide, 10);
}

TEST_F(SkinnedSkirtTest, WithoutItsModelTheRigidSkirtDraws) {
    Log::SetEcho(false);
    // No models at all (the headless builds), and the body without the skirts' skins (an older
    // garments.glb).
    for (const std::vector<std::string>& models :
         {std::vector<std::string>{}, std::vector<std::string>{"FigureSkin", "FigureFace"}}) {
        // The catalogue is set before the figure is built, because the choice between skinned and
        // rigid is made during building. The second list has the body but not the skirt, so a
        // skinned body alone must not hide the rigid skirt.
        Models(models);
        Figure f = BuildFigure(*engine.CreateObject("figure"), FigureBuild{});
        SceneObject* piece = AddSkirt(f, "skirt", {{1, 0, 0, 1}, {1, 1, 1, 1}, 1});
        EXPECT_EQ(SkinnedPiece(*piece), nullptr) << models.size() << " models";
        auto* rigid = piece->GetComponent<MeshRenderer>();
        ASSERT_NE(rigid, nullptr);
        EXPECT_EQ(rigid->sharedMesh().name, "SkirtPencil");
        EXPECT_TRUE(rigid->isVisible()) << models.size() << " models";
    }
}

}  // namespace
