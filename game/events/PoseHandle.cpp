#include "game/events/PoseHandle.h"

#include <algorithm>

#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

void PoseHandle::Start() {
    rectTransform = gameObject().GetComponent<RectTransform>();
    fingerOffset = static_cast<float>(Screen::height()) * kFingerOffsetShare;
}

void PoseHandle::Update() {
    if (!hold) return;
    const Vector2 p = Input::mousePosition();
    const float top = static_cast<float>(Screen::height());
    transform().SetPosition({p.x, std::min(p.y + fingerOffset, top), 0});
}

// A hidden handle (its limb snapped, or the event over) is let go, so it cannot be dragged on.
void PoseHandle::OnDisable() {
    hold = false;
}

void PoseHandle::OnPointerDown(PointerEventData&) {
    hold = true;
}

void PoseHandle::OnPointerUp(PointerEventData&) {
    hold = false;
}
