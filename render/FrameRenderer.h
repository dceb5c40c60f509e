#pragma once
#include <string>

class Engine;

// One frame as the player sees it: the 3D scene into an offscreen target at the render scale
// (which the adaptive quality drives) scaled up to the screen, then the UI on top at full size.
class FrameRenderer {
  public:
    FrameRenderer();
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    bool Init(const std::string& fontFolder, const std::string& modelFolder = {},
              const std::string& iconFolder = {});
    // Draws into the current default framebuffer of width x height pixels.
    void Draw(Engine& engine, int width, int height);
    // The scene renderer's draw calls in the last frame (benchmarks report it).
    int sceneDrawCalls() const;

  private:
    struct Impl;
    Impl* impl_ = nullptr;
};
