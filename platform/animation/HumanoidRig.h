#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// The bones of a humanoid figure, by role. A figure's rig sits on the object of its Animator:
// the states' clips pose the bones (local rotations, offsets from the rest pose recorded when the
// rig wakes), and the animator's IK pass then moves the hips to the body target, turns the head
// towards the look-at target and bends each arm and leg to its goal with its elbow or knee hint.
// Meshes hang from the bones, so the figure moves as its bones do.
enum class HumanBone : int {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    Count
};
constexpr std::size_t kHumanBoneCount = static_cast<std::size_t>(HumanBone::Count);

class HumanoidRig : public Component {
  public:
    std::array<Ref<SceneObject>, kHumanBoneCount> bones{};

    // The bone's transform; null when the role has no bone.
    Transform* Bone(HumanBone role) const {
        SceneObject* o = bones[static_cast<std::size_t>(role)].get();
        return o ? &o->transform() : nullptr;
    }
    // The bone's local rotation and position when the rig woke: clips pose relative to them.
    Quaternion RestRotation(HumanBone role) const {
        return restRotation_[static_cast<std::size_t>(role)];
    }
    Vector3 RestPosition(HumanBone role) const {
        return restPosition_[static_cast<std::size_t>(role)];
    }
    // Records the rest pose from the bones as they stand now.
    void RecordRest() {
        for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
            if (SceneObject* o = bones[i].get()) {
                restRotation_[i] = o->transform().localRotation();
                restPosition_[i] = o->transform().localPosition();
            }
            turned_[i].valid = false;
        }
    }
    // The bone's rest rotation turned by Euler degrees (Quaternion::Euler(turn) * rest). Most
    // bones hold the same turn from one sample to the next (or none at all), so the last result
    // of each bone is kept and handed back while the turn is the same to the bit: the answer is
    // exactly the one computed afresh.
    Quaternion TurnedRest(HumanBone role, Vector3 turn) const {
        Turned& c = turned_[static_cast<std::size_t>(role)];
        // (memcpy, not std::bit_cast: the page's C++ library has no bit_cast yet.)
        std::array<std::uint32_t, 3> bits{};
        const float parts[3] = {turn.x, turn.y, turn.z};
        std::memcpy(bits.data(), parts, sizeof parts);
        if (!c.valid || c.bits != bits) {
            c.rotation = Quaternion::Euler(turn) * RestRotation(role);
            c.bits = bits;
            c.valid = true;
        }
        return c.rotation;
    }
    void Awake() override { RecordRest(); }

  private:
    std::array<Quaternion, kHumanBoneCount> restRotation_{};
    std::array<Vector3, kHumanBoneCount> restPosition_{};
    struct Turned {
        std::array<std::uint32_t, 3> bits{};
        Quaternion rotation;
        bool valid = false;
    };
    mutable std::array<Turned, kHumanBoneCount> turned_{};
};
