#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "render/MeshLibrary.h"
#include "render/SceneRenderer.h"
#include "render/gl/EglContext.h"
#include "tests/support/ProcessTest.h"

namespace {

const std::string kModels = std::string(STRUT_TEST_SOURCE_DIR) + "/../../content/art/models";

// The near or far choice on its own: the far version below the mesh's own threshold, the full
// one at and above it, and always the full one for a mesh without a far version or at a size
// that is not a number.
TEST(MeshLibraryForSize, TheFarVersionDrawsOnlyBelowItsThreshold) {
    MeshLibrary::GpuMesh far, near, alone;
    near.coarse = &far;
    near.coarseBelowPixels = 40;
    const struct {
        const MeshLibrary::GpuMesh* mesh;
        float pixels;
        const MeshLibrary::GpuMesh* drawn;
    } cases[] = {
        {&near, 3, &far},
        {&near, 39.9f, &far},
        {&near, 40, &near},
        {&near, 400, &near},
        {&near, std::numeric_limits<float>::quiet_NaN(), &near},
        {&alone, 0, &alone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(&MeshLibrary::ForSize(*c.mesh, c.pixels), c.drawn) << c.pixels;
}

class MeshLibraryModels : public EngineProcessTest {
  protected:
    void SetUp() override {
        EngineProcessTest::SetUp();
        ASSERT_TRUE(context.Create(kSize, kSize)) << context.error();
    }
    static constexpr int kSize = 256;
    EglContext context;
};

// Each rigid model the art scripts made a "<name>Far" for is linked to it, with a fraction of
// its triangles; a model without one, and a skinned figure (which picks its own far version as
// it is posed), have none.
TEST_F(MeshLibraryModels, ARigidModelDrawsItsFarMeshWhereItIsSmall) {
    MeshLibrary library;
    ASSERT_GT(library.LoadModels(kModels), 0u);
    for (const char* name : {"PickupWig", "PickupTop", "PickupShoes", "PickupSkirt", "Spectator0",
                             "Spectator3Cheer", "ClothesRail"}) {
        const MeshLibrary::GpuMesh& full = library.Get(name);
        ASSERT_NE(full.coarse, nullptr) << name;
        EXPECT_EQ(full.coarse, &library.Get(std::string(name) + "Far")) << name;
        EXPECT_LT(full.coarse->indexCount * 2, full.indexCount) << name;
        EXPECT_EQ(full.coarseBelowPixels, MeshLibrary::kFarModelBelowPixels) << name;
    }
    EXPECT_EQ(library.Get("PickupGem").coarse, nullptr);
    EXPECT_EQ(library.Get("FigureSkin").coarse, nullptr);
    EXPECT_EQ(library.Get("Box").coarse, nullptr);
}

// Through the renderer: a wig close to the camera sends all its triangles, the same wig far
// down the view a fraction of them.
TEST_F(MeshLibraryModels, TheSceneSendsTheFarWigFarAway) {
    SceneRenderer renderer;
    ASSERT_TRUE(renderer.Init(kModels));
    long sent[2] = {};
    for (int i = 0; i < 2; ++i) {
        Engine scene;
        scene.CreateObject("camera")->AddComponent<Camera>();
        SceneObject* o = scene.CreateObject("wig");
        o->transform().SetPosition({0, 0, i == 0 ? 1.5f : 60.f});
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetSharedMesh("PickupWig");
        r->material = Material("wig", {1, 1, 1, 1});
        r->castShadows = false;
        renderer.Draw(scene, kSize, kSize);
        ASSERT_EQ(renderer.instancesDrawn(), 1);
        sent[i] = renderer.trianglesDrawn();
    }
    EXPECT_LT(sent[1] * 4, sent[0]);
}

}  // namespace
