#pragma once
#include <string>

class Engine;

// Draws the 3D world of the running scene as the engine layer describes it (mesh and skinned
// mesh components with their materials, lights, fog, particles, the sky, the main camera with
// its overlay stack) into the current framebuffer, over its whole viewport.
class SceneRenderer {
  public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Needs a current OpenGL ES 3.0 context; false (and a log line) when the shaders fail. The
    // art pipeline's models are read from `modelFolder` (none without one).
    bool Init(const std::string& modelFolder = {});
    void Draw(Engine& engine, int width, int height);
    // Draw calls of the last Draw (sky, instanced groups, shadows, particles): meshes that share
    // a shape go out together, so this stays small however many objects the runway holds.
    int drawCalls() const;
    // Objects drawn in the last Draw, after culling those outside the view.
    int instancesDrawn() const;
    // Triangles sent in the last Draw (every instance of every group, shadows and particles).
    long trianglesDrawn() const;

  private:
    struct Impl;
    Impl* impl_ = nullptr;
};
