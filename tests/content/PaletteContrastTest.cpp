// Captions read over whatever is behind them: each caption colour the screens use stands at
// least 4.5:1 from the rim UiKit gives it, by the eye's relative luminance.
#include <gtest/gtest.h>

#include <string>

#include "content/Palette.h"
#include "content/UiKit.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "tests/support/FreshEngineTest.h"

namespace {

TEST(PaletteTest, ContrastFollowsTheRelativeLuminanceOfBothColours) {
    const Color black{0, 0, 0, 1};
    EXPECT_NEAR(Palette::Contrast(black, Palette::kWhite), 21, 1e-3);
    EXPECT_NEAR(Palette::Contrast(Palette::kWhite, black), 21, 1e-3) << "either order";
    EXPECT_NEAR(Palette::Contrast(Palette::kPink, Palette::kPink), 1, 1e-6);
    // A mid grey: 0.5 in sRGB is 0.214 linear.
    EXPECT_NEAR(Palette::Luminance({0.5f, 0.5f, 0.5f, 1}), 0.2140, 1e-3);
}

TEST(PaletteTest, EveryCaptionColourStandsFourAndAHalfToOneFromItsRim) {
    struct Pair {
        const char* what;
        Color text;
    };
    const Pair captions[] = {
        {"white captions and button words", Palette::kWhite},
        {"the event caption", Palette::kPink},
        {"the start prompt", Palette::kHotPink},
        {"verdicts that praise, You win", Palette::kGold},
        {"the balance", Palette::kGem},
        {"an offer paid by an advertisement", Palette::kGreen},
        {"labels in ink", Palette::kInk},
        {"what is out of reach", Palette::kGrey},
        {"a verdict that did not go his way", Palette::kMist},
        {"the twerk lost", {0.6f, 0.65f, 0.85f, 1}},
        {"You lose", {0.55f, 0.6f, 0.75f, 1}},
        {"the dance's losing verdict", {0.93f, 0.2f, 0.3f, 1}},
    };
    for (const Pair& p : captions) {
        const Color rim = Palette::RimFor(p.text);
        EXPECT_GE(Palette::Contrast(p.text, rim), 4.5f) << p.what;
    }
    // The deep pink would not read on the ink of the meters (4.4:1): the night rims it.
    EXPECT_LT(Palette::Contrast(Palette::kHotPink, Palette::kInk), 4.5f);
    EXPECT_EQ(Palette::RimFor(Palette::kHotPink), Palette::kNight);
    EXPECT_EQ(Palette::RimFor(Palette::kInk), Palette::kCard) << "dark words get a light rim";
}

class CaptionRimTest : public FreshEngineTest {};

TEST_F(CaptionRimTest, ACaptionGetsARimAsWideAsATwentiethOfItsLetters) {
    SceneObject* canvas = UiKit::ScreenCanvas("Canvas");
    Text* big = UiKit::Caption(canvas, "big", {0, 0}, {600, 200}, "TWERK IT", 140, Palette::kPink);
    EXPECT_EQ(big->outlineColor, Palette::kNight);
    EXPECT_FLOAT_EQ(big->outlineWidth, 7);
    Text* small = UiKit::Caption(canvas, "small", {0, 0}, {200, 60}, "1", 20, Palette::kInk);
    EXPECT_EQ(small->outlineColor, Palette::kCard);
    EXPECT_FLOAT_EQ(small->outlineWidth, 2) << "never thinner than two units";
}

}  // namespace
