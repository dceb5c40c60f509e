/*
 * Pixel tests of the UI renderer: each builds a small tree of UI objects in an engine, draws it
 * over black into an offscreen GL context and judges the picture by the colours read back. The
 * fixture opens the context, starts the renderer and makes one canvas whose units equal pixels, so
 * expected positions can be worked out by hand. A draw replaces the pixel buffer that the lookup
 * helpers read, so a check sees the latest frame alone. Tests that loop over cases reuse one
 * canvas and switch off each case's object before the next, or its pixels would count in the next
 * picture.
 */
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "render/UiRenderer.h"
#include "render/gl/EglContext.h"
#include "tests/support/ProcessTest.h"

namespace {

// Side of the framebuffer in pixels. The sample points written out below rest on it: 64 is the
// centre, 32 and 96 the middles of the halves.
constexpr int kSize = 128;

// A canvas of kSize x kSize pixels, one canvas unit a pixel, drawn over black into an offscreen
// context and read back.
class UiRendererTest : public EngineProcessTest {
  protected:
    // The GL context is made before the renderer is initialised, since GL calls need a current
    // context. A failed assertion here keeps the test body from running.
    void SetUp() override {
        EngineProcessTest::SetUp();
        ASSERT_TRUE(context.Create(kSize, kSize)) << context.error();
        ASSERT_TRUE(renderer.Init(STRUT_FONT_DIR, STRUT_ICON_DIR));
        // Screen, framebuffer and reference resolution are all 128, which makes one canvas unit
        // one pixel.
        Screen::SetSize(kSize, kSize);
        SceneObject* obj = engine.CreateObject("Canvas");
        auto* canvas = obj->AddComponent<Canvas>();
        canvas->referenceResolution = {kSize, kSize};
        // The resolution was changed after the component was added, so the canvas is brought up to
        // date before elements are laid out in it.
        canvas->Refresh();
        // No RectTransform is added by hand here, unlike in Element: the Canvas brings its own.
        root = obj->GetComponent<RectTransform>();
    }

    // Makes a child of the parent with the default anchors and pivot, so position is the offset
    // between the two centres. For example, a 64 wide element at x -32 on the 128 wide canvas
    // spans x 0 to 64. The engine owns the object; the pointer is borrowed.
    RectTransform* Element(const std::string& name, RectTransform* parent, Vector2 position,
                           Vector2 size) {
        SceneObject* obj = engine.CreateObject(name, &parent->transform());
        auto* rt = obj->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }
    // By default the picture is centred and covers the whole canvas. It carries no sprite name
    // until a test sets one.
    Image* Picture(RectTransform* parent, Color color, Vector2 position = {},
                   Vector2 size = {kSize, kSize}) {
        auto* image = Element("image", parent, position, size)->gameObject().AddComponent<Image>();
        image->color = color;
        return image;
    }

    // Clears to black first, so that whatever is lit afterwards came from the UI. The read back is
    // four bytes a pixel with the bottom row first, which is why y counts upwards in At.
    void Draw() {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.Draw(engine, kSize, kSize);
        pixels.assign(size_t(kSize) * kSize * 4, 0);
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    // Pixel at x, y from the bottom-left, as r, g, b.
    std::array<int, 3> At(int x, int y) const {
        // Rows follow each other without padding: pixel 64, 64 starts at byte (64 * 128 + 64) * 4
        // = 33024.
        const size_t i = (size_t(y) * kSize + size_t(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // Any colour above black counts, even the faint edge of a smoothed shape, so a dark check is a
    // strict one.
    bool Lit(int x, int y) const {
        auto p = At(x, y);
        return p[0] + p[1] + p[2] > 0;
    }

    // Members are destroyed in reverse order, so the renderer goes while the GL context it was
    // initialised in still exists. Keep the context first.
    EglContext context;
    Engine engine;
    UiRenderer renderer;
    RectTransform* root = nullptr;
    std::vector<unsigned char> pixels;
};

TEST_F(UiRendererTest, ImagesDrawTheirColourInTheirSpriteShape) {
    // The 100 x 100 image is centred and spans 14 to 114, so the corner sample at 16, 16 lies two
    // pixels inside the rectangle: a plain square lights it, a circle or rounded shape leaves it
    // dark.
    struct Case {
        const char* sprite;
        bool cornerLit;
        bool logsUnknown;
    };
    // An unknown name must still draw the plain rectangle, and say so in the log.
    for (const Case& c : {Case{"", true, false}, Case{"circle", false, false},
                          Case{"rounded", false, false}, Case{"no such sprite", true, true}}) {
        // Cleared for each case, so a warning is counted against the sprite that caused it.
        Log::Clear();
        Image* image = Picture(root, Color{1, 0, 0, 1}, {}, {100, 100});
        image->sprite = c.sprite;
        // Drawn twice, and the second frame is the one checked: the shape has to come out right
        // also when its sprite was asked for before.
        Draw();
        Draw();
        EXPECT_EQ(At(64, 64), (std::array<int, 3>{255, 0, 0})) << c.sprite;
        EXPECT_EQ(Lit(16, 16), c.cornerLit) << c.sprite;  // the rectangle's bottom-left corner
        EXPECT_FALSE(Lit(5, 64)) << c.sprite;             // outside the rectangle
        EXPECT_EQ(Log::Contains(LogLevel::Warning, "Sprite 'no such sprite' is unknown"),
                  c.logsUnknown)
            << c.sprite;
        // Left active, this image would light the samples of the next case.
        image->gameObject().SetActive(false);
    }
}

// Lit pixels inside and outside the square of `side` at the canvas' centre.
struct LitCount {
    int inside = 0, outside = 0;
};

TEST_F(UiRendererTest, IconSpritesDrawTheModelsPictureInTheirRectangle) {
    // The icon's cell is centred: (128 - 64) / 2 = 32, so it covers pixels 32 to 95 both ways.
    constexpr int kSide = 64, kLo = (kSize - kSide) / 2, kHi = kLo + kSide;
    // Sorts the lit pixels by whether they fall in the cell; the upper bounds are exclusive.
    auto count = [&] {
        LitCount n;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (Lit(x, y))
                    ++(x >= kLo && x < kHi && y >= kLo && y < kHi ? n.inside : n.outside);
        return n;
    };
    struct Case {
        const char* sprite;
        const char* overrideSprite;
        bool drawsIcon;  // else the plain square of the image's own sprite
    };
    // The override wins over the image's own sprite. Names after the bar are tried when the one
    // before it has no mesh, and when none has one the image falls back to its own square with a
    // warning.
    for (const Case& c : {Case{"icon:PickupTop", "", true}, Case{"square", "icon:PickupTop", true},
                          Case{"square", "icon:NoSuchMesh|PickupTop", true},
                          Case{"square", "icon:NoSuchMesh", false}}) {
        Log::Clear();
        Image* image = Picture(root, Color{1, 1, 1, 1}, {}, {kSide, kSide});
        image->sprite = c.sprite;
        image->overrideSprite = c.overrideSprite;
        Draw();
        const LitCount lit = count();
        EXPECT_EQ(lit.outside, 0) << c.overrideSprite;
        if (c.drawsIcon) {
            // The picture, not its square: lit in the middle, clear in the cell's corners.
            EXPECT_GT(lit.inside, kSide * kSide / 5) << c.overrideSprite;
            // The cell has 4096 pixels, so between 819 and 3686 of them may be lit: enough to be a
            // picture, too few to be a filled square.
            EXPECT_LT(lit.inside, kSide * kSide * 9 / 10) << c.overrideSprite;
            EXPECT_TRUE(Lit(kSize / 2, kSize / 2)) << c.overrideSprite;
            EXPECT_FALSE(Lit(kLo + 1, kLo + 1)) << c.overrideSprite;
        } else {
            // The fallback is a solid square, so the count is exact: all 4096 pixels.
            EXPECT_EQ(lit.inside, kSide * kSide) << c.overrideSprite;
            EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Icon sprite 'icon:NoSuchMesh'"));
        }
        // A vertical fill shows the lower part of the picture only.
        image->type = Image::Type::Filled;
        // The fill origin is left at its default, which for a vertical fill is the bottom.
        image->fillMethod = Image::FillMethod::Vertical;
        image->SetFillAmount(0.5f);
        Draw();
        // Half of the cell ends at y 64. The scan starts one row higher, which leaves the boundary
        // row itself open. It asserts so that the first stray pixel ends the test instead of
        // reporting each one.
        for (int y = kSize / 2 + 1; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) ASSERT_FALSE(Lit(x, y)) << c.overrideSprite << " " << y;
        image->gameObject().SetActive(false);
    }
}

TEST_F(UiRendererTest, FilledImagesShowOnlyTheirFilledPart) {
    struct Case {
        Image::FillMethod method;
        // Its meaning depends on the method: the horizontal, vertical and radial fills have their
        // own named origins, all stored as plain integers.
        int origin;
        bool clockwise;
        float amount;
        // Sample points that must be covered and uncovered. Most sit in the middle of a quarter,
        // well away from the edge of the fill.
        std::vector<std::array<int, 2>> lit, dark;
    };
    // Two of the cases traced: a quarter from the top fills y 96 to 128, so 120 is lit and 64
    // dark. A quarter of the half turn from the right end is 45 degrees: 120, 80 lies about 16
    // degrees up from the centre and is lit, 72, 120 about 82 degrees and is dark.
    const std::vector<Case> cases = {
        {Image::FillMethod::Horizontal, Image::Left, true, 0.5f, {{32, 64}}, {{96, 64}}},
        {Image::FillMethod::Horizontal, Image::Right, true, 0.5f, {{96, 64}}, {{32, 64}}},
        {Image::FillMethod::Vertical, Image::Top, true, 0.25f, {{64, 120}}, {{64, 64}}},
        // A quarter from the bottom: clockwise covers the lower left, anticlockwise the lower
        // right.
        {Image::FillMethod::Radial360,
         Image::Origin360Bottom,
         true,
         0.25f,
         {{32, 32}},
         {{96, 32}, {96, 96}, {32, 96}}},
        {Image::FillMethod::Radial360,
         Image::Origin360Bottom,
         false,
         0.25f,
         {{96, 32}},
         {{32, 32}, {96, 96}, {32, 96}}},
        {Image::FillMethod::Radial360,
         Image::Origin360Top,
         true,
         0.75f,
         {{96, 96}, {96, 32}, {32, 32}},
         {{32, 96}}},
        {Image::FillMethod::Horizontal, Image::Left, true, 0.f, {}, {{32, 64}, {96, 64}}},
        // Half a turn from the left over the top: half of it is the upper left quarter; full,
        // it is the upper half and never the lower.
        {Image::FillMethod::Radial180,
         Image::Origin360Left,
         true,
         0.5f,
         {{32, 96}},
         {{96, 96}, {32, 32}, {96, 32}}},
        {Image::FillMethod::Radial180,
         Image::Origin360Left,
         true,
         1.f,
         {{32, 96}, {96, 96}, {64, 120}},
         {{32, 32}, {96, 32}, {64, 8}}},
        // From the right end back over the top.
        {Image::FillMethod::Radial180,
         Image::Origin360Right,
         false,
         0.25f,
         {{120, 80}},
         {{32, 96}, {72, 120}, {96, 32}}},
    };
    for (const Case& c : cases) {
        Image* image = Picture(root, Color{1, 1, 1, 1});
        image->type = Image::Type::Filled;
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->SetFillAmount(c.amount);
        Draw();
        const std::string what = "method " + std::to_string(int(c.method)) + " origin " +
                                 std::to_string(c.origin) + " amount " + std::to_string(c.amount);
        for (auto [x, y] : c.lit) EXPECT_TRUE(Lit(x, y)) << what << " at " << x << "," << y;
        for (auto [x, y] : c.dark) EXPECT_FALSE(Lit(x, y)) << what << " at " << x << "," << y;
        // The picture covers the whole canvas, so it has to be out of the way before the next case
        // looks for dark points.
        image->gameObject().SetActive(false);
    }
}

// The outer group halves everything beneath it and the inner group halves its own part again, so a
// white picture comes out at a half on the left and at a quarter on the right.
TEST_F(UiRendererTest, GroupAlphasMultiplyDownTheTree) {
    RectTransform* outer = Element("outer", root, {}, {kSize, kSize});
    outer->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    // The two pictures lie side by side, this one on x 0 to 64 and the other on 64 to 128. If they
    // overlapped, blending would mix their brightness.
    Picture(outer, Color{1, 1, 1, 1}, {-32, 0}, {64, kSize});
    RectTransform* inner = Element("inner", outer, {32, 0}, {64, kSize});
    inner->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    Picture(inner, Color{1, 1, 1, 1}, {}, {64, kSize});
    Draw();
    // Over black, 255 * 0.5 is about 128 and 255 * 0.25 about 64; the tolerance of 2 absorbs
    // rounding.
    EXPECT_NEAR(At(32, 64)[0], 128, 2);
    EXPECT_NEAR(At(96, 64)[0], 64, 2);
}

TEST_F(UiRendererTest, TextDrawsInsideItsRectangleOnly) {
    struct Case {
        const char* font;
        const char* text;
        Vector2 size;
        Text::Alignment alignment;
    };
    // The first two strings fit on one line and differ in font and alignment; the third is too
    // long for its box, so it tests wrapping and the cut at the bottom.
    const Case cases[] = {
        {"", "Strut!", {110, 40}, Text::Alignment::MiddleCenter},
        {"caption", "Strut!", {110, 40}, Text::Alignment::LowerRight},
        // Wrapped at the spaces (and inside a word too long for a line), the lines that do not
        // fit the height left out.
        {"",
         "strut your stuff down the runwaaaaaaaaay to the very end",
         {60, 60},
         Text::Alignment::UpperLeft},
    };
    for (const Case& c : cases) {
        RectTransform* box = Element("label", root, {0, 0}, c.size);
        Text* label = box->gameObject().AddComponent<Text>();
        label->text = c.text;
        label->font = c.font;
        label->fontSize = 28;
        label->color = Color{1, 1, 1, 1};
        label->alignment = c.alignment;
        Draw();
        // Bottom-left corner of the centred box. A 110 x 40 box starts at (128 - 110) / 2 = 9 and
        // (128 - 40) / 2 = 44.
        const int x0 = int(kSize - c.size.x) / 2, y0 = int(kSize - c.size.y) / 2;
        int inside = 0, outside = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const bool in =
                    x >= x0 && x < x0 + int(c.size.x) && y >= y0 && y < y0 + int(c.size.y);
                (in ? inside : outside) += Lit(x, y) ? 1 : 0;
            }
        // A low bar that only shows that glyphs were drawn, without tying the test to the exact
        // shape of a font. The count outside, in contrast, has to be exactly zero.
        EXPECT_GT(inside, 60) << c.text << " in '" << c.font << "'";
        EXPECT_EQ(outside, 0) << c.text << " in '" << c.font << "'";
        // The labels share the centre of the canvas, so the old one is switched off before the
        // next box is counted.
        box->gameObject().SetActive(false);
    }
}

TEST_F(UiRendererTest, RotatedAndScaledElementsDrawOnTheirCorners) {
    RectTransform* diamond = Element("diamond", root, {}, {60, 60});
    // Turned by 45 degrees about its centre, the square reaches 30 * 1.41, about 42 pixels, along
    // the axes. So 38 above the centre is lit although the unrotated edge was at 30, and 26, 26 is
    // dark because it lies outside the slanted side.
    diamond->transform().SetLocalRotation(Quaternion::Euler(0, 0, 45));
    diamond->gameObject().AddComponent<Image>()->color = Color{1, 1, 1, 1};
    RectTransform* grown = Element("grown", root, {-44, -44}, {10, 10});
    // The centre stays at 64 - 44 = 20 and the width grows from 10 to 30, spanning 5 to 35: x 7 is
    // inside, x 3 outside. Unscaled, it would start at 15.
    grown->transform().SetLocalScale({3, 3, 1});
    grown->gameObject().AddComponent<Image>()->color = Color{1, 1, 1, 1};
    Draw();
    EXPECT_TRUE(Lit(64, 64 + 38));        // along the diagonal, past the unrotated edge
    EXPECT_FALSE(Lit(64 + 26, 64 + 26));  // where the unrotated corner was
    EXPECT_TRUE(Lit(20 - 13, 20));        // three times as wide
    EXPECT_FALSE(Lit(20 - 17, 20));
}

TEST_F(UiRendererTest, FocusedFieldsShowACaretAndOpenDropdownsTheirList) {
    // The field is centred on 64, 104 and spans x 14 to 114 and y 89 to 119, so the caret is
    // looked for at its left edge at y 110.
    RectTransform* fieldBox = Element("field", root, {0, 40}, {100, 30});
    Text* typed = Element("text", fieldBox, {}, {100, 30})->gameObject().AddComponent<Text>();
    typed->color = Color{1, 1, 1, 1};
    typed->fontSize = 20;
    auto* field = fieldBox->gameObject().AddComponent<InputField>();
    field->textComponent = Ref<Text>(typed);

    // The control spans y 44 to 64. The list samples at y 34 and 14 are 10 and 30 pixels below its
    // lower edge.
    RectTransform* dropBox = Element("dropdown", root, {0, -10}, {100, 20});
    auto* dropdown = dropBox->gameObject().AddComponent<Dropdown>();
    dropdown->AddOptions({"one", "two"});

    Draw();
    // Counts bytes, not pixels, and includes the alpha bytes, so the number means something only
    // when compared with another frame.
    const int before = int(std::count(pixels.begin(), pixels.end(), 255));
    EXPECT_FALSE(Lit(14, 110)) << "no caret while not focused";
    EXPECT_FALSE(Lit(64, 34)) << "no list while closed";
    field->ActivateInputField();
    dropdown->Show();
    Draw();
    EXPECT_GT(int(std::count(pixels.begin(), pixels.end(), 255)), before);
    // The exact column of the caret is left open: any lit pixel in the first six columns of the
    // field will do.
    bool caret = false;
    for (int x = 14; x < 20; ++x) caret = caret || Lit(x, 110);
    EXPECT_TRUE(caret) << "a caret at the start of the empty field";
    EXPECT_TRUE(Lit(64, 34)) << "the first row under the control";
    EXPECT_TRUE(Lit(64, 14)) << "the second row";
}

TEST_F(UiRendererTest, HiddenAndDisabledElementsDrawNothing) {
    RectTransform* panel = Element("panel", root, {}, {kSize, kSize});
    Image* image = Picture(panel, Color{1, 0, 0, 1});
    // Three switches are tried in turn: the parent object, the image component and the canvas.
    // Each is turned back on before the next is turned off, so a dark centre has one cause.
    panel->gameObject().SetActive(false);
    Draw();
    EXPECT_FALSE(Lit(64, 64)) << "hidden panel";
    panel->gameObject().SetActive(true);
    image->SetEnabled(false);
    Draw();
    EXPECT_FALSE(Lit(64, 64)) << "disabled image";
    image->SetEnabled(true);
    root->gameObject().GetComponent<Canvas>()->SetEnabled(false);
    Draw();
    EXPECT_FALSE(Lit(64, 64)) << "disabled canvas";
    // With everything back on the picture must return, which shows that the dark frames came from
    // the switches and not from an image that cannot be seen at all.
    root->gameObject().GetComponent<Canvas>()->SetEnabled(true);
    Draw();
    EXPECT_TRUE(Lit(64, 64)) << "shown again";
}

TEST_F(UiRendererTest, ScrollViewsClipTheirContentAndLaterCanvasesDrawOnTop) {
    // The view spans x 0 to 64 and y 32 to 96. Its picture is centred on the same point but is 128
    // wide and high, so it would reach x 96 and y 128 without the clipping. The dark samples at
    // 16, 110 and 64, 64 lie in that overhang.
    RectTransform* view = Element("viewport", root, {-32, 0}, {64, 64});
    view->gameObject().AddComponent<ScrollRect>();
    Picture(view, Color{0, 1, 0, 1}, {}, {kSize, kSize});  // spills out of the view
    SceneObject* top = engine.CreateObject("Top");
    auto* canvas = top->AddComponent<Canvas>();
    canvas->referenceResolution = {kSize, kSize};
    // Sorts above the fixture's canvas, which keeps its default order. The blue and red squares
    // cover the same pixels, 96 to 128, so the colour at 112, 112 tells which canvas was drawn
    // last.
    canvas->sortingOrder = 1;
    Picture(top->GetComponent<RectTransform>(), Color{0, 0, 1, 1}, {48, 48}, {32, 32});
    // Made after the top canvas, drawn under it: sorting order decides, not creation order.
    Picture(root, Color{1, 0, 0, 1}, {48, 48}, {32, 32});
    Draw();
    EXPECT_EQ(At(16, 64), (std::array<int, 3>{0, 255, 0}));  // inside the view
    EXPECT_FALSE(Lit(16, 110));                              // content above the view
    EXPECT_FALSE(Lit(64, 64));                               // content right of the view
    EXPECT_EQ(At(112, 112), (std::array<int, 3>{0, 0, 255}));
}

TEST_F(UiRendererTest, AFramebufferDenserThanTheScreenDrawsTheSameLayout) {
    // The framebuffer stays at 128 while the screen is 64 points, so each canvas unit now covers
    // two pixels.
    Screen::SetSize(kSize / 2, kSize / 2);  // a display with two pixels per screen point
    auto* canvas = root->gameObject().GetComponent<Canvas>();
    canvas->referenceResolution = {kSize / 2, kSize / 2};
    canvas->Refresh();
    // In points the view spans 32 to 64, which is 64 to 128 in pixels: 66 is inside and 60
    // outside. The picture in it starts at pixel 32, so 60 would be lit if the clip were missing.
    RectTransform* view = Element("viewport", root, {16, 16}, {32, 32});
    view->gameObject().AddComponent<ScrollRect>();
    Picture(view, Color{1, 1, 1, 1}, {}, {64, 64});
    Draw();
    EXPECT_TRUE(Lit(96, 96));
    EXPECT_TRUE(Lit(66, 66));
    EXPECT_FALSE(Lit(60, 96)) << "clipped at the view's edge, in framebuffer pixels";
    EXPECT_FALSE(Lit(96, 60));
}

TEST_F(UiRendererTest, WithoutItsFontsTheUiStillDrawsItsPanels) {
    // A second renderer, as the fixture's has its fonts. The fixture's Draw uses its own renderer,
    // so the clear and the read back are done by hand here.
    UiRenderer bare;
    // Missing fonts are reported in the log but do not fail the initialisation.
    ASSERT_TRUE(bare.Init("/nonexistent/fonts"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Font '/nonexistent/fonts/Quicksand-Bold.ttf'"));
    Picture(root, Color{1, 0, 0, 1});
    Text* label = Element("label", root, {}, {kSize, kSize})->gameObject().AddComponent<Text>();
    label->text = "no face";
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    bare.Draw(engine, kSize, kSize);
    std::array<unsigned char, 4> centre{};
    glReadPixels(64, 64, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, centre.data());
    // The label covers the panel and comes after it, so full red at the centre shows that the
    // panel was drawn and the label without a face left it alone.
    EXPECT_EQ(centre[0], 255);
}

}  // namespace
