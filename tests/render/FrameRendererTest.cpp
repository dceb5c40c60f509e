/*
 * Draws a red box against a blue background at three render scales and reads two pixels of each
 * finished frame. One FrameRenderer and one scene serve all three passes, so changing the scale
 * between frames is covered as well.
 */
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <array>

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
        // At scale 0.5 the scene measures 32x48 and at 0.25 only 16x24, so this point near the top
        // right lies inside the picture only once it is scaled up.
        glReadPixels(62, 94, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, corner.data());
        // Shading dims the box, so the limits ask for mostly red, not an exact value.
        EXPECT_GT(centre[0], 120) << scale;
        EXPECT_LT(centre[2], 60) << scale;
        EXPECT_GT(corner[2], 200) << scale;
    }
}

}  // namespace
