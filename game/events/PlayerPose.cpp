/*
 * Blends the animated body toward scene targets during the animator's IK pass. startIK and exitIK
 * pose nothing themselves: they start tweens that move ikStrength between 0 and 1, and
 * OnAnimatorIK turns the current value into blend weights. Node looks up each target for the pass,
 * so a missing one drops out alone while the others still apply.
 */
#include "game/events/PlayerPose.h"

#include <algorithm>
#include <cmath>

#include "game/tween/EventTween.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace {
constexpr float kFadeSeconds = 0.2f;

}  // namespace

void PlayerPose::startIK() {
    ikActive = true;
    // The tween keeps its callback and may call it after this component is gone, so the lambda
    // captures a Ref and tests it instead of using a bare this.
    Ref<PlayerPose> self(this);
    EventTween::Create()
        ->SetStart(0)
        .SetEnd(1)
        .SetTime(kFadeSeconds)
        .SetEase(Ease::Linear)
        .SetOnUpdate([self](float v, float) {
            if (self) self->ikStrength = v;
        });
}

void PlayerPose::exitIK() {
    // The rig stays on while it fades, so the body blends back into the animation.
    Ref<PlayerPose> self(this);
    EventTween::Create()
        ->SetStart(1)
        .SetEnd(0)
        .SetTime(kFadeSeconds)
        .SetEase(Ease::Linear)
        .SetOnUpdate([self](float v, float) {
            if (self) self->ikStrength = v;
        })
        .SetOnComplete([self] {
            if (self) self->ikActive = false;
        });
}

const SceneObject* PlayerPose::Node(const Ref<SceneObject>& node, const char* field) {
    if (const SceneObject* o = node.get()) return o;
    // insert reports true only for a field name not yet in the set, so the set is both the memory
    // and the test. A node assigned later is used from the next pass on.
    if (warned_.insert(field).second)
        Log::Warning("PlayerPose on '" + gameObject().name + "' has no " + field +
                     "; that target keeps the animation's pose");
    return nullptr;
}

void PlayerPose::OnAnimatorIK(int) {
    Animator* a = animator.get();
    if (!a || !a->runtimeAnimatorController() || !ikActive) return;
    const float w = std::clamp(ikStrength, 0.f, 1.f);
    // The flag is tested before Node is called, so a part switched off on purpose logs no warning
    // about its empty node.
    if (rootActive)
        if (const SceneObject* root = Node(rootNode, "rootNode")) {
            // The body is blended by hand from the animated pose: at w 0.25 the hips move a
            // quarter of the way to the root node.
            a->SetBodyPosition(Vector3::Lerp(a->bodyPosition(), root->transform().position(), w));
            a->SetBodyRotation(
                Quaternion::Slerp(a->bodyRotation(), root->transform().rotation(), w));
        }
    if (headActive)
        if (const SceneObject* head = Node(headNode, "headNode")) {
            a->SetLookAtWeight(ikStrength);
            a->SetLookAtPosition(head->transform().position());
        }
    struct Limb {
        bool active;
        const Ref<SceneObject>& node;
        const char* nodeField;
        const Ref<SceneObject>& hint;
        const char* hintField;
        AvatarIKGoal goal;
        AvatarIKHint hintKind;
    };
    // Built anew on each pass, so a flag or node changed during play counts at the next one. The
    // entries refer to the component's own Ref fields and must not outlive the call.
    const Limb limbs[] = {
        {leftArmActive, leftArmNode, "leftArmNode", leftArmHint, "leftArmHint",
         AvatarIKGoal::LeftHand, AvatarIKHint::LeftElbow},
        {leftLegActive, leftLegNode, "leftLegNode", leftLegHint, "leftLegHint",
         AvatarIKGoal::LeftFoot, AvatarIKHint::LeftKnee},
        {rightArmActive, rightArmNode, "rightArmNode", rightArmHint, "rightArmHint",
         AvatarIKGoal::RightHand, AvatarIKHint::RightElbow},
        {rightLegActive, rightLegNode, "rightLegNode", rightLegHint, "rightLegHint",
         AvatarIKGoal::RightFoot, AvatarIKHint::RightKnee},
    };
    for (const Limb& limb : limbs) {
        if (!limb.active) continue;
        if (const SceneObject* node = Node(limb.node, limb.nodeField)) {
            a->SetIKPositionWeight(limb.goal, ikStrength);
            a->SetIKPosition(limb.goal, node->transform().position());
            a->SetIKRotationWeight(limb.goal, ikStrength);
            a->SetIKRotation(limb.goal, node->transform().rotation());
        }
        // Looked up apart from the goal, so a limb without a hint still reaches its target.
        if (const SceneObject* hint = Node(limb.hint, limb.hintField)) {
            a->SetIKHintPositionWeight(limb.hintKind, ikStrength);
            a->SetIKHintPosition(limb.hintKind, hint->transform().position());
        }
    }
}
