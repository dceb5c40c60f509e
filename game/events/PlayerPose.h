#pragma once
#include <string>
#include <unordered_set>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class Animator;

// A character's pose rig: a hips target, a look-at target and a goal with an elbow or knee hint
// for each hand and foot, fed into the character's IK pass with one common strength that fades
// in when a posing event starts and out when it ends. It sits on the object of its animator,
// whose IK pass calls it.
class PlayerPose : public Component {
  public:
    Ref<Animator> animator;
    Ref<SceneObject> armature;
    bool ikActive = false;
    bool headActive = true;
    bool rootAsParent = true;
    bool rootActive = true;
    bool leftArmActive = true;
    bool leftLegActive = true;
    bool rightArmActive = true;
    bool rightLegActive = true;
    Ref<SceneObject> headNode;
    Ref<SceneObject> rootNode;
    Ref<SceneObject> leftArmNode;
    Ref<SceneObject> leftLegNode;
    Ref<SceneObject> rightArmNode;
    Ref<SceneObject> rightLegNode;
    Ref<SceneObject> leftArmHint;
    Ref<SceneObject> leftLegHint;
    Ref<SceneObject> rightArmHint;
    Ref<SceneObject> rightLegHint;
    float ikStrength = 0;

    // Switches the rig on and fades it in over 0.2 s.
    void startIK();
    // Fades the rig out over 0.2 s, then switches it off.
    void exitIK();

    void OnAnimatorIK(int layerIndex) override;

  private:
    // A rig node that is asked for and missing is reported once, not every pass.
    const SceneObject* Node(const Ref<SceneObject>& node, const char* field);
    std::unordered_set<std::string> warned_;
};
