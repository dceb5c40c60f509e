#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/HumanoidRig.h"
#include "platform/core/Math.h"

class Animator;
class AnimatorController;

// The characters' procedural clips, by state name. A clip turns a figure's bones away from their
// rest pose by normalised time; its motion blends that pose over the bones by weight, so the
// animator's cross-fades carry one move into the next. Figures without a HumanoidRig keep
// whatever motion their state had before (or stand still).
class ClipLibrary {
  public:
    using Motion = std::function<void(Animator&, float normalizedTime, float weight)>;

    // A figure's pose at one moment: each bone's turn from its rest (degrees about the parent's
    // X, Y and Z, as Quaternion::Euler) and the hips' shift from their rest position.
    struct Pose {
        std::array<Vector3, kHumanBoneCount> turn{};
        Vector3 hips{};
        Vector3& operator[](HumanBone b) { return turn[static_cast<size_t>(b)]; }
        const Vector3& operator[](HumanBone b) const { return turn[static_cast<size_t>(b)]; }
    };
    // The rig is passed so a clip can measure the figure (the runs' stride from the legs).
    using Clip = std::function<Pose(const HumanoidRig&, float normalizedTime)>;

    // The clip for a state of a controller: one made for that controller first, then the clip
    // of that state name. Empty when there is none.
    static Clip Find(std::string_view controller, std::string_view state);
    // Sets every state's motion to its clip (a motion the state already had stays as what the
    // figure does without a rig) and returns the states no clip was found for, logging them.
    static std::vector<std::string> Attach(AnimatorController& controller);
    // The motion playing a clip on the rig of the animator's object (or of one of its children).
    static Motion MotionOf(Clip clip, Motion withoutRig = {});

    // Blends the pose over the rig's bones: weight 0 leaves them, 1 sets the pose.
    static void Apply(const HumanoidRig& rig, const Pose& pose, float weight);
    static HumanoidRig* RigOf(Animator& animator);

    // How fast the player runs and the walkers come at him at full pace, units per second: the
    // feet travel back at this speed while they are down, so they do not slide over the floor.
    static constexpr float kRunSpeed = 6.f;
    static constexpr float kWalkSpeed = 4.2f;
};
