#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

// The primary pointer (first touch, or the mouse) and the screen size, as of this frame.
// The window, the browser or the headless runner feed it; the engine latches it at frame start.
struct PointerState {
    bool held = false;
    Vector2 position{};  // pixels, origin bottom-left
};

class Input {
  public:
    // Back to the start-up value, as a fresh launch would have it.
    static void ResetProcessState();
    static bool GetMouseButton(int button) { return button == 0 && s.held; }
    static bool GetMouseButtonDown(int button) { return button == 0 && s.down; }
    static bool GetMouseButtonUp(int button) { return button == 0 && s.up; }
    static Vector2 mousePosition() { return s.position; }
    static int touchCount() { return s.held ? 1 : 0; }

    // Backends call these; the state they set takes effect at the next frame start.
    static void FeedPointer(PointerState p) { s.pending = p; }
    static const PointerState& pendingPointer() { return s.pending; }

    static void Latch();  // engine: frame start
    // Press and release inside one frame must still be seen as a tap.
    static void FeedPress(Vector2 at);
    static void FeedRelease(Vector2 at);

    // Keys typed on a keyboard (a physical one or a phone's), as one character each: kBackspace
    // and kEnter for those two keys, any other code point as the text it types. Latched at frame
    // start like the pointer; the focused text field takes them.
    static constexpr char32_t kBackspace = 8, kEnter = 10;
    static void FeedKey(char32_t codePoint);
    // What was typed before this frame began, as UTF-8 with "\b" for a backspace and "\n" for
    // enter, in the order typed.
    static const std::string& typed() { return s.typed; }
    // Whether a text field has the keyboard, so a backend knows to show the phone's keyboard
    // and to keep keys from the browser. Fields count themselves in as they gain focus and out
    // as they lose it, in whichever order two of them trade it.
    static bool textEntryWanted() { return s.focusedFields > 0; }
    static void TextEntryBegins() { ++s.focusedFields; }
    static void TextEntryEnds() {
        if (s.focusedFields > 0) --s.focusedFields;
    }

  private:
    struct State {
        bool held = false, down = false, up = false;
        Vector2 position{};
        PointerState pending{};
        bool pressedSinceLatch = false, releasedSinceLatch = false;
        std::string typed, pendingTyped;
        int focusedFields = 0;
    };
    static State s;
};

class Screen {
  public:
    static int width() { return s.width; }
    static int height() { return s.height; }
    // The window, the browser or the headless runner says how big the screen is.
    static void SetSize(int w, int h) {
        s.width = w;
        s.height = h;
    }
    static void ResetProcessState() { s = State{}; }

  private:
    struct State {
        int width = 1125, height = 2436;
    };
    static State s;
};
