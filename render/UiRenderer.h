#pragma once
#include <string>

class Engine;

// Draws every shown canvas of the running scene on top of whatever is in the framebuffer, at
// full screen size: images (colour, alpha, sprite, fill amount), rounded panels, text from glyph
// atlases, groups' alpha, masks, input fields and dropdowns, in the UI model's draw order.
//
// Image sprites are shapes by name: "" or "square" a plain rectangle, "circle" or "disc" an
// ellipse filling the rectangle, "rounded" / "panel" / "button" (corner radius 40 canvas units),
// "roundedSmall" (16), "roundedLarge" (80), "pill" (half the short side). An unknown name draws
// a plain rectangle and is logged once. "icon:Name" draws the cell Name of the icon atlas (the
// models' pictures, content/art/icons), at its proportions, centred, tinted by the image's colour
// and alpha; "icon:A|B" draws the first of the names the atlas holds. An Image's overrideSprite,
// when set, is drawn in place of its sprite; an icon the atlas lacks is logged once and the
// image's own sprite drawn instead.
class UiRenderer {
  public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Needs a current OpenGL ES 3.0 context; fontFolder holds the game's font files
    // (Quicksand-Bold.ttf for text, CherryBomb-Regular.otf for captions: Text::font "caption",
    // "display" or "title"). False (and a log line) only when the shaders fail; a missing font
    // is logged and its labels are left out. iconFolder holds icons.png and icons.txt; without
    // them (logged) the icon sprites fall back as above.
    bool Init(const std::string& fontFolder, const std::string& iconFolder = {});
    void Draw(Engine& engine, int width, int height);

  private:
    struct Impl;
    Impl* impl_ = nullptr;
};
