/*
 * Poses a separate camera for a still view, fits the print and flash to it, and counts down the
 * hold. Take sets left_, Update lowers it, and holding() reads it to decide when the view is
 * hidden again. Without a camera Take changes nothing.
 */
#include "game/events/PhotoShot.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"

namespace {
// Turned to look along `forward`, level (no roll): the yaw, then the pitch up or down.
Quaternion Facing(Vector3 forward) {
    constexpr float kDegrees = 180.f / 3.14159265f;
    const float level = std::sqrt(forward.x * forward.x + forward.z * forward.z);
    // Looking up is a negative pitch: forward (0, 1, 1) gives -45 degrees and no yaw.
    return Quaternion::Euler(-std::atan2(forward.y, level) * kDegrees,
                             std::atan2(forward.x, forward.z) * kDegrees, 0);
}
}  // namespace

void PhotoShot::Start() {
    // A shot taken before Start runs must stay visible.
    if (!holding()) Show(false);
}

void PhotoShot::Take(Vector3 eye, Vector3 subject) {
    Camera* camera = shotCamera.get();
    if (!camera) return;
    Transform& t = camera->transform();
    t.SetPosition(eye);
    t.SetRotation(Facing(subject - eye));
    // The print and the flash fill the view just past the near plane.
    const float halfHeight =
        printDistance * std::tan(camera->fieldOfView * 0.5f * 3.14159265f / 180.f);
    // At a 60 degree field of view and distance 0.3, halfHeight is about 0.173, so the print is
    // about 0.346 high.
    const Vector3 size{2 * halfHeight * camera->aspect(), 2 * halfHeight, 0.001f};
    if (SceneObject* p = print.get()) {
        p->transform().SetLocalPosition({0, 0, printDistance});
        p->transform().SetLocalScale(size);
    }
    if (MeshRenderer* white = flash.get()) {
        white->transform().SetLocalPosition({0, 0, printDistance * 0.9f});
        // The view narrows in proportion to distance, so 0.9 for both keeps the flash filling it.
        white->transform().SetLocalScale(size * 0.9f);
    }
    left_ = holdSeconds;
    Show(true);
    SetFlash(1);
}

void PhotoShot::Update() {
    if (!holding()) return;
    left_ -= Time::deltaTime();
    const float since = holdSeconds - left_;
    // With no flash time the alpha is 0, which also avoids dividing by zero.
    SetFlash(flashSeconds > 0 ? 1 - std::clamp(since / flashSeconds, 0.f, 1.f) : 0);
    if (!holding()) Show(false);
}

void PhotoShot::Show(bool shown) {
    SetShown(shotCamera, shown);
}

void PhotoShot::SetFlash(float alpha) {
    if (MeshRenderer* white = flash.get()) {
        white->material.color.a = alpha;
        SetShown(&white->gameObject(), alpha > 0);
    }
}
