#pragma once
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class PositionConstraint;

// Where the clothes hang from the shoulders: the broad male torso pushes both attachment points
// out by `muscularShoulderOffset`, the drag torso has them at their authored rest. The runway
// player and the home model fit their clothes the same way.
struct ShoulderFitting {
    Ref<PositionConstraint> rightShoulder, leftShoulder;
    // Sideways shoulder offset while the male torso is shown.
    float muscularShoulderOffset = 0.001f;
    Vector3 rightShoulderStartPos{}, leftShoulderStartPos{};
    Vector3 rightShoulderOffsetPos{}, leftShoulderOffsetPos{};

    // Takes both constraints' rest translations as the start positions and the offset ones from
    // them (right out along +x, left along -x).
    void RecordShoulderRests();
    // Both constraints at their offset positions for the muscular torso, else at their starts.
    void FitShoulders(bool muscular);
};
