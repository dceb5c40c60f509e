#pragma once
#include <functional>
#include <string>

#include "render/Display.h"
#include "render/PageLayout.h"

struct GLFWwindow;

// The page's display: the canvas "#canvas" with a WebGL 2 context made through Emscripten's
// GLFW, laid out as a phone held upright (PageLayout) inside the page's safe area (the page's body,
// which the shell keeps off the notch and the home bar) and kept so as the window turns or resizes.
// The first finger on the canvas is the primary touch; the mouse stands in for it on a desktop
// browser. Touches come from the page's own touch events, since GLFW's emulation reports them
// without positions; taking them also stops the browser from scrolling or zooming the page.
// While a text field has the focus, keys come from a hidden input on the page (keyboard.js),
// which is also what raises a phone's keyboard.
class WebDisplay : public Display {
  public:
    WebDisplay() = default;
    ~WebDisplay() override;
    WebDisplay(const WebDisplay&) = delete;
    WebDisplay& operator=(const WebDisplay&) = delete;

    // The size is the page's, not asked for: width and height are ignored.
    bool Open(const std::string& title, int width, int height) override;
    bool ShouldClose() const override { return false; }  // the page closes with its tab
    void PollEvents() override;
    void Present() override {}  // the browser shows the frame when the frame callback returns
    int width() const override { return page_.pixelWidth; }
    int height() const override { return page_.pixelHeight; }
    double Now() const override;
    const std::string& error() const override { return error_; }

    // Called inside the first touch's or click's release, the moment a browser lets a page start
    // its sound.
    void SetOnFirstGesture(std::function<void()> f) { onFirstGesture_ = std::move(f); }

    // The page's event handlers call these (CSS pixels from the canvas's top-left corner).
    void Press(long id, double x, double y);
    void Move(long id, double x, double y);
    void Release(long id, double x, double y);
    // A point of the window in CSS pixels as the canvas's own: the canvas stands at the top of
    // the page's safe area (inside a phone's notch and home bar), at the layout's left.
    double CanvasX(double clientX) const { return clientX - safeLeft_ - page_.left; }
    double CanvasY(double clientY) const { return clientY - safeTop_; }

  private:
    void Layout(const PageLayout& page);

    GLFWwindow* window_ = nullptr;
    bool initialised_ = false;
    PageLayout page_;
    double safeLeft_ = 0, safeTop_ = 0;  // the safe area's corner in the window
    bool held_ = false;
    long finger_ = 0;  // the touch (or -1 for the mouse) that is the primary pointer while held
    bool gestured_ = false;
    bool keyboard_ = false;  // the page's hidden text input has the focus
    std::function<void()> onFirstGesture_;
    std::string error_;
};
