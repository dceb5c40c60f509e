#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class Camera;
class Image;
class PlayerPose;
class PoseData;
class PoseHandle;
class RectTransform;

// The photoshoot: the player drags a handle on the hips and on each hand and foot onto the
// markers of a goal pose; the body follows through the pose rig, each point's depth blended
// between the neutral and the goal pose so that a flat drag moves the limb in three dimensions.
// A limb whose handle comes close enough to its marker snaps into the goal pose. All five in
// place before the countdown runs out wins; the photographer then comes in and takes pictures.
class EventPoser : public Component {
  public:
    // Limb codes of the pose strings.
    enum LimbCode {
        kRootCode = 0,
        kLeftArmCode = 1,
        kRightArmCode = 2,
        kLeftLegCode = 3,
        kRightLegCode = 4
    };

    Ref<Image> playerHeadImage, playerRootImage, playerLeftArmImage, playerLeftLegImage,
        playerRightArmImage, playerRightLegImage;
    Ref<PoseHandle> playerHeadHandle, playerRootHandle, playerLeftArmHandle, playerLeftLegHandle,
        playerRightArmHandle, playerRightLegHandle;
    Ref<SceneObject> targetHeadHandle, targetRootHandle, targetLeftArmHandle, targetLeftLegHandle,
        targetRightArmHandle, targetRightLegHandle;
    Ref<Image> timerFill;
    Ref<Image> tutorialHand;
    Ref<RectTransform> tutorialHandRect;
    Ref<SceneObject> celebrationPopUp, failedPopUp;

    bool posingEvent = false;
    Ref<Camera> cam;
    Vector2 halfScreen{};
    Ref<PoseData> eventData;
    Ref<PlayerPose> playerPose;
    Ref<PlayerPose> rivalPose;

    Ref<SceneObject> defaultPose;
    Ref<SceneObject> defaultPoseHead, defaultPoseRoot, defaultPoseLArm, defaultPoseLLeg,
        defaultPoseRArm, defaultPoseRLeg, defaultPoseLHintElbow, defaultPoseLHintKnee,
        defaultPoseRHintElbow, defaultPoseRHintKnee;
    Ref<SceneObject> gotoPose;
    Ref<SceneObject> gotoPoseHead, gotoPoseRoot, gotoPoseLArm, gotoPoseLLeg, gotoPoseRArm,
        gotoPoseRLeg, gotoPoseLHintElbow, gotoPoseLHintKnee, gotoPoseRHintElbow, gotoPoseRHintKnee;

    float SnapDistance = 30;  // pixels on a screen 2436 high
    int correctPositions = 0;
    float countDown = 0;
    float countDownTime = 14;
    int difficulty = 1;

    Vector2 tutorialStart{}, tutorialEnd{};
    bool tutorial = false;
    float tutorialMovement = 0;
    float tutorialSpeed = 1;
    float screenRatio = 1;

    bool rootSnapped = false, lArmSnapped = false, rArmSnapped = false, lLegSnapped = false,
         rLegSnapped = false;

    // The canvas height the snapping distance is authored for.
    static constexpr float kReferenceHeight = 2436;
    static constexpr const char* kWinsKey = "poseWins";

    void OnEnable() override;
    void Start() override;
    void Update() override;

    // Gives the verdict: the rig lets go, the level manager hears the result, the photographer
    // comes in and the event closes.
    void EndResult(bool win);

    // Splits a comma-separated list of decimal integers. A list that is not well formed reads
    // as empty (with a warning), so it locks nothing.
    static std::vector<int> ConvertStringToList(const std::string& str);

  private:
    struct Mapping {
        float goalDistance = 0;  // dG: the handle's distance to the goal's projection
        float progress = 0;      // 0 at the neutral point, 1 at the goal
    };
    void PreparePose();
    // Moves `node` under the handle, its depth and rotation blended between `from` and `to`.
    Mapping SetIKFromNode(PoseHandle* handle, SceneObject* node, SceneObject* from,
                          SceneObject* to);
    // The same for a hand or foot, whose hint follows the blend too.
    float SetIKFromNode(PoseHandle* handle, SceneObject* node, SceneObject* from, SceneObject* to,
                        SceneObject* hint, SceneObject* fromHint, SceneObject* toHint);
    void Lock(int code);
    void ShowLimbHandles(int code, bool shown);
    // The limb's handle and marker, by limb code; null for codes outside 0 to 4.
    PoseHandle* PlayerHandle(int code) const;
    SceneObject* TargetHandle(int code) const;
    std::vector<int> PoseCodes(const std::vector<std::string>& list, size_t index,
                               const char* field) const;
    void TakeChildren(SceneObject* pose, Ref<SceneObject>* const* fields, const char* what);
    void UpdateTutorialHand();
    void FadeTutorialHand();
    // A limb counts when its handle is in range; newly in range sets its flag and hides it.
    void Count(bool inRange, int code, bool& flag, bool& newlySnapped);
    // Without the material to pose, the event cannot be played; the player is not held at the
    // spot for it.
    void Skip(const std::string& why);
    bool skipPending_ = false;
};
