#include "platform/core/Input.h"

Input::State Input::s;
Screen::State Screen::s;

namespace {}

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
}

void Input::ResetProcessState() {
    Input::s = Input::State{};
    Screen::ResetProcessState();
}
