#include "game/events/BarLight.h"

namespace {
void Show(const Ref<SceneObject>& beam, bool shown) {
    if (SceneObject* o = beam.get()) o->SetActive(shown);
}
}  // namespace

void BarLight::SetLight(bool leftLight) {
    Show(hangingSpotLeft, leftLight);
    Show(hangingSpotRight, !leftLight);
}

void BarLight::TurnOffLightBeams() {
    Show(hangingSpotLeft, false);
    Show(hangingSpotRight, false);
}
