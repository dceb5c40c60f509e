#include "game/events/ScreenButton.h"

#include "platform/core/Input.h"

namespace {
Vector3 At(Vector2 p) {
    return {p.x, p.y, 0};
}
}  // namespace

void ScreenButton::OnPointerDown(PointerEventData& e) {
    Button::OnPointerDown(e);
    held = true;
    mousePosition = At(e.position);
    // The last drag of the previous hold is still in mouseChanged: a new press starts from rest,
    // or whoever reads it would apply that old drag once more.
    mouseChanged = {};
}

void ScreenButton::OnPointerUp(PointerEventData& e) {
    Button::OnPointerUp(e);
    held = false;
    mousePosition = {};
}

void ScreenButton::Update() {
    if (!held) return;
    const Vector3 now = At(Input::mousePosition());
    mouseChanged = now - mousePosition;
    mousePosition = now;
}

void ScreenButton::OnDisable() {
    Button::OnDisable();
    held = false;
    mousePosition = {};
}
