/*
 * Shows one of two beams and hides the other, or hides both.
 */
#include "game/events/BarLight.h"

void BarLight::SetLight(bool leftLight) {
    SetShown(hangingSpotLeft, leftLight);
    SetShown(hangingSpotRight, !leftLight);
}

void BarLight::TurnOffLightBeams() {
    SetShown(hangingSpotLeft, false);
    SetShown(hangingSpotRight, false);
}
