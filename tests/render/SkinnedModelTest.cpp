/*
 * Checks a skinned mesh on its way from a .glb file to the screen, using the same small bar
 * throughout. First the joints, weights and blend shapes that the reader returns are compared with
 * the known shape of the bar. Then the bar is posed by scene objects: joint matrices are built
 * from a SkinnedMeshRenderer and handed to Skinning::Pose. Last, a SceneRenderer draws it and
 * single pixels are read back. Bones are matched to joints by object name, so the rigs built here
 * must spell their names as the model does.
 */
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/ModelCatalog.h"
#include "platform/graphics/RenderSettings.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/storage/FileRead.h"
#include "render/GltfMeshes.h"
#include "render/SceneRenderer.h"
#include "render/SkinnedBodies.h"
#include "render/Skinning.h"
#include "render/gl/EglContext.h"
#include "tests/support/ProcessTest.h"

namespace {

// tests/render/fixtures/skinned.glb (made by skinned.py beside it): a bar two units tall on
// bones "hips" (bound at the origin) and "spine" (one unit up), its middle weighted half to
// each, with a blend shape "Tall" that lifts its top half a unit.
const std::string kFixture = std::string(STRUT_TEST_SOURCE_DIR) + "/fixtures/skinned.glb";

// Uses EXPECT and ADD_FAILURE because gtest's ASSERT macros need a function returning void. A
// failure is recorded here but the caller runs on, and gets empty mesh data when the mesh count is
// not one.
MeshLibrary::MeshData ReadBar() {
    std::vector<uint8_t> bytes;
    std::string why;
    EXPECT_EQ(FileRead::Whole(kFixture, 1u << 20, bytes, why), FileRead::Result::Read) << why;
    std::vector<GltfMeshes::Named> meshes;
    EXPECT_TRUE(GltfMeshes::Read(bytes, meshes, why)) << why;
    if (meshes.size() != 1) {
        ADD_FAILURE() << "meshes: " << meshes.size();
        return {};
    }
    EXPECT_EQ(meshes[0].name, "Bar");
    return meshes[0].data;
}

// Vertex data sits in parallel arrays: entry i of the weights, the joints and each blend shape's
// offsets belongs to vertex i, so the sizes are asserted before anything is indexed.
TEST(SkinnedModelTest, ReadsJointsByNameWeightsThatSumToOneAndNamedBlendShapes) {
    const MeshLibrary::MeshData bar = ReadBar();
    const SkinData& skin = bar.skin;
    ASSERT_TRUE(skin.skinned());
    EXPECT_EQ(skin.joints, (std::vector<std::string>{"hips", "spine"}));
    ASSERT_EQ(skin.bindPositions.size(), 2u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(skin.bindPositions[0][static_cast<size_t>(k)], 0, 1e-5f);
        EXPECT_NEAR(skin.bindPositions[1][static_cast<size_t>(k)], k == 1 ? 1 : 0, 1e-5f);
    }
    ASSERT_EQ(skin.vertexWeights.size(), bar.vertices.size());
    ASSERT_EQ(skin.vertexJoints.size(), bar.vertices.size());
    int half = 0;
    for (size_t i = 0; i < bar.vertices.size(); ++i) {
        const auto& w = skin.vertexWeights[i];
        EXPECT_NEAR(w[0] + w[1] + w[2] + w[3], 1, 1e-5f) << "vertex " << i;
        // A slot with no weight may name any joint, since it adds nothing to the pose. Only
        // weighted slots must point at one of the two bones.
        for (size_t k = 0; k < 4; ++k)
            if (w[k] > 0) {
                EXPECT_LT(skin.vertexJoints[i][k], 2) << "vertex " << i;
            }
        if (std::fabs(w[0] - 0.5f) < 0.01f) ++half;
    }
    EXPECT_GT(half, 0) << "the middle is shared by both bones";
    ASSERT_EQ(skin.targets.size(), 1u);
    EXPECT_EQ(skin.targets[0].name, "Tall");
    ASSERT_EQ(skin.targets[0].position.size(), bar.vertices.size());
    // The shape holds offsets, not finished positions: a vertex at height 2 has 0.5 here and would
    // end at 2.5, while those at or below 1.5 have 0.
    for (size_t i = 0; i < bar.vertices.size(); ++i)
        EXPECT_NEAR(skin.targets[0].position[i][1], bar.vertices[i].position[1] > 1.5f ? 0.5f : 0,
                    1e-5f);
}

// The bar on a rig of scene objects named like its joints.
class SkinnedRigTest : public EngineProcessTest {
  protected:
    // Builds figure > hips > spine, with the body beside the hips so that it is not itself moved
    // by a bone. The spine stands one above the hips, as in the bind pose, so an unbent rig leaves
    // the bar in its own shape.
    void SetUp() override {
        EngineProcessTest::SetUp();
        bar = ReadBar();
        rig = engine.CreateObject("figure");
        hips = SceneObject::Create("hips", &rig->transform());
        spine = SceneObject::Create("spine", &hips->transform());
        spine->transform().SetLocalPosition({0, 1, 0});
        SceneObject* o = SceneObject::Create("body", &rig->transform());
        body = o->AddComponent<SkinnedMeshRenderer>();
        body->SetSharedMesh(Mesh{"Bar", {"Tall"}});
        body->rootBone = &hips->transform();
    }
    // Poses the bar from the rig as it stands at the call, so a test can move a bone and simply
    // call again. Renderer weights run from 0 to 100 and Pose takes fractions: 100 becomes 1, the
    // full lift of half a unit.
    std::vector<MeshLibrary::Vertex> Posed() {
        std::vector<float> weights{body->GetBlendShapeWeight(0) / 100};
        std::vector<MeshLibrary::Vertex> out;
        Skinning::Pose(bar, weights, SkinnedBodies::JointMatrices(*body, bar.skin), out);
        return out;
    }
    Engine engine;
    MeshLibrary::MeshData bar;
    SceneObject *rig = nullptr, *hips = nullptr, *spine = nullptr;
    SkinnedMeshRenderer* body = nullptr;
};

TEST_F(SkinnedRigTest, APosedBoneMovesTheVerticesItWeighsAndOnlyThose) {
    // Moving the whole rig shows that the posed vertices come out in world space: each x is 3 more
    // than in the mesh.
    rig->transform().SetPosition({3, 0, 0});
    std::vector<MeshLibrary::Vertex> rest = Posed();
    ASSERT_EQ(rest.size(), bar.vertices.size());
    for (size_t i = 0; i < rest.size(); ++i) {
        EXPECT_NEAR(rest[i].position[0], bar.vertices[i].position[0] + 3, 1e-4f);
        EXPECT_NEAR(rest[i].position[1], bar.vertices[i].position[1], 1e-4f);
    }
    // The spine bent a quarter turn about z: its top swings to the side, the hips' half stays,
    // the shared middle goes half way.
    spine->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    const std::vector<MeshLibrary::Vertex> bent = Posed();
    for (size_t i = 0; i < bent.size(); ++i) {
        const float* was = rest[i].position;
        // Depth is left out because a turn about z does not change it. A top vertex at (0, 2) is
        // one above the spine's joint at (0, 1) and lands at (-1, 1), a move of about 1.41, hence
        // the bound of 1.2.
        const float moved = std::hypot(bent[i].position[0] - was[0], bent[i].position[1] - was[1]);
        const float y = bar.vertices[i].position[1];
        if (y < 0.5f) {
            EXPECT_NEAR(moved, 0, 1e-4f) << "vertex " << i;
        } else if (y > 1.5f) {
            EXPECT_GT(moved, 1.2f) << "vertex " << i;  // a unit above the joint, turned 90°
            EXPECT_LT(bent[i].position[1], 1.2f) << "vertex " << i;
        } else {
            // The shared vertices lie about level with the joint, so they move little: one 0.1 to
            // the side would go 0.14 if the spine carried it alone, and half of that, 0.07, with
            // the hips holding the other half.
            EXPECT_GT(moved, 0.01f) << "vertex " << i;
        }
    }
    // The blend shape lifts the top before the bones pose it.
    spine->transform().SetLocalRotation({});
    // The spine is straight again by now, so the difference from the rest pose is the blend
    // shape's alone.
    body->SetBlendShapeWeight(0, 100);
    const std::vector<MeshLibrary::Vertex> tall = Posed();
    for (size_t i = 0; i < tall.size(); ++i)
        EXPECT_NEAR(tall[i].position[1] - rest[i].position[1],
                    bar.vertices[i].position[1] > 1.5f ? 0.5f : 0, 1e-4f);
}

// Covers a rig that lacks a bone the mesh names: the joint takes the place of rootBone, and the
// log tells of it once however often the mesh is posed.
TEST_F(SkinnedRigTest, AJointWithoutItsBoneFollowsTheRootAndIsLoggedOnce) {
    Log::Clear();
    Log::SetEcho(false);
    // Bones are found by name, so renaming the object is enough to lose it. If it were still found
    // it would stand at height 3, two above its bind, and the whole bar would rise by 2.
    spine->name = "chest";
    hips->transform().SetLocalPosition({0, 2, 0});
    // The hips two up; the spine's joint stands on them in its stead, one below its bind.
    for (int pass = 0; pass < 2; ++pass) {
        const std::vector<MeshLibrary::Vertex> posed = Posed();
        for (size_t i = 0; i < posed.size(); ++i) {
            // The expected rise is the weighted mean of what the two joints do. The hips went from
            // 0 to 2, a rise of 2; the spine's joint went from its bind at 1 to the hips at 2, a
            // rise of 1. A vertex shared half and half rises 1.5.
            float lift = 0;
            for (size_t k = 0; k < 4; ++k)
                lift += bar.skin.vertexWeights[i][k] * (bar.skin.vertexJoints[i][k] == 0 ? 2 : 1);
            EXPECT_NEAR(posed[i].position[1], bar.vertices[i].position[1] + lift, 1e-4f);
        }
    }
    int told = 0;
    for (const auto& line : Log::Lines())
        if (line.text.find("no bone 'spine'") != std::string::npos) ++told;
    // Both passes met the missing bone, so a count of 2 would mean a line for every pose.
    EXPECT_EQ(told, 1);
}

// The two-unit bar takes its far version beyond about 17 units and is not drawn beyond 200.
TEST(SkinnedModelTest, ADistantModelTakesItsFarVersionAndATinyOneIsLeftOut) {
    const MeshLibrary::MeshData bar = ReadBar();
    SkinnedBodies bodies;
    const struct {
        // The distances straddle each limit with room to spare, so a slight shift of a limit does
        // not break the test. The two answers are independent: at 210 the bar is too small and Far
        // still says yes.
        float distance;
        bool far, tooSmall;
    } cases[] = {{5, false, false},
                 {16, false, false},
                 {18, true, false},
                 {190, true, false},
                 {210, true, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(bodies.Far(bar, c.distance), c.far) << c.distance;
        EXPECT_EQ(bodies.TooSmall(bar, c.distance), c.tooSmall) << c.distance;
    }
}

// Drawn through the scene renderer from a models folder: bending the spine moves the bar's top
// out of the middle of the picture.
class SkinnedDrawTest : public EngineProcessTest {
  protected:
    static constexpr int kSize = 64;
    // The order matters: the model must be in the folder and the GL context made before Init reads
    // the one and uses the other. The folder is emptied first because copy_file fails on a file
    // left by an earlier run that never reached TearDown.
    void SetUp() override {
        EngineProcessTest::SetUp();
        ModelCatalog::Clear();
        folder = std::filesystem::temp_directory_path() / "strut-skinned-test";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(kFixture, folder / "skinned.glb");
        ASSERT_TRUE(context.Create(kSize, kSize)) << context.error();
        ASSERT_TRUE(renderer.Init(folder.string()));
        Material sky("TestSky", {0, 0, 1, 1});
        // The sky is pure blue and the bar red, so one pixel is enough to tell which of them was
        // drawn.
        sky.SetColor("topColor", {0, 0, 1, 1}).SetColor("horizonColor", {0, 0, 1, 1});
        RenderSettings::SetSkybox(sky);
        SceneObject* cam = engine.CreateObject("camera");
        cam->AddComponent<Camera>();
        rig = engine.CreateObject("figure");
        // The two-unit bar now spans heights -1 to 1, centred on the camera's level.
        rig->transform().SetPosition({0, -1, 5});
        hips = SceneObject::Create("hips", &rig->transform());
        // Widens the bar threefold without changing its height. The spine inherits the scale, so
        // when it bends the top is thrown three units sideways, not one.
        hips->transform().SetLocalScale({3, 1, 3});
        spine = SceneObject::Create("spine", &hips->transform());
        spine->transform().SetLocalPosition({0, 1, 0});
        auto* body =
            SceneObject::Create("body", &rig->transform())->AddComponent<SkinnedMeshRenderer>();
        body->SetSharedMesh(Mesh{"Bar", {"Tall"}});
        body->material = Material("bar", {1, 0, 0, 1});
        body->rootBone = &hips->transform();
    }
    // The catalogue is static and outlives the fixture, so it is cleared before the folder it was
    // filled from goes away.
    void TearDown() override {
        ModelCatalog::Clear();
        std::filesystem::remove_all(folder);
        EngineProcessTest::TearDown();
    }
    // Draws a fresh frame each time, so a bone moved since the last call shows. Rows count from
    // the bottom, as glReadPixels has them. The loose limits leave room for shading, and the pixel
    // starts at zero, so a read that fails does not pass as red.
    bool RedAt(int x, int y) {
        renderer.Draw(engine, kSize, kSize);
        std::array<unsigned char, 4> p{};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return p[0] > 100 && p[2] < 100;
    }
    std::filesystem::path folder;
    // Members are destroyed in reverse order, so the renderer goes before the engine and the
    // context.
    EglContext context;
    Engine engine;
    SceneRenderer renderer;
    SceneObject *rig = nullptr, *hips = nullptr, *spine = nullptr;
};

TEST_F(SkinnedDrawTest, TheRigsBonesPoseTheDrawnMesh) {
    // The catalogue was emptied in SetUp, so Init must have filled it, under the mesh's name and
    // not the file's.
    EXPECT_TRUE(ModelCatalog::Has("Bar"));
    // The top of the bar (world y 0.8 at z 5) in the middle column, and its foot.
    const int top = kSize / 2 + static_cast<int>(0.8f / (5 * std::tan(0.5236f)) * kSize / 2);
    // The tangent is that of 30 degrees, half the view's height. At depth 5 the picture reaches
    // 2.89 up, so height 0.8 is 8.87 pixels above the centre, cut to 8: row 40 of 64.
    EXPECT_TRUE(RedAt(kSize / 2, top));
    EXPECT_TRUE(RedAt(kSize / 2, kSize / 2 - 6));
    spine->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    EXPECT_FALSE(RedAt(kSize / 2, top));
    // Six rows below the centre is the half weighted to the hips, which must stay in place.
    // Without this check a bar that vanished altogether would pass as bent.
    EXPECT_TRUE(RedAt(kSize / 2, kSize / 2 - 6));
}

}  // namespace
