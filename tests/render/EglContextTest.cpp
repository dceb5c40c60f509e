/*
 * Exercises an offscreen EGL context and the building of shader programs on it. GL calls act on
 * the current context, so each test asserts that Create succeeded before going on.
 */
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <array>

#include "platform/core/Log.h"
#include "render/gl/EglContext.h"
#include "render/gl/GlProgram.h"

namespace {

TEST(EglContextTest, DrawsOffscreenAndReadsThePixelsBack) {
    EglContext context;
    ASSERT_TRUE(context.Create(64, 32)) << context.error();
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Starts at zero, so a read that writes nothing fails the red and alpha checks.
    std::array<unsigned char, 4> pixel{};
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    EXPECT_EQ(pixel[3], 255);
}

TEST(EglContextTest, AShaderThatDoesNotCompileIsLoggedAndInvalid) {
    Log::SetEcho(false);
    Log::Clear();
    EglContext context;
    ASSERT_TRUE(context.Create(8, 8)) << context.error();
    // Only the vertex source is faulty, through an undeclared name, so the log has to say which
    // stage failed.
    GlProgram broken;
    EXPECT_FALSE(broken.Build(
        "broken", "#version 300 es\nvoid main() { gl_Position = nonsense; }",
        "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = vec4(1.0); }"));
    EXPECT_FALSE(broken.valid());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Shader 'broken' (vertex) does not compile"));
    GlProgram fine;
    EXPECT_TRUE(fine.Build(
        "fine", "#version 300 es\nin vec2 p;\nvoid main() { gl_Position = vec4(p, 0.0, 1.0); }",
        "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = vec4(1.0); }"));
}

}  // namespace
