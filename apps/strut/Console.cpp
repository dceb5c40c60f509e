/*
 * Builds the text of the start-up console report. Lines only formats what the caller has put in
 * RunsOn, while the two name helpers ask the graphics driver and the environment for values to put
 * there.
 */
#include "apps/strut/Console.h"

#include <GLES3/gl3.h>

#include <cstdlib>

namespace {
// glGetString gives null on failure, for instance without a current context, and a std::string
// must not be built from null. So RendererName belongs after the context is made.
std::string GlText(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "unknown";
}
}  // namespace

namespace Console {
std::vector<std::string> Lines(const RunsOn& r) {
    std::vector<std::string> lines = {
        "strut: display   " + r.display,
        "strut: renderer  " + r.renderer,
        "strut: sound     " + r.sound,
        "strut: data      " + r.dataFolder,
    };
    // Either branch adds exactly one line, so the report has five lines in both cases.
    if (r.demo)
        lines.push_back(
            "strut: services  local demo (no service keys in " + r.settingsFile +
            "): the local test network's advertisements, the remote configuration's defaults, "
            "analytics written to the data folder");
    else
        lines.push_back("strut: services  configured in " + r.settingsFile);
    return lines;
}

std::string RendererName() {
    return GlText(GL_RENDERER) + ", " + GlText(GL_VERSION);
}

std::string DisplayName(int width, int height) {
    const std::string size = "window " + std::to_string(width) + "x" + std::to_string(height);
    // A variable that is set but empty counts as absent. With DISPLAY ":0" and a 1280 by 720
    // window the result is "X11 :0, window 1280x720"; with neither variable it is the size alone.
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* x11 = std::getenv("DISPLAY");
    // GLFW takes X11 where both are offered (Xwayland), as Debian builds it.
    if (x11 && *x11) return "X11 " + std::string(x11) + ", " + size;
    if (wayland && *wayland) return "Wayland " + std::string(wayland) + ", " + size;
    return size;
}
}  // namespace Console
