#pragma once
#include <string>

// An OpenGL ES 3.0 context without a window: Mesa's surfaceless platform with an offscreen
// surface of the given size as the default framebuffer. Headless screenshots and the renderer's
// tests draw into it and read the pixels back.
class EglContext {
  public:
    EglContext() = default;
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // False (and `error` says why) where no such context can be had.
    bool Create(int width, int height);
    void MakeCurrent();
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& error() const { return error_; }

  private:
    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    std::string error_;
};
