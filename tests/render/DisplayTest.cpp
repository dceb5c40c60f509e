/*
 * Checks a windowed and an offscreen display, and the screenshots read back from GL. The window's
 * arithmetic sits in static functions, so those cases need no monitor. The offscreen display
 * supplies the GL context the screenshot tests work in, so Open must succeed before anything is
 * drawn or read.
 */
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "render/GlfwDisplay.h"
#include "render/OffscreenDisplay.h"
#include "render/Screenshot.h"

namespace {

// The height takes 90% of the monitor and the width follows at 9:19.5: 1080 gives 972, and 972 * 9
// / 19.5 is 448.6, rounded to 449. On the 400 wide monitor that would need about 797 pixels, so
// 90% of the width, 360, sets the size and the height becomes 780.
TEST(GlfwDisplayTest, FitsAPhoneUprightIntoTheMonitor) {
    struct Case {
        int monitorW, monitorH, w, h;
    };
    const Case cases[] = {
        {1920, 1080, 449, 972},   // landscape: 90% of the height
        {2560, 1440, 598, 1296},  // larger, same rule
        {400, 1920, 360, 780},    // narrower than the phone: the width bounds it
        {0, 0, 1, 1},             // a monitor that reports nothing still gives a window
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        GlfwDisplay::FitPortrait(c.monitorW, c.monitorH, &w, &h);
        EXPECT_EQ(w, c.w) << c.monitorW << "x" << c.monitorH;
        EXPECT_EQ(h, c.h) << c.monitorW << "x" << c.monitorH;
        if (c.monitorH > 0) {
            EXPECT_NEAR(static_cast<double>(w) / h, 9.0 / 19.5, 0.005);
        }
    }
}

// The cursor counts down from the top in window units, the result up from the bottom in
// framebuffer pixels. At 100,700 in a 400x800 window over 800x1600 pixels, x doubles to 200 and y
// is 1600 - 1400 = 200.
TEST(GlfwDisplayTest, TheCursorBecomesAPixelFromTheBottomLeft) {
    struct Case {
        double cx, cy;
        int ww, wh, fw, fh;
        float x, y;
    };
    const Case cases[] = {
        {0, 0, 400, 800, 400, 800, 0, 800},         // top-left corner of the window
        {100, 700, 400, 800, 400, 800, 100, 100},   // near the bottom
        {100, 700, 400, 800, 800, 1600, 200, 200},  // a high-density framebuffer, twice as fine
        {10, 20, 0, 0, 400, 800, 10, 780},          // a window without a size: taken as 1:1
    };
    for (const Case& c : cases) {
        float x = -1, y = -1;
        GlfwDisplay::CursorToPixel(c.cx, c.cy, c.ww, c.wh, c.fw, c.fh, &x, &y);
        EXPECT_FLOAT_EQ(x, c.x) << c.cx << "," << c.cy;
        EXPECT_FLOAT_EQ(y, c.y) << c.cx << "," << c.cy;
    }
}

TEST(OffscreenDisplayTest, GivesTheGameItsScreenSizeAndRefusesNone) {
    OffscreenDisplay none;
    EXPECT_FALSE(none.Open("Strut", 0, 100));
    EXPECT_NE(none.error().find("0x100"), std::string::npos) << none.error();

    OffscreenDisplay display;
    ASSERT_TRUE(display.Open("Strut", 90, 195)) << display.error();
    // Overwrites the process-wide size, so the next checks pass only if PollEvents puts 90x195
    // back.
    Screen::SetSize(1, 1);
    display.PollEvents();
    EXPECT_EQ(Screen::width(), 90);
    EXPECT_EQ(Screen::height(), 195);
    EXPECT_FALSE(display.ShouldClose());
    const double t = display.Now();
    EXPECT_GE(t, 0);
    EXPECT_GE(display.Now(), t);
    Screen::ResetProcessState();
}

TEST(ScreenshotTest, ReadsTopRowFirstAndOpaque) {
    OffscreenDisplay display;
    ASSERT_TRUE(display.Open("Strut", 4, 4)) << display.error();
    // Bottom half red, top half half-transparent green: as a picture, green comes first.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 4, 2);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(0, 2, 4, 2);
    glClearColor(0, 1, 0, 0.5f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    // GL counts rows from the bottom, so the green half at y 2 and 3 has to come out as rows 0 and
    // 1.
    const auto pixels = Screenshot::Read(4, 4);
    ASSERT_EQ(pixels.size(), 4u * 4u * 4u);
    const auto at = [&](int x, int y) { return &pixels[(static_cast<size_t>(y) * 4 + x) * 4]; };
    EXPECT_EQ(at(0, 0)[1], 255);  // top row: green
    EXPECT_EQ(at(0, 0)[0], 0);
    EXPECT_EQ(at(3, 3)[0], 255);  // bottom row: red
    for (size_t i = 3; i < pixels.size(); i += 4) ASSERT_EQ(pixels[i], 255) << i;
    EXPECT_TRUE(Screenshot::Read(0, 4).empty());
}

TEST(ScreenshotTest, AFileThatCannotBeWrittenIsReported) {
    OffscreenDisplay display;
    ASSERT_TRUE(display.Open("Strut", 4, 4)) << display.error();
    Log::SetEcho(false);
    // The log is shared by the whole process; clearing it ties the match below to this SavePng
    // call.
    Log::Clear();
    EXPECT_FALSE(Screenshot::SavePng("/nonexistent-folder/shot.png", 4, 4));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "/nonexistent-folder/shot.png"));
}

}  // namespace
