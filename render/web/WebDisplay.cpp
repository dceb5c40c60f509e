#include "render/web/WebDisplay.h"

#include <GLFW/glfw3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "platform/core/Input.h"

// In keyboard.js.
extern "C" void strut_keyboard_attach();
extern "C" void strut_keyboard_show(int on);

// keyboard.js hands each key typed to the game here.
extern "C" EMSCRIPTEN_KEEPALIVE void strut_web_key(int codePoint) {
    if (codePoint >= 0) Input::FeedKey(static_cast<char32_t>(codePoint));
}

namespace {
constexpr const char* kCanvas = "#canvas";
constexpr long kMouse = -1;

// The safe area: the page's body, which the shell sets inside env(safe-area-inset-*).
PageLayout PageNow() {
    return PageLayout::Fit(
        EM_ASM_DOUBLE({ return document.body.getBoundingClientRect().width || window.innerWidth; }),
        EM_ASM_DOUBLE(
            { return document.body.getBoundingClientRect().height || window.innerHeight; }),
        emscripten_get_device_pixel_ratio());
}

WebDisplay* Self(void* user) {
    return static_cast<WebDisplay*>(user);
}

// Every finger that changed in this event, in CSS pixels from the canvas's corner.
template <class F>
void EachChanged(const EmscriptenTouchEvent* e, F f) {
    for (int i = 0; i < e->numTouches; ++i)
        if (e->touches[i].isChanged)
            f(e->touches[i].identifier, static_cast<double>(e->touches[i].targetX),
              static_cast<double>(e->touches[i].targetY));
}

EM_BOOL OnTouchStart(int, const EmscriptenTouchEvent* e, void* user) {
    EachChanged(e, [&](long id, double x, double y) { Self(user)->Press(id, x, y); });
    return EM_TRUE;  // no scrolling, zooming or imitated mouse events after it
}
EM_BOOL OnTouchMove(int, const EmscriptenTouchEvent* e, void* user) {
    EachChanged(e, [&](long id, double x, double y) { Self(user)->Move(id, x, y); });
    return EM_TRUE;
}
EM_BOOL OnTouchEnd(int, const EmscriptenTouchEvent* e, void* user) {
    EachChanged(e, [&](long id, double x, double y) { Self(user)->Release(id, x, y); });
    return EM_TRUE;
}
// The mouse is read in the page's coordinates and moved to the canvas's corner here: the moves and
// the release are heard on the whole document, where the event's own target is not the canvas.
EM_BOOL OnMouseDown(int, const EmscriptenMouseEvent* e, void* user) {
    if (e->button != 0) return EM_FALSE;
    Self(user)->Press(kMouse, Self(user)->CanvasX(e->clientX), Self(user)->CanvasY(e->clientY));
    return EM_TRUE;
}
EM_BOOL OnMouseMove(int, const EmscriptenMouseEvent* e, void* user) {
    Self(user)->Move(kMouse, Self(user)->CanvasX(e->clientX), Self(user)->CanvasY(e->clientY));
    return EM_FALSE;
}
EM_BOOL OnMouseUp(int, const EmscriptenMouseEvent* e, void* user) {
    if (e->button != 0) return EM_FALSE;
    Self(user)->Release(kMouse, Self(user)->CanvasX(e->clientX), Self(user)->CanvasY(e->clientY));
    return EM_FALSE;
}
}  // namespace

bool WebDisplay::Open(const std::string& title, int, int) {
    if (!glfwInit()) {
        error_ = "GLFW cannot start";
        return false;
    }
    initialised_ = true;
    page_ = PageNow();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_ALPHA_BITS, 0);  // an opaque canvas: the page behind never shows through
    window_ =
        glfwCreateWindow(page_.pixelWidth, page_.pixelHeight, title.c_str(), nullptr, nullptr);
    if (!window_) {
        error_ = "no WebGL 2 context on this browser";
        return false;
    }
    glfwMakeContextCurrent(window_);
    Layout(page_);
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouchStart);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouchMove);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouchEnd);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouchEnd);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouseDown);
    // Moves and the release are heard on the whole page, so a drag that leaves the canvas still
    // follows and ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouseMove);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouseUp);
    strut_keyboard_attach();
    return true;
}

WebDisplay::~WebDisplay() {
    if (window_) glfwDestroyWindow(window_);
    if (initialised_) glfwTerminate();
}

void WebDisplay::Layout(const PageLayout& page) {
    page_ = page;
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
    if (w != page_.pixelWidth || h != page_.pixelHeight)
        emscripten_set_canvas_element_size(kCanvas, page_.pixelWidth, page_.pixelHeight);
    emscripten_set_element_css_size(kCanvas, page_.cssWidth, page_.cssHeight);
    safeLeft_ = EM_ASM_DOUBLE({ return document.body.getBoundingClientRect().left; });
    safeTop_ = EM_ASM_DOUBLE({ return document.body.getBoundingClientRect().top; });
    EM_ASM({ document.getElementById('canvas').style.left = $0 + 'px'; }, page_.left);
    Screen::SetSize(page_.pixelWidth, page_.pixelHeight);
}

void WebDisplay::PollEvents() {
    // Turning the phone, the address bar sliding away, or a resized window: looked at every
    // frame, since browsers do not all tell the page about each of these.
    const PageLayout now = PageNow();
    if (now.pixelWidth != page_.pixelWidth || now.pixelHeight != page_.pixelHeight ||
        now.cssWidth != page_.cssWidth || now.cssHeight != page_.cssHeight ||
        now.left != page_.left)
        Layout(now);
    Screen::SetSize(page_.pixelWidth, page_.pixelHeight);
    // A text field took or gave up the keyboard in the last frame.
    if (Input::textEntryWanted() != keyboard_) {
        keyboard_ = Input::textEntryWanted();
        strut_keyboard_show(keyboard_ ? 1 : 0);
    }
}

double WebDisplay::Now() const {
    return emscripten_get_now() / 1000.0;
}

void WebDisplay::Press(long id, double x, double y) {
    if (held_) return;  // a second finger does not take over the first one's drag
    held_ = true;
    finger_ = id;
    Vector2 at;
    page_.ToPixel(x, y, &at.x, &at.y);
    Input::FeedPress(at);
}

void WebDisplay::Move(long id, double x, double y) {
    if (id == kMouse && held_ && finger_ != kMouse) return;
    if (id != kMouse && (!held_ || id != finger_)) return;
    Vector2 at;
    page_.ToPixel(x, y, &at.x, &at.y);
    Input::FeedPointer({held_, at});
}

void WebDisplay::Release(long id, double x, double y) {
    if (!held_ || id != finger_) return;
    held_ = false;
    Vector2 at;
    page_.ToPixel(x, y, &at.x, &at.y);
    Input::FeedRelease(at);
    // A phone raises its keyboard only for a focus given inside a touch: a tap while a field
    // has the keyboard gives it again, here.
    if (Input::textEntryWanted()) strut_keyboard_show(1);
    if (!gestured_) {
        gestured_ = true;
        if (onFirstGesture_) onFirstGesture_();
    }
}
