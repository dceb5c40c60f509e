#pragma once
#include <string>

// What the game needs of the device it runs on: a surface to draw on with a current OpenGL ES
// 3.0 context, the primary pointer and the screen size (fed to the engine's Input and Screen),
// and the passing of real time. The desktop window is one implementation, the browser another,
// an offscreen one serves scripted runs and screenshots.
class Display {
  public:
    virtual ~Display() = default;
    // False (and `error()` says why) where the device cannot be had.
    virtual bool Open(const std::string& title, int width, int height) = 0;
    virtual bool ShouldClose() const = 0;
    // Feeds the pointer and the screen size to the engine layer; call once before each frame.
    virtual void PollEvents() = 0;
    // Shows the frame drawn since the last call.
    virtual void Present() = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual double Now() const = 0;  // seconds, monotonic
    virtual const std::string& error() const = 0;
};
