#include "render/FrameRenderer.h"

#include <GLES3/gl3.h>

// Until the scene and UI renderers land, a frame is the sky's colour.
struct FrameRenderer::Impl {};

FrameRenderer::FrameRenderer() : impl_(new Impl) {}
FrameRenderer::~FrameRenderer() {
    delete impl_;
}

bool FrameRenderer::Init(const std::string&) {
    return true;
}

void FrameRenderer::Draw(Engine&, int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(0.98f, 0.75f, 0.85f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
