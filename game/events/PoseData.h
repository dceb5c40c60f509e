#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class Photographer;
class PlayerPose;

// The pose material of one event spot, on the spot's object: the photoshoot's set, neutral and
// goal poses and photographer paths, and the twerk's two poses and the rival's rig.
//
// A pose is an object with ten children in this order: head, root (hips), left arm, left leg,
// right arm, right leg, left elbow hint, left knee hint, right elbow hint, right knee hint. The
// events read them by position, and copy their local positions into a rig's nodes, so a pose's
// children and a rig's nodes are authored in the same parent space.
class PoseData : public Component {
  public:
    Ref<SceneObject> poseObject;
    Ref<PlayerPose> playerPoser;
    Ref<PlayerPose> rivalPoser;
    Ref<SceneObject> defaultPose;
    std::vector<Ref<SceneObject>> poses;
    // Limb codes by goal pose, comma separated: 0 root, 1 left arm, 2 right arm, 3 left leg,
    // 4 right leg.
    std::vector<std::string> poseHandles;
    std::vector<std::string> blockHandles;
    // Index 0 with the hips low, 1 with the hips high.
    std::vector<Ref<SceneObject>> twerkPoses;
    Ref<Photographer> photographer;
    Ref<SceneObject> winFrom, winTarget;
    Ref<SceneObject> loseFrom, loseTarget;

    static constexpr int kPoseChildren = 10;
};
