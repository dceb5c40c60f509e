#pragma once
#include <string>

#include "render/Display.h"

struct GLFWwindow;

// The desktop window: GLFW 3 with an OpenGL ES 3.0 context made through EGL (so it also opens on
// Xvfb with Mesa). Portrait at a phone's aspect, scaled to fit the display unless a size is
// given, and resizable; the screen size the game sees follows the framebuffer. The left mouse
// button is the primary touch; the keyboard types into text fields.
class GlfwDisplay : public Display {
  public:
    GlfwDisplay() = default;
    ~GlfwDisplay() override;
    GlfwDisplay(const GlfwDisplay&) = delete;
    GlfwDisplay& operator=(const GlfwDisplay&) = delete;

    // A width or height of 0 picks the phone's aspect at 90% of the monitor's height.
    bool Open(const std::string& title, int width, int height) override;
    bool ShouldClose() const override;
    void PollEvents() override;
    void Present() override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    double Now() const override;
    const std::string& error() const override { return error_; }
    // Before Open: a scripted run keeps its window at the size its pixel numbers are for.
    void SetResizable(bool on) { resizable_ = on; }
    // Waits for the display's refresh at each Present (on by default); off for measuring.
    void SetVsync(bool on);

    // The phone's aspect (9:19.5) at 90% of a monitor's height, never wider than it.
    static void FitPortrait(int monitorWidth, int monitorHeight, int* width, int* height);
    // GLFW's cursor (origin top-left, in window coordinates) as a framebuffer pixel with the
    // origin bottom-left, as the engine reads the pointer.
    static void CursorToPixel(double cursorX, double cursorY, int windowWidth, int windowHeight,
                              int framebufferWidth, int framebufferHeight, float* x, float* y);

  private:
    void OnButton(int button, int action);
    void FeedCursor();

    GLFWwindow* window_ = nullptr;
    bool initialised_ = false;
    bool held_ = false;
    bool resizable_ = true;
    int width_ = 0, height_ = 0;
    std::string error_;
};
