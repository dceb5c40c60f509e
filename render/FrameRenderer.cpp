/*
 * Draws one frame in two passes: the 3D scene, then the UI over it at full screen size. Draw asks
 * SceneTarget for the scene's size; at less than full size the scene goes into an offscreen
 * framebuffer held by Impl and is stretched onto the screen. Init comes before Draw and records
 * which of the two renderers started, so a frame is still drawn when one did not. Init, Draw and
 * the destructor issue GL calls or lead to them, so the context has to be current.
 */
#include "render/FrameRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/graphics/RenderPipeline.h"
#include "render/SceneRenderer.h"
#include "render/UiRenderer.h"

// The scene goes into a target of its own at the render scale, so the adaptive quality can trade
// sharpness for speed on a slow device without the UI's text going soft.
struct FrameRenderer::Impl {
    SceneRenderer scene;
    UiRenderer ui;
    bool sceneReady = false, uiReady = false;
    unsigned framebuffer = 0, color = 0, depth = 0;
    int targetWidth = 0, targetHeight = 0;
    float drawnScale = 1;

    // Keeps the framebuffer from frame to frame and rebuilds it only when the size changes. After
    // a failure nothing is kept, so the next call tries again.
    bool Target(int w, int h) {
        if (framebuffer && w == targetWidth && h == targetHeight) return true;
        Release();
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &color);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // Back to the screen's framebuffer, which the full-size fallback in Draw relies on.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            Log::Error("FrameRenderer: the scene target of " + std::to_string(w) + "x" +
                       std::to_string(h) + " is not complete; drawing the scene at full size");
            Release();
            return false;
        }
        targetWidth = w;
        targetHeight = h;
        return true;
    }
    // Zeroing the names and sizes lets this run twice without harm and makes the next Target call
    // build afresh.
    void Release() {
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (color) glDeleteRenderbuffers(1, &color);
        if (depth) glDeleteRenderbuffers(1, &depth);
        framebuffer = color = depth = 0;
        targetWidth = targetHeight = 0;
    }
};

FrameRenderer::FrameRenderer() : impl_(new Impl) {}
FrameRenderer::~FrameRenderer() {
    impl_->Release();
    delete impl_;
}

bool FrameRenderer::Init(const std::string& fontFolder, const std::string& modelFolder,
                         const std::string& iconFolder) {
    // Both renderers are started even if the first fails, since Draw can use either alone.
    impl_->sceneReady = impl_->scene.Init(modelFolder);
    impl_->uiReady = impl_->ui.Init(fontFolder, iconFolder);
    return impl_->sceneReady && impl_->uiReady;
}

int FrameRenderer::sceneDrawCalls() const {
    return impl_->scene.drawCalls();
}

long FrameRenderer::sceneTriangles() const {
    return impl_->scene.trianglesDrawn();
}

float FrameRenderer::drawnScale() const {
    return impl_->drawnScale;
}

FrameRenderer::Size FrameRenderer::SceneTarget(int width, int height, float renderScale) {
    if (width <= 0 || height <= 0) return {};
    // A NaN reads as full size: the scale is the pipeline's, and a broken one must not blank
    // the scene.
    const float asked = std::isnan(renderScale) ? 1.f : renderScale;
    // Steps of 0.05 keep small drifts in the scale from reallocating the target each time. 0.73
    // gives 14.6, rounded to 15, so 0.75 (if kLowestScale is no higher), and a side of 1080
    // becomes 810.
    const float scale = std::clamp(std::round(asked * 20.f) / 20.f, kLowestScale, 1.f);
    const auto side = [scale](int pixels) {
        // At least one pixel, so a tiny window never asks for an empty target.
        return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) * scale)));
    };
    return {side(width), side(height)};
}

void FrameRenderer::Draw(Engine& engine, int width, int height) {
    Impl& d = *impl_;
    if (width <= 0 || height <= 0) return;
    const Size target = SceneTarget(width, height, RenderPipeline::renderScale());
    const int w = target.width, h = target.height;
    d.drawnScale = static_cast<float>(h) / static_cast<float>(height);
    if (d.sceneReady && w == width && h == height) {
        // At full scale the scene goes straight to the screen: no copy to pay for.
        d.scene.Draw(engine, width, height);
    } else if (d.sceneReady && d.Target(w, h)) {
        glBindFramebuffer(GL_FRAMEBUFFER, d.framebuffer);
        d.scene.Draw(engine, w, h);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, d.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Only colour is copied: the depth buffer has done its work once the scene is drawn.
        glBlitFramebuffer(0, 0, w, h, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          w == width && h == height ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else if (d.sceneReady) {
        d.scene.Draw(engine, width, height);
    } else {
        // With no scene, a plain colour replaces the previous frame under the UI.
        glViewport(0, 0, width, height);
        glClearColor(0.98f, 0.75f, 0.85f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // The scene may have been drawn at the smaller size; the UI needs the whole screen.
    glViewport(0, 0, width, height);
    if (d.uiReady) d.ui.Draw(engine, width, height);
}
