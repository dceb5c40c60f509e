#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/ProcessState.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/RenderPipeline.h"
#include "render/FrameRenderer.h"
#include "render/gl/EglContext.h"

namespace {

// The scene drawn at a reduced render scale still fills the whole screen once scaled up.
TEST(FrameRendererTest, AReducedRenderScaleStillFillsTheScreen) {
    ProcessState::Reset();
    Log::SetEcho(false);
    EglContext context;
    ASSERT_TRUE(context.Create(64, 96)) << context.error();
    Engine engine;
    engine.CreateObject("camera")->AddComponent<Camera>()->backgroundColor = {0, 0, 1, 1};
    SceneObject* box = engine.CreateObject("box");
    box->transform().SetPosition({0, 0, 4});
    auto* r = box->AddComponent<MeshRenderer>();
    r->SetSharedMesh("Box");
    r->material = Material("box", {1, 0, 0, 1});
    FrameRenderer frame;
    ASSERT_TRUE(frame.Init(""));
    for (float scale : {1.f, 0.5f, 0.25f}) {
        RenderPipeline::SetRenderScale(scale);
        frame.Draw(engine, 64, 96);
        std::array<unsigned char, 4> centre{}, corner{};
        glReadPixels(32, 48, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, centre.data());
        glReadPixels(62, 94, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, corner.data());
        EXPECT_GT(centre[0], 120) << scale;
        EXPECT_LT(centre[2], 60) << scale;
        EXPECT_GT(corner[2], 200) << scale;
        // Under the lowest share the scene is drawn at that share.
        EXPECT_NEAR(frame.drawnScale(), std::max(scale, FrameRenderer::kLowestScale), 0.02f);
    }
}

// The scene target at a render scale: in steps of 5%, held between the lowest share and the
// full screen, whatever the pipeline holds.
TEST(FrameRendererTest, TheSceneTargetKeepsToItsBounds) {
    struct Case {
        int width, height;
        float scale;
        int wantWidth, wantHeight;
    };
    const Case cases[] = {
        {1080, 2340, 1.f, 1080, 2340},
        {1080, 2340, 0.77f, 810, 1755},
        {1080, 2340, 0.6f, 648, 1404},
        {1080, 2340, 0.5f, 648, 1404},
        {1080, 2340, 0.1f, 648, 1404},
        {1080, 2340, 2.f, 1080, 2340},
        {1080, 2340, NAN, 1080, 2340},
        {720, 1280, 0.62f, 432, 768},
        {1, 1, 0.6f, 1, 1},
        {0, 1280, 1.f, 0, 0},
    };
    for (const Case& c : cases) {
        const FrameRenderer::Size got = FrameRenderer::SceneTarget(c.width, c.height, c.scale);
        EXPECT_EQ(got.width, c.wantWidth) << c.width << "x" << c.height << " at " << c.scale;
        EXPECT_EQ(got.height, c.wantHeight) << c.width << "x" << c.height << " at " << c.scale;
    }
}

}  // namespace
