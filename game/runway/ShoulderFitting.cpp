/*
 * Moves the two shoulder constraints between a recorded rest and an offset position.
 * RecordShoulderRests has to run first, and while the constraints still hold their authored rest:
 * FitShoulders overwrites the very field it reads, so recording after a muscular fit would add the
 * offset twice.
 */
#include "game/runway/ShoulderFitting.h"

#include "platform/animation/PositionConstraint.h"

void ShoulderFitting::RecordShoulderRests() {
    if (PositionConstraint* right = rightShoulder.get()) {
        rightShoulderStartPos = right->translationAtRest;
        rightShoulderOffsetPos = rightShoulderStartPos + Vector3{muscularShoulderOffset, 0, 0};
    }
    if (PositionConstraint* left = leftShoulder.get()) {
        leftShoulderStartPos = left->translationAtRest;
        leftShoulderOffsetPos = leftShoulderStartPos - Vector3{muscularShoulderOffset, 0, 0};
    }
}

void ShoulderFitting::FitShoulders(bool muscular) {
    if (PositionConstraint* right = rightShoulder.get())
        right->translationAtRest = muscular ? rightShoulderOffsetPos : rightShoulderStartPos;
    if (PositionConstraint* left = leftShoulder.get())
        left->translationAtRest = muscular ? leftShoulderOffsetPos : leftShoulderStartPos;
}
