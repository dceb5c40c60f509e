#include "game/events/Twist.h"

#include <cmath>

#include "game/tween/EventTween.h"
#include "platform/core/Transform.h"

namespace {
constexpr float kDegrees = 57.29578f;

float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.f);
    if (d < 0) d += 360.f;
    return d >= 360.f ? 0.f : d;
}
}  // namespace

Vector3 Twist::EulerAngles(Quaternion q) {
    // The rotation matrix of Euler(x, y, z) = Ry * Rx * Rz has -sin(x) in row 1, column 2.
    const float m12 = 2 * (q.y * q.z - q.w * q.x);
    const float m02 = 2 * (q.x * q.z + q.w * q.y);
    const float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    const float m10 = 2 * (q.x * q.y + q.w * q.z);
    const float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    const float sx = std::clamp(-m12, -1.f, 1.f);
    const float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m02, m22);
        z = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: y and z turn about the same axis; give it all to y.
        const float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
        const float m20 = 2 * (q.x * q.z - q.w * q.y);
        y = std::atan2(-m20, m00);
        z = 0;
    }
    return {Wrap360(x * kDegrees), Wrap360(y * kDegrees), Wrap360(z * kDegrees)};
}

void Twist::Start() {
    defaultRotation = EulerAngles(transform().rotation()).z;
    if (curve.length() > 0) doTwist();
}

void Twist::OnDestroy() {
    if (currentTween) currentTween->Stop();
    currentTween.reset();
}

void Twist::doTwist() {
    // The tweens live in the scene's tween manager and may outlast this component by a frame:
    // every callback checks that it is still here.
    Ref<Twist> self(this);
    currentTween = EventTween::Create();
    currentTween->SetEase(Ease::Custom)
        .SetCustomEase(curve)
        .SetStart(defaultRotation + rotation)
        .SetEnd(defaultRotation)
        .SetOnUpdate([self](float v, float) {
            if (!self) return;
            const Vector3 e = EulerAngles(self->transform().rotation());
            self->transform().SetRotation(Quaternion::Euler(e.x, e.y, v));
        })
        .SetOnComplete([self] {
            if (!self) return;
            self->currentTween = EventTween::Create();
            self->currentTween->SetTime(self->delay).SetOnComplete([self] {
                if (self) self->doTwist();
            });
        });
}
