// Where the game sits on a web page: a phone's portrait screen filled at its device pixels, a
// landscape window given a phone's column, and touches read as the engine's pointer.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "render/PageLayout.h"

namespace {

TEST(PageLayoutTest, FillsAPortraitScreenAndCentresAColumnInALandscapeOne) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double vw, vh, dpr;
        double cssW, cssH, left;
        int pw, ph;
    };
    const Case cases[] = {
        {390, 844, 3, 390, 844, 0, 1170, 2532},            // a phone
        {360, 740, 2.75, 360, 740, 0, 990, 2035},          // a fractional ratio, rounded
        {768, 1024, 2, 768, 1024, 0, 1536, 2048},          // a tablet upright still fills
        {1920, 1080, 1, 498.46, 1080, 710.77, 498, 1080},  // a desktop: the phone's column
        {390, 844, 4, 390, 844, 0, 1170, 2532},            // ratios above 3 draw at 3
        {390, 844, 0.5, 390, 844, 0, 390, 844},            // a zoomed-out page is not drawn blurry
        {390, 844, nan, 390, 844, 0, 390, 844},            // a ratio the browser does not give
        {0, 0, 1, 1, 1, 0, 1, 1},                          // a page with no size yet
    };
    for (const Case& c : cases) {
        const PageLayout p = PageLayout::Fit(c.vw, c.vh, c.dpr);
        EXPECT_NEAR(p.cssWidth, c.cssW, 0.01) << c.vw << "x" << c.vh << " at " << c.dpr;
        EXPECT_NEAR(p.cssHeight, c.cssH, 0.01) << c.vw << "x" << c.vh;
        EXPECT_NEAR(p.left, c.left, 0.01) << c.vw << "x" << c.vh;
        EXPECT_EQ(p.pixelWidth, c.pw) << c.vw << "x" << c.vh << " at " << c.dpr;
        EXPECT_EQ(p.pixelHeight, c.ph) << c.vw << "x" << c.vh << " at " << c.dpr;
    }
}

TEST(PageLayoutTest, ATouchIsADrawingBufferPixelFromTheBottomLeft) {
    const PageLayout p = PageLayout::Fit(390, 844, 3);
    struct Case {
        double x, y;
        float px, py;
    };
    const Case cases[] = {
        {0, 0, 0, 2532},        // the top-left corner
        {390, 844, 1170, 0},    // the bottom-right one
        {195, 211, 585, 1899},  // a quarter of the way down the middle
        {-20, 900, 0, 0},       // a drag that left the canvas stays on its edge
    };
    for (const Case& c : cases) {
        float x = -1, y = -1;
        p.ToPixel(c.x, c.y, &x, &y);
        EXPECT_FLOAT_EQ(x, c.px) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(y, c.py) << c.x << "," << c.y;
    }
}

}  // namespace
