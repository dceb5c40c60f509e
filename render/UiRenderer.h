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
// a plain rectangle and is logged once.
class UiRenderer {
  public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Needs a current OpenGL ES 3.0 context; fontFolder holds the game's font files
    // (Quicksand-Bold.ttf for text, CherryBomb-Regular.otf for captions: Text::font "caption",
    // "display" or "title"). False (and a log line) only when the shaders fail; a missing font
    // is logged and its labels are left out.
    bool Init(const std::string& fontFolder);
    void Draw(Engine& engine, int width, int height);

  private:
    struct Impl;
    Impl* impl_ = nullptr;
};
