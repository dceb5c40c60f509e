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
    // The triangles the scene renderer sent in the last frame.
    long sceneTriangles() const;
    // The scene's share of the screen in the last frame: the pipeline's render scale as drawn.
    float drawnScale() const;

    // Below this share of the screen's resolution the scene would turn to mush when scaled up;
    // a lower render scale from the adaptive quality is drawn at this.
    static constexpr float kLowestScale = 0.6f;
    struct Size {
        int width = 0, height = 0;
    };
    // The scene target for a screen at a render scale: the scale held to [kLowestScale, 1] in
    // steps of 5% (the adaptive quality moves it a little every few frames, and the target is
    // not remade each time), never under a pixel.
    static Size SceneTarget(int width, int height, float renderScale);

  private:
    struct Impl;
    Impl* impl_ = nullptr;
};
