/*
 * Opens a GLFW window with an OpenGL ES 3.0 context and passes its mouse, keyboard and size to the
 * engine's Input and Screen. Open must succeed first: it creates the window, makes the context
 * current and registers callbacks that find this object through the window's user pointer.
 * PollEvents then runs those callbacks, and Present shows the finished frame. Cursor positions are
 * converted from window units with a top-left origin to framebuffer pixels with a bottom-left
 * origin.
 */
#include "render/GlfwDisplay.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Input.h"

namespace {
constexpr double kAspect = 9.0 / 19.5;  // width over height of a phone held upright
constexpr double kShareOfMonitor = 0.9;

// What GLFW says of its last failure, or the fallback when it says nothing.
std::string GlfwError(const char* fallback) {
    const char* description = nullptr;
    // Reading the error also clears it in GLFW, so the code and description are fetched in one
    // call.
    const int code = glfwGetError(&description);
    if (code == GLFW_NO_ERROR || !description) return fallback;
    return std::string(description) + " (GLFW error " + std::to_string(code) + ")";
}

GlfwDisplay* Self(GLFWwindow* window) {
    return static_cast<GlfwDisplay*>(glfwGetWindowUserPointer(window));
}
}  // namespace

void GlfwDisplay::FitPortrait(int monitorWidth, int monitorHeight, int* width, int* height) {
    // A 1920 x 1080 area gives a height of 972 and a width of 449. If the area is only 400 wide,
    // the width is held to 360 and the height becomes 780.
    double h = std::max(1, monitorHeight) * kShareOfMonitor;
    double w = h * kAspect;
    // A monitor narrower than the phone (a rotated one, say) bounds the width instead.
    if (monitorWidth > 0 && w > monitorWidth * kShareOfMonitor) {
        w = monitorWidth * kShareOfMonitor;
        h = w / kAspect;
    }
    *width = std::max(1, static_cast<int>(std::lround(w)));
    *height = std::max(1, static_cast<int>(std::lround(h)));
}

// With a 400 x 800 window on an 800 x 1600 framebuffer, cursor (100, 50) becomes pixel (200,
// 1500). A window dimension of zero uses a factor of 1 instead of dividing by it.
void GlfwDisplay::CursorToPixel(double cursorX, double cursorY, int windowWidth, int windowHeight,
                                int framebufferWidth, int framebufferHeight, float* x, float* y) {
    // On a high-density display the framebuffer has more pixels than the window has units.
    const double sx = windowWidth > 0 ? static_cast<double>(framebufferWidth) / windowWidth : 1;
    const double sy = windowHeight > 0 ? static_cast<double>(framebufferHeight) / windowHeight : 1;
    *x = static_cast<float>(cursorX * sx);
    *y = static_cast<float>(framebufferHeight - cursorY * sy);
}

bool GlfwDisplay::Open(const std::string& title, int width, int height) {
    glfwGetError(nullptr);  // an earlier failure is not this one's
    if (!glfwInit()) {
        error_ = GlfwError("GLFW cannot start");
        return false;
    }
    // Set before the window is tried, so the destructor shuts GLFW down even if creating the
    // window fails.
    initialised_ = true;
    // A width or height that is not positive asks for a size fitted to the monitor; both values
    // are then replaced.
    if (width <= 0 || height <= 0) {
        // These values stand when there is no primary monitor to ask.
        int mw = 1080, mh = 1920;
        if (GLFWmonitor* monitor = glfwGetPrimaryMonitor()) {
            int x = 0, y = 0;
            glfwGetMonitorWorkarea(monitor, &x, &y, &mw, &mh);
            // An empty work area falls back to the monitor's full video mode.
            if (mw <= 0 || mh <= 0)
                if (const GLFWvidmode* mode = glfwGetVideoMode(monitor)) {
                    mw = mode->width;
                    mh = mode->height;
                }
        }
        FitPortrait(mw, mh, &width, &height);
    }
    // Hints affect only windows created after them, so they all come before glfwCreateWindow.
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, resizable_ ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    window_ = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
    if (!window_) {
        error_ = GlfwError("no OpenGL ES 3.0 window");
        return false;
    }
    // The swap interval applies to the current context, so the context is made current first.
    glfwMakeContextCurrent(window_);
    glfwSwapInterval(1);
    // The callbacks reach this object through the stored address, so it must stay in place while
    // the window exists. It is set before any of them is registered.
    glfwSetWindowUserPointer(window_, this);
    glfwSetMouseButtonCallback(window_, [](GLFWwindow* w, int button, int action, int) {
        Self(w)->OnButton(button, action);
    });
    glfwSetCursorPosCallback(window_, [](GLFWwindow* w, double, double) { Self(w)->FeedCursor(); });
    // The keyboard types into the focused text field: characters as they are typed (with the
    // keyboard's layout and dead keys applied), backspace and enter as keys, held ones repeating.
    glfwSetCharCallback(window_, [](GLFWwindow*, unsigned int c) { Input::FeedKey(c); });
    glfwSetKeyCallback(window_, [](GLFWwindow*, int key, int, int action, int) {
        // Press and repeat both pass, so a held backspace keeps deleting.
        if (action == GLFW_RELEASE) return;
        if (key == GLFW_KEY_BACKSPACE) Input::FeedKey(Input::kBackspace);
        if (key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER) Input::FeedKey(Input::kEnter);
    });
    // Taken here as well as in PollEvents, so the size is known before the first frame.
    glfwGetFramebufferSize(window_, &width_, &height_);
    Screen::SetSize(width_, height_);
    return true;
}

GlfwDisplay::~GlfwDisplay() {
    // The window goes before glfwTerminate, which would otherwise destroy it and leave the pointer
    // dangling.
    if (window_) glfwDestroyWindow(window_);
    if (initialised_) glfwTerminate();
}

bool GlfwDisplay::ShouldClose() const {
    // With no window this reports true, so a loop that tests it ends after a failed Open.
    return !window_ || glfwWindowShouldClose(window_);
}

void GlfwDisplay::OnButton(int button, int action) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    double cx = 0, cy = 0;
    int ww = 0, wh = 0, fw = 0, fh = 0;
    // The button callback carries no position, so the cursor and both sizes are read now; the
    // sizes can change between events.
    glfwGetCursorPos(window_, &cx, &cy);
    glfwGetWindowSize(window_, &ww, &wh);
    glfwGetFramebufferSize(window_, &fw, &fh);
    Vector2 at;
    CursorToPixel(cx, cy, ww, wh, fw, fh, &at.x, &at.y);
    if (action == GLFW_PRESS) {
        held_ = true;
        Input::FeedPress(at);
    } else if (action == GLFW_RELEASE && held_) {
        held_ = false;
        Input::FeedRelease(at);
    }
}

void GlfwDisplay::FeedCursor() {
    double cx = 0, cy = 0;
    int ww = 0, wh = 0, fw = 0, fh = 0;
    glfwGetCursorPos(window_, &cx, &cy);
    glfwGetWindowSize(window_, &ww, &wh);
    glfwGetFramebufferSize(window_, &fw, &fh);
    Vector2 at;
    CursorToPixel(cx, cy, ww, wh, fw, fh, &at.x, &at.y);
    // The held state goes along with the position, so movement during a press can be told from
    // hovering.
    Input::FeedPointer({held_, at});
}

void GlfwDisplay::PollEvents() {
    if (!window_) return;
    // The input callbacks run inside this call, so Input has the new events before the frame
    // starts.
    glfwPollEvents();
    int w = 0, h = 0;
    glfwGetFramebufferSize(window_, &w, &h);
    // A minimised window has no pixels; the game keeps the last size it saw.
    if (w > 0 && h > 0) {
        width_ = w;
        height_ = h;
        Screen::SetSize(w, h);
    }
}

void GlfwDisplay::Present() {
    if (window_) glfwSwapBuffers(window_);
}

void GlfwDisplay::SetVsync(bool on) {
    // An interval of 1 makes buffer swaps wait for the display's refresh; 0 lets them happen at
    // once.
    if (window_) glfwSwapInterval(on ? 1 : 0);
}

double GlfwDisplay::Now() const {
    // Counts seconds from glfwInit, so it is meaningful only after Open has started GLFW.
    return glfwGetTime();
}
