/*
 * Turns its object every frame so that its forward axis points at the main camera. Start keeps the
 * camera's transform; Update takes the new one if the main camera has changed, then builds the
 * rotation from the offset.
 */
#include "game/runway/LookAtCamera.h"

#include <cmath>

#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/graphics/Camera.h"

namespace {
constexpr float kDegrees = 180.f / 3.14159265f;
}

void LookAtCamera::Start() {
    if (Camera* main = Camera::main()) cam = &main->transform();
}

void LookAtCamera::Update() {
    // The camera may go with its scene before this board does.
    if (!cam) return;
    if (!Camera::main() || &Camera::main()->transform() != cam) {
        Camera* main = Camera::main();
        cam = main ? &main->transform() : nullptr;
        if (!cam) return;
    }
    const Vector3 d = cam->position() - transform().position();
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    if (flat < 1e-6f && std::fabs(d.y) < 1e-6f) return;
    const Quaternion yaw = Quaternion::AngleAxis(std::atan2(d.x, d.z) * kDegrees, {0, 1, 0});
    // A positive pitch tips forward downwards, hence -d.y.
    const Quaternion pitch = Quaternion::AngleAxis(std::atan2(-d.y, flat) * kDegrees, {1, 0, 0});
    transform().SetRotation(yaw * pitch);
}
