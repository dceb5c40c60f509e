/*
 * Moves a needle position between 0 and 1, turning at each end, and maps it from 90 to -90
 * degrees.
 */
#include "events/MeterSweep.h"

#include <algorithm>

void MeterSweep::Step(float& position, int& sign, float distance) {
    position += distance * static_cast<float>(sign);
    if (position <= 0 || position >= 1) {
        position = std::clamp(position, 0.f, 1.f);
        sign = -sign;
    }
}

Quaternion MeterSweep::NeedleRotation(float position) {
    return Quaternion::Euler(0, 0, 90 - 180 * position);
}
