#include "platform/core/Input.h"

#include "platform/core/Utf8.h"

Input::State Input::s;
Screen::State Screen::s;

namespace {
// Bounds what a held key or a pasted novel can queue between two frames.
constexpr size_t kMaxPendingTyped = 4096;
}  // namespace

void Input::FeedKey(char32_t c) {
    // Half a surrogate pair or a number past Unicode's last is no character: nothing is typed.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return;
    if (s.pendingTyped.size() >= kMaxPendingTyped) return;
    if (c == kBackspace)
        s.pendingTyped += '\b';
    else if (c == kEnter || c == '\r')
        s.pendingTyped += '\n';
    else
        AppendUtf8(s.pendingTyped, c);
}

void Input::FeedPress(Vector2 at) {
    s.pending = {true, at};
    s.pressedSinceLatch = true;
}

void Input::FeedRelease(Vector2 at) {
    s.pending = {false, at};
    s.releasedSinceLatch = true;
}

void Input::Latch() {
    bool was = s.held;
    bool now = s.pending.held;
    // A press while it was held can only follow a release in between: a new touch.
    s.down = (!was && now) || (s.pressedSinceLatch && (!was || s.releasedSinceLatch));
    s.up = (was && !now) || (s.releasedSinceLatch && (was || s.pressedSinceLatch));
    // A tap entirely between two frames: down and up in the same frame, held stays false.
    s.held = now;
    s.position = s.pending.position;
    s.pressedSinceLatch = false;
    s.releasedSinceLatch = false;
    s.typed.swap(s.pendingTyped);
    s.pendingTyped.clear();
}

void Input::ResetProcessState() {
    Input::s = Input::State{};
    Screen::ResetProcessState();
}
