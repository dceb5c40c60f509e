#include "platform/animation/HumanoidIK.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/animation/HumanoidRig.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace {
constexpr float kEpsilon = 1e-6f;
constexpr float kDegrees = 180.f / 3.14159265f;
// Of a full look-at turn, the chest takes this share of the body weight and the neck this share
// of the head weight, before the head turns the rest of the way.
constexpr float kChestShare = 0.3f;
constexpr float kNeckShare = 0.3f;

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A unit vector perpendicular to axis (unit), picked stably.
Vector3 AnyPerpendicular(Vector3 axis) {
    Vector3 other = std::abs(axis.x) < 0.9f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
    return Vector3::Cross(axis, other).Normalized();
}

// v with its component along axis (unit) taken away.
Vector3 Reject(Vector3 v, Vector3 axis) {
    return v - axis * Vector3::Dot(v, axis);
}

// A rotation's angle in degrees, kept to at most maxDegrees about the same axis.
Quaternion ClampAngle(Quaternion q, float maxDegrees) {
    if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
    const float angle = 2.f * std::acos(std::clamp(q.w, -1.f, 1.f)) * kDegrees;
    if (angle <= maxDegrees || angle < kEpsilon) return q;
    return Quaternion::Slerp(Quaternion::Identity(), q, maxDegrees / angle);
}

// A bone's length from the rest pose: the child's rest offset in its parent's space, in world
// units; the bones as they stand now when the chain has objects between them.
float BoneLength(const HumanoidRig& rig, HumanBone to, const Transform& a, const Transform& b) {
    if (b.parent() == &a) {
        const float rest = Vector3::Scale(rig.RestPosition(to), a.lossyScale()).Magnitude();
        if (rest > kEpsilon) return rest;
    }
    return Vector3::Distance(a.position(), b.position());
}

// The head's facing in its own space: the rig's forward (+z) carried through the rest rotations
// of the bones between the rig and the head, so a figure built with turned bones still looks
// with its face.
Vector3 HeadForwardLocal(const HumanoidRig& rig, const Transform& head) {
    const Transform* rigRoot = &rig.transform();
    Quaternion rel = Quaternion::Identity();
    for (const Transform* t = &head; t && t != rigRoot; t = t->parent()) {
        Quaternion local = t->localRotation();
        for (std::size_t i = 0; i < kHumanBoneCount; ++i)
            if (rig.Bone(static_cast<HumanBone>(i)) == t) {
                local = rig.RestRotation(static_cast<HumanBone>(i));
                break;
            }
        rel = local * rel;
        if (!t->parent()) break;
    }
    return (rel.Inverse() * Vector3{0, 0, 1}).Normalized();
}

// Turns bone so that its facing (world, through forwardLocal) moves towards target by amount of
// the full turn, no more than maxDegrees in all.
void TurnTowards(Transform& bone, Vector3 forwardLocal, Vector3 target, float amount,
                 float maxDegrees) {
    if (amount <= 0) return;
    const Vector3 facing = bone.rotation() * forwardLocal;
    const Vector3 wanted = target - bone.position();
    if (wanted.SqrMagnitude() < kEpsilon * kEpsilon) return;
    const Quaternion full = ClampAngle(HumanoidIK::FromToRotation(facing, wanted), maxDegrees);
    const Quaternion turn = Quaternion::Slerp(Quaternion::Identity(), full, amount);
    bone.SetRotation((turn * bone.rotation()).Normalized());
}

void LookAt(const Animator& a, const HumanoidRig& rig) {
    const Animator::LookAtWeights w = a.GetLookAtWeight();
    if (w.weight <= 0) return;
    Transform* head = rig.Bone(HumanBone::Head);
    if (!head) return;
    const Vector3 target = a.GetLookAtPosition();
    if (!Finite(target)) return;
    // clamp 0 lets the head turn all the way round; 1 holds it to the animation.
    const float maxDegrees = 180.f * (1.f - w.clamp);
    const Vector3 forward = HeadForwardLocal(rig, *head);
    // The chest and neck turn first and carry the head with them; the facing each turns is the
    // head's, so the shares add up to the head facing the target.
    auto share = [&](HumanBone role, float amount) {
        Transform* bone = rig.Bone(role);
        if (!bone || amount <= 0) return;
        const Quaternion headInBone = bone->rotation().Inverse() * head->rotation();
        TurnTowards(*bone, headInBone * forward, target, amount, maxDegrees);
    };
    share(HumanBone::Chest, w.weight * w.body * kChestShare);
    share(HumanBone::Neck, w.weight * w.head * kNeckShare);
    TurnTowards(*head, forward, target, w.weight * w.head, maxDegrees);
}
}  // namespace

Quaternion HumanoidIK::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 f = from.Normalized(), t = to.Normalized();
    if (f.SqrMagnitude() < 0.5f || t.SqrMagnitude() < 0.5f) return Quaternion::Identity();
    const float d = Vector3::Dot(f, t);
    if (d < -1.f + 1e-6f) {
        const Vector3 axis = AnyPerpendicular(f);
        return {axis.x, axis.y, axis.z, 0};  // half a turn about any perpendicular
    }
    const Vector3 c = Vector3::Cross(f, t);
    return Quaternion{c.x, c.y, c.z, 1.f + d}.Normalized();
}

void HumanoidIK::SolveLimb(Transform& upper, Transform& lower, Transform& end, float upperLength,
                           float lowerLength, const LimbGoal& goal) {
    if (goal.positionWeight > 0 && Finite(goal.position) && upperLength > kEpsilon &&
        lowerLength > kEpsilon) {
        const Vector3 a = upper.position(), b = lower.position(), c = end.position();
        // Weight blends the clip's end position towards the goal, and the solve reaches that.
        const Vector3 target = Vector3::Lerp(c, goal.position, goal.positionWeight);
        const Vector3 toTarget = target - a;
        const float distance = toTarget.Magnitude();
        if (distance > kEpsilon) {
            const Vector3 axis = toTarget / distance;
            // The bend side: the clip's own elbow or knee, turned towards the hint by its weight.
            Vector3 bend = Reject(b - a, axis).Normalized();
            if (goal.hintWeight > 0 && Finite(goal.hint)) {
                const Vector3 hinted = Reject(goal.hint - a, axis).Normalized();
                if (hinted.SqrMagnitude() > 0.5f) {
                    if (bend.SqrMagnitude() < 0.5f) bend = hinted;
                    bend = (bend * (1 - goal.hintWeight) + hinted * goal.hintWeight).Normalized();
                    if (bend.SqrMagnitude() < 0.5f) bend = hinted;  // opposite sides, half each
                }
            }
            if (bend.SqrMagnitude() < 0.5f)
                bend = Reject(upper.rotation() * Vector3{0, 0, 1}, axis).Normalized();
            if (bend.SqrMagnitude() < 0.5f) bend = AnyPerpendicular(axis);

            // Out of reach the limb lies straight towards the goal; too near, it folds shut.
            const float reach = std::clamp(distance, std::abs(upperLength - lowerLength),
                                           upperLength + lowerLength);
            float cosA = (upperLength * upperLength + reach * reach - lowerLength * lowerLength) /
                         (2.f * upperLength * std::max(reach, kEpsilon));
            cosA = std::clamp(cosA, -1.f, 1.f);
            const float sinA = std::sqrt(std::max(0.f, 1.f - cosA * cosA));
            const Vector3 joint = a + (axis * cosA + bend * sinA) * upperLength;

            upper.SetRotation((FromToRotation(b - a, joint - a) * upper.rotation()).Normalized());
            const Vector3 b2 = lower.position(), c2 = end.position();
            lower.SetRotation(
                (FromToRotation(c2 - b2, target - b2) * lower.rotation()).Normalized());
        }
    }
    if (goal.rotationWeight > 0)
        end.SetRotation(
            Quaternion::Slerp(end.rotation(), goal.rotation.Normalized(), goal.rotationWeight));
}

void HumanoidIK::Undo() {
    HumanoidRig* rig = bent_.get();
    bent_.reset();
    if (!rig) return;
    for (std::size_t i = 0; i < kHumanBoneCount; ++i)
        if (Transform* b = rig->Bone(static_cast<HumanBone>(i))) {
            b->SetLocalPosition(position_[i]);
            b->SetLocalRotation(rotation_[i]);
        }
}

void HumanoidIK::Apply(const Animator& animator, HumanoidRig& rig, Vector3 clipBodyPosition,
                       Quaternion clipBodyRotation) {
    const Vector3 p = animator.bodyPosition();
    const Quaternion q = animator.bodyRotation();
    const bool moveBody = !(p == clipBodyPosition) || !(q == clipBodyRotation);
    bool any = moveBody || animator.GetLookAtWeight().weight > 0;
    for (AvatarIKGoal g : {AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot, AvatarIKGoal::LeftHand,
                           AvatarIKGoal::RightHand})
        any = any || animator.GetIKPositionWeight(g) > 0 || animator.GetIKRotationWeight(g) > 0;
    if (!any) return;
    bent_ = &rig;
    for (std::size_t i = 0; i < kHumanBoneCount; ++i)
        if (const Transform* b = rig.Bone(static_cast<HumanBone>(i))) {
            position_[i] = b->localPosition();
            rotation_[i] = b->localRotation();
        }

    if (Transform* hips = rig.Bone(HumanBone::Hips); hips && moveBody) {
        if (!(p == clipBodyPosition) && Finite(p)) hips->SetPosition(p);
        if (!(q == clipBodyRotation)) hips->SetRotation(q.Normalized());
    }
    LookAt(animator, rig);

    struct Limb {
        AvatarIKGoal goal;
        AvatarIKHint hint;
        HumanBone upper, lower, end;
    };
    static constexpr Limb kLimbs[] = {
        {AvatarIKGoal::LeftFoot, AvatarIKHint::LeftKnee, HumanBone::LeftUpperLeg,
         HumanBone::LeftLowerLeg, HumanBone::LeftFoot},
        {AvatarIKGoal::RightFoot, AvatarIKHint::RightKnee, HumanBone::RightUpperLeg,
         HumanBone::RightLowerLeg, HumanBone::RightFoot},
        {AvatarIKGoal::LeftHand, AvatarIKHint::LeftElbow, HumanBone::LeftUpperArm,
         HumanBone::LeftLowerArm, HumanBone::LeftHand},
        {AvatarIKGoal::RightHand, AvatarIKHint::RightElbow, HumanBone::RightUpperArm,
         HumanBone::RightLowerArm, HumanBone::RightHand},
    };
    for (const Limb& limb : kLimbs) {
        LimbGoal g;
        g.positionWeight = animator.GetIKPositionWeight(limb.goal);
        g.rotationWeight = animator.GetIKRotationWeight(limb.goal);
        if (g.positionWeight <= 0 && g.rotationWeight <= 0) continue;
        Transform* upper = rig.Bone(limb.upper);
        Transform* lower = rig.Bone(limb.lower);
        Transform* end = rig.Bone(limb.end);
        if (!end) continue;
        g.position = animator.GetIKPosition(limb.goal);
        g.rotation = animator.GetIKRotation(limb.goal);
        g.hint = animator.GetIKHintPosition(limb.hint);
        g.hintWeight = animator.GetIKHintPositionWeight(limb.hint);
        if (!upper || !lower) {
            // Without the chain only the end bone's rotation can follow.
            g.positionWeight = 0;
            SolveLimb(*end, *end, *end, 0, 0, g);
            continue;
        }
        SolveLimb(*upper, *lower, *end, BoneLength(rig, limb.lower, *upper, *lower),
                  BoneLength(rig, limb.end, *lower, *end), g);
    }
}
