/*
 * Places the camera from a pose chosen by animator state, offset from the player, with a fading
 * shake on top. LateUpdate saves the current pose as the blend's start when the state changes,
 * interpolates by transition progress, ages the shake and hands over to Apply. The start must be
 * saved before current_ is overwritten, or the move would jump.
 */
#include "game/flow/CameraRigPoses.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/graphics/Camera.h"

namespace {

// The rotation whose +Z is `forward` and whose +Y leans to world up.
Quaternion LookRotation(Vector3 forward) {
    Vector3 f = forward.Normalized();
    // A unit vector has squared length 1, so less than half means there was no direction to
    // normalize.
    if (f.SqrMagnitude() < 0.5f) return {};
    Vector3 r = Vector3::Cross({0, 1, 0}, f).Normalized();
    if (r.SqrMagnitude() < 0.5f) r = {1, 0, 0};  // straight up or down
    Vector3 u = Vector3::Cross(f, r);
    // From the basis columns r, u, f.
    const float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z,
                m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by a component that is well away from zero. A half turn about y has
    // trace -1 and m11 = 1, so it takes the third branch with s = 4.
    if (trace > 0) {
        float s = std::sqrt(trace + 1) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1 + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1 + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1 + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

// Eases both ends of a move: 0.25 becomes about 0.16, and 0.5 stays 0.5.
float Smooth(float t) {
    t = std::clamp(t, 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

}  // namespace

Vector3 CameraRigPoses::Focus() const {
    Vector3 focus{};
    if (SceneObject* player = engine().FindWithTag("Player"))
        focus = player->transform().position();
    // A player at x = 2 with the default 0.5 gives a focus at x = 1. Height is dropped, so
    // vertical movement of the player does not move the camera.
    focus.x *= followSideways;
    focus.y = 0;
    return focus;
}

void CameraRigPoses::Start() {
    LateUpdate();
}

void CameraRigPoses::LateUpdate() {
    Animator* anim = gameObject().GetComponent<Animator>();
    const std::string state = anim ? anim->GetCurrentStateName() : std::string();
    auto it = poses.find(state);
    // The first known pose is taken whole, with no blend; until one is found the camera's
    // transform is left alone.
    if (!placed_ && it != poses.end()) {
        current_ = from_ = it->second;
        placed_ = true;
    }
    if (state != state_) {
        // A new phase starts from wherever the camera is now, even halfway through a move.
        from_ = current_;
        state_ = state;
    }
    if (it != poses.end()) {
        // Outside a transition t is 1, which holds the camera exactly on the state's pose.
        const float t = Smooth(anim->IsInTransition() ? anim->transitionProgress() : 1.f);
        const CameraPose& to = it->second;
        current_.eye = from_.eye + (to.eye - from_.eye) * t;
        current_.lookAt = from_.lookAt + (to.lookAt - from_.lookAt) * t;
        current_.fieldOfView = from_.fieldOfView + (to.fieldOfView - from_.fieldOfView) * t;
    }
    if (isShaking()) shakeAge_ = std::min(shakeAge_ + Time::deltaTime(), shakeLength_);
    if (placed_) Apply(Focus());
}

void CameraRigPoses::Shake(float strength, float seconds) {
    // The negated comparisons also turn away NaN.
    if (!(strength > 0) || !(seconds > 0)) return;
    // Compares with what is left of the running shake, not its first strength: a 0.4 shake halfway
    // through is down to 0.1, so a new one of 0.2 replaces it.
    if (isShaking() && shakeOffsetAmplitude() >= strength) return;
    shakeStrength_ = strength;
    shakeLength_ = seconds;
    shakeAge_ = 0;
}

float CameraRigPoses::shakeOffsetAmplitude() const {
    if (!isShaking()) return 0;
    const float left = 1 - shakeAge_ / shakeLength_;
    return shakeStrength_ * left * left;
}

Vector3 CameraRigPoses::shakeOffset() const {
    const float a = shakeOffsetAmplitude();
    if (!(a > 0)) return {};
    // Two quick wobbles at unrelated rates, so the jolt reads as a shake rather than a sway;
    // no random draws, which belong to the run.
    const float t = shakeAge_;
    return {a * std::sin(t * 53.f + 0.3f), a * 0.7f * std::sin(t * 71.f + 1.9f), 0};
}

void CameraRigPoses::Apply(Vector3 focus) {
    Transform& t = transform();
    const Vector3 shake = shakeOffset();
    const Vector3 eye = focus + current_.eye + shake;
    t.SetPosition(eye);
    // The look point takes half the shake, so the view turns slightly as the eye is displaced.
    t.SetRotation(LookRotation(focus + current_.lookAt + shake * 0.5f - eye));
    if (Camera* camera = gameObject().GetComponent<Camera>())
        camera->fieldOfView = current_.fieldOfView;
}
