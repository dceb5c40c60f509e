#pragma once
#include <chrono>
#include <string>

#include "render/Display.h"
#include "render/gl/EglContext.h"

// No window: an offscreen OpenGL ES 3.0 surface of a fixed size (Mesa's surfaceless platform),
// for scripted runs and screenshots on machines without a display. There is no pointer of its
// own; the script drives the engine's input.
class OffscreenDisplay : public Display {
  public:
    bool Open(const std::string& title, int width, int height) override;
    bool ShouldClose() const override { return false; }
    void PollEvents() override;
    void Present() override;
    int width() const override { return context_.width(); }
    int height() const override { return context_.height(); }
    double Now() const override;
    const std::string& error() const override { return error_; }

  private:
    EglContext context_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::string error_;
};
