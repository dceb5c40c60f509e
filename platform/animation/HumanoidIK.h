#pragma once
#include <array>

#include "platform/animation/HumanoidRig.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class Animator;
class Transform;

// Bends a humanoid rig to the targets an animator's IK pass set, after the clips posed it: the
// hips to the body pose, the head (and a little of the neck and chest) towards the look-at
// target, and each arm and leg to its goal by an analytic two-bone solve in the plane the elbow or
// knee hint chooses. Weights blend between the clips' pose and the solved one, so weight 0 leaves
// the clip alone. Bones the rig lacks are skipped. What a pass bends lasts that pass: the next
// pass first puts back the bones as the clips had left them, so a clip that leaves a bone alone
// never inherits the last frame's solve.
class HumanoidIK {
  public:
    struct LimbGoal {
        Vector3 position{};
        Quaternion rotation{};
        float positionWeight = 0, rotationWeight = 0;
        Vector3 hint{};
        float hintWeight = 0;
    };

    // The whole pass. clipBodyPosition/Rotation are the hips' world pose as the clips left it:
    // the hips move only when the animator's body pose differs from it.
    void Apply(const Animator& animator, HumanoidRig& rig, Vector3 clipBodyPosition,
               Quaternion clipBodyRotation);
    // Puts the bones the last pass bent back to the pose the clips had given them.
    void Undo();

    // Turns upper and lower so the end bone's origin reaches the goal (or points straight at it
    // when out of reach), then turns the end bone to the goal's rotation by its weight.
    // upperLength runs from upper to lower, lowerLength from lower to end.
    static void SolveLimb(Transform& upper, Transform& lower, Transform& end, float upperLength,
                          float lowerLength, const LimbGoal& goal);

    // The shortest rotation taking direction from onto direction to.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

  private:
    Ref<HumanoidRig> bent_;  // the rig the last pass changed, if any
    std::array<Vector3, kHumanBoneCount> position_{};
    std::array<Quaternion, kHumanBoneCount> rotation_{};
};
