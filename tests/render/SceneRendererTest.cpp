#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/Outline.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/RenderSettings.h"
#include "render/SceneRenderer.h"
#include "render/gl/EglContext.h"
#include "tests/support/ProcessTest.h"

namespace {

constexpr int kSize = 64;

// A camera at the origin looking up +Z under a blue-topped, white-horizoned sky, with a sun.
class SceneRendererTest : public EngineProcessTest {
  protected:
    void SetUp() override {
        EngineProcessTest::SetUp();
        ASSERT_TRUE(context.Create(kSize, kSize)) << context.error();
        ASSERT_TRUE(renderer.Init());
        Material sky("TestSky", {0, 0, 1, 1});
        sky.SetColor("topColor", {0, 0, 1, 1}).SetColor("horizonColor", {0, 0, 1, 1});
        RenderSettings::SetSkybox(sky);
        SceneObject* cam = engine.CreateObject("camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        SceneObject* sun = engine.CreateObject("sun");
        sun->transform().SetRotation(Quaternion::Euler(30, 0, 0));  // from behind the camera
        auto* light = sun->AddComponent<Light>();
        light->type = LightType::Directional;
    }
    MeshRenderer* Model(const std::string& mesh, Vector3 at, Vector3 size, Color color) {
        SceneObject* o = engine.CreateObject("model");
        o->transform().SetPosition(at);
        o->transform().SetLocalScale(size);
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetSharedMesh(mesh);
        r->material = Material("model", color);
        return r;
    }
    std::array<unsigned char, 4> Pixel(int x, int y) {
        std::array<unsigned char, 4> p{};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return p;
    }
    EglContext context;
    Engine engine;
    SceneRenderer renderer;
};

TEST_F(SceneRendererTest, ABoxInFrontOfTheCameraShowsAgainstTheSky) {
    Model("Box", {0, 0, 5}, {1, 1, 1}, {1, 0, 0, 1});
    renderer.Draw(engine, kSize, kSize);
    auto centre = Pixel(kSize / 2, kSize / 2);
    EXPECT_GT(centre[0], 120);
    EXPECT_LT(centre[1], 40);
    EXPECT_LT(centre[2], 40);
    // Above the horizon (below it the sky darkens towards its ground colour).
    auto corner = Pixel(1, kSize - 2);
    EXPECT_LT(corner[0], 30);
    EXPECT_GT(corner[2], 200);
}

// Each shape, seen face on, covers the centre: a shape wound the wrong way would be culled. Near,
// the round shapes draw in full; at 3 units they span under ten pixels here and draw coarse.
TEST_F(SceneRendererTest, EveryLibraryShapeFacesOutwards) {
    for (float distance : {1.2f, 3.f})
        for (const char* mesh : {"Box", "Sphere", "Capsule", "Cone", "Cylinder", "Torso", "Gem"}) {
            Engine scene;
            SceneObject* cam = scene.CreateObject("camera");
            cam->AddComponent<Camera>();
            SceneObject* o = scene.CreateObject("model");
            o->transform().SetPosition({0, 0, distance});
            auto* r = o->AddComponent<MeshRenderer>();
            r->SetSharedMesh(mesh);
            r->material = Material("model", {0, 1, 0, 1});
            renderer.Draw(scene, kSize, kSize);
            auto centre = Pixel(kSize / 2, kSize / 2);
            EXPECT_GT(centre[1], 30) << mesh << " at " << distance;
            EXPECT_LT(centre[2], 60) << mesh << " at " << distance;
        }
}

TEST_F(SceneRendererTest, ManyBoxesGoOutInAFewDrawCalls) {
    // Lays a 20 by 20 grid, alternating two shapes and cycling through seven colours. For i = 45
    // that is a Box at x = 5 - 10 = -5 and y = 2 - 10 = -8, with red 3/7. Neighbours in creation
    // order never share a shape, so the low draw count below needs grouping by mesh.
    for (int i = 0; i < 400; ++i)
        Model(i % 2 ? "Box" : "Sphere",
              {static_cast<float>(i % 20) - 10, static_cast<float>(i / 20) - 10, 30},
              {0.5f, 0.5f, 0.5f}, {static_cast<float>(i % 7) / 7, 0.5f, 0.5f, 1})
            ->castShadows = false;
    renderer.Draw(engine, kSize, kSize);
    EXPECT_EQ(renderer.instancesDrawn(), 400);
    // The sky and one instanced draw per shape, whatever the colours.
    EXPECT_EQ(renderer.drawCalls(), 3);
}

// An enabled outline tints the sky just past the mesh's edge; a disabled one leaves it alone.
TEST_F(SceneRendererTest, AnEnabledOutlineDrawsARimPastTheMeshEdge) {
    MeshRenderer* box = Model("Box", {0, 0, 5}, {1, 1, 1}, {1, 0, 0, 1});
    box->castShadows = false;
    auto* outline = box->gameObject().AddComponent<Outline>();
    outline->color = {1, 1, 0, 1};
    outline->width = 0.5f;
    // Just right of the box's edge: the box spans about a fifth of the view at this distance.
    const int x = kSize / 2 + 8, y = kSize / 2;
    // The same renderer draws both passes, so a rim kept from the first frame would show up in the
    // second.
    for (bool on : {true, false}) {
        outline->SetEnabled(on);
        renderer.Draw(engine, kSize, kSize);
        auto edge = Pixel(x, y);
        if (on) {
            EXPECT_GT(edge[0], 60) << "yellow over the blue sky";
        } else {
            EXPECT_LT(edge[0], 30) << "plain sky";
        }
    }
}

TEST_F(SceneRendererTest, AnUnknownMeshIsLoggedOnceAndDrawnAsABox) {
    Model("Teapot", {0, 0, 5}, {1, 1, 1}, {1, 0, 0, 1});
    Model("Teapot", {2, 0, 5}, {1, 1, 1}, {1, 0, 0, 1});
    renderer.Draw(engine, kSize, kSize);
    renderer.Draw(engine, kSize, kSize);
    // Two models over two draws meet the unknown name four times, yet only one line may appear.
    int lines = 0;
    for (const auto& line : Log::Lines())
        if (line.text.find("'Teapot'") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    EXPECT_GT(Pixel(kSize / 2, kSize / 2)[0], 120);
}

TEST_F(SceneRendererTest, WithoutACameraTheViewComesFromBehindThePlayer) {
    for (Camera* c : engine.FindObjectsOfType<Camera>()) engine.Destroy(&c->gameObject());
    engine.Step(1.f / 60);
    SceneObject* player = engine.CreateObject("player");
    player->tag = "Player";
    player->transform().SetPosition({0, 0, 40});
    Model("Box", {0, 1, 42}, {2, 2, 2}, {1, 0, 0, 1});
    renderer.Draw(engine, kSize, kSize);
    // Samples every fourth pixel each way, 256 in all. From the origin the box would be 41 units
    // away and about three pixels wide, enough for one sample at most, so more than four means the
    // view has moved up to the player.
    int red = 0;
    for (int y = 0; y < kSize; y += 4)
        for (int x = 0; x < kSize; x += 4) {
            auto p = Pixel(x, y);
            if (p[0] > 120 && p[2] < 60) ++red;
        }
    EXPECT_GT(red, 4);
}

// Live particles show as one batch of little stars; once they have died nothing is left.
TEST_F(SceneRendererTest, ParticlesDrawWhileAliveInOneBatch) {
    SceneObject* o = engine.CreateObject("sparkles");
    o->transform().SetPosition({0, 0, 4});
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = false;
    ps->rateOverTime = 0;
    ps->startLifetime = 0.5f;
    ps->startSize = 0.4f;
    ps->startColor = {1, 1, 0, 1};
    ps->Emit(40);
    renderer.Draw(engine, kSize, kSize);
    EXPECT_EQ(renderer.drawCalls(), 2);  // the sky and the particles
    int yellow = 0;
    for (int y = 0; y < kSize; y += 2)
        for (int x = 0; x < kSize; x += 2) {
            auto p = Pixel(x, y);
            if (p[0] > 150 && p[1] > 150 && p[2] < 100) ++yellow;
        }
    EXPECT_GT(yellow, 5);
    // Sixty steps make one second, twice the half-second lifetime, so the next draw is left with
    // the sky alone.
    for (int i = 0; i < 60; ++i) engine.Step(1.f / 60);
    renderer.Draw(engine, kSize, kSize);
    EXPECT_EQ(renderer.drawCalls(), 1);
}

// Only what can show is sent: an object behind the camera, wide of the view, above it or past
// its far plane is left out, while one just inside the edge of the view still goes.
TEST_F(SceneRendererTest, WhatCannotShowIsNotDrawn) {
    const struct {
        Vector3 at;
        bool drawn;
    } cases[] = {
        {{0, 0, 5}, true},     {{0, 0, -5}, false},  {{0, 0, -1.5f}, false},
        {{40, 0, 5}, false},   {{0, 40, 5}, false},  {{-40, 0, 5}, false},
        {{0, 0, 2000}, false}, {{3.2f, 0, 5}, true},  // its corner pokes into the view
    };
    Engine empty;
    empty.CreateObject("camera")->AddComponent<Camera>();
    renderer.Draw(empty, kSize, kSize);
    const long sky = renderer.trianglesDrawn();
    for (const auto& c : cases) {
        Engine scene;
        scene.CreateObject("camera")->AddComponent<Camera>();
        SceneObject* o = scene.CreateObject("box");
        o->transform().SetPosition(c.at);
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetSharedMesh("Box");
        r->material = Material("box", {1, 0, 0, 1});
        r->castShadows = false;
        renderer.Draw(scene, kSize, kSize);
        EXPECT_EQ(renderer.instancesDrawn(), c.drawn ? 1 : 0)
            << c.at.x << "," << c.at.y << "," << c.at.z;
        EXPECT_EQ(renderer.trianglesDrawn(), sky + (c.drawn ? 12 : 0));
    }
}

}  // namespace
