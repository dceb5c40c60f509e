#pragma once
#include "platform/core/Math.h"

class Button;
class RectTransform;

// The needle's back-and-forth over the half-dial, shared by every timing meter: one step of the
// sweep with its bounce at both ends, and the needle's angle for a position.
struct MeterSweep {
    // Moves `position` by `distance` in `sign`'s direction. On reaching or passing either end the
    // position is clamped to [0, 1] and the direction reversed, so a long frame never leaves the
    // dial and a frame of no time at an end still turns the needle round.
    static void Step(float& position, int& sign, float distance);
    // 90 degrees (pointing at the 0 end) to -90 (the 1 end), upright at 0.5.
    static Quaternion NeedleRotation(float position);

    // What every meter does when shown: the needle at the 0 end until the next frame's sweep puts
    // it back where it stopped, the sweep running, the button live.
    static void Restart(RectTransform* needle, bool& running, Button* button);
    // One frame of the sweep: the step, then the needle turned to the new position.
    static void Sweep(float& position, int& sign, float distance, RectTransform* needle);
    // After the tap: the needle stops where it is and the button goes dead.
    static void Stop(bool& running, Button* button);
    // The pieces the player wears now; none, with a warning, when there is no player.
    static int PiecesWorn(const char* meter);
};
