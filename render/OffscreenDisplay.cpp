/*
 * Drives the engine from a fixed-size EGL surface: Open creates the context and passes its size to
 * Screen, PollEvents passes it again, and Now counts seconds since the object was constructed.
 */
#include "render/OffscreenDisplay.h"

#include <GLES3/gl3.h>

#include "platform/core/Input.h"

bool OffscreenDisplay::Open(const std::string&, int width, int height) {
    // Checked before Create, so a refused size makes no context.
    if (width <= 0 || height <= 0) {
        error_ = "an offscreen surface needs a size, not " + std::to_string(width) + "x" +
                 std::to_string(height);
        return false;
    }
    if (!context_.Create(width, height)) {
        error_ = context_.error();
        return false;
    }
    Screen::SetSize(width, height);
    return true;
}

void OffscreenDisplay::PollEvents() {
    Screen::SetSize(context_.width(), context_.height());
}

// The pixels stay in the surface for whoever reads them; finishing keeps frames from piling up.
void OffscreenDisplay::Present() {
    glFinish();
}

double OffscreenDisplay::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}
