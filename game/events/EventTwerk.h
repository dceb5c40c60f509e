#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class Camera;
class EventTween;
class Image;
class PlayerPose;
class PoseData;
class RectTransform;
class ScreenButton;

// The twerk race: the player holds the screen and drags up and down to move her hips between
// the spot's two twerk poses, and every change of that blend fills her bar; the rival twerks by
// herself at a steady pace. Whoever fills her bar first decides, with a little slack for the
// player. Shown by the level manager at the event spot; reports its verdict once.
class EventTwerk : public Component {
  public:
    Ref<Image> playerRootImage;
    Ref<RectTransform> playerRootHandle;
    Ref<ScreenButton> screenButton;
    Ref<RectTransform> playerProgressRect;
    Ref<Image> playerProgressFill;
    Ref<RectTransform> rivalProgressRect;
    Ref<Image> rivalProgressFill;
    // The hint hand; only its alpha is driven.
    Ref<Image> tutorialHand;
    Ref<SceneObject> celebrationPopUp;
    Ref<SceneObject> failedPopUp;
    // Each bar's offset from the screen projection of its character's hips, in pixels.
    Vector3 progressOffset{-120, 100, 0};
    bool twerkingEvent = false;
    Ref<Camera> cam;
    Vector3 halfScreen{};
    Ref<PoseData> eventData;
    Ref<PlayerPose> playerPose;
    Ref<PlayerPose> rivalPose;

    // The low pose and its ten children.
    Ref<SceneObject> twerkPose1;
    Ref<SceneObject> twerkPose1Head, twerkPose1Root, twerkPose1LArm, twerkPose1LLeg, twerkPose1RArm,
        twerkPose1RLeg, twerkPose1LHintElbow, twerkPose1LHintKnee, twerkPose1RHintElbow,
        twerkPose1RHintKnee;
    // The high pose and its ten children.
    Ref<SceneObject> twerkPose2;
    Ref<SceneObject> twerkPose2Head, twerkPose2Root, twerkPose2LArm, twerkPose2LLeg, twerkPose2RArm,
        twerkPose2RLeg, twerkPose2LHintElbow, twerkPose2LHintKnee, twerkPose2RHintElbow,
        twerkPose2RHintKnee;

    float countDown = 0;
    // The player's progress; her bar is full at 1.
    float pProgress = 0;
    // The player's blend at the previous frame.
    float pStrengthCache = 0.5f;
    float rProgress = 0;
    float rStrength = 0;
    // Multiplier of the player's progress: 2 until her first twerk win.
    int difficulty = 1;
    // The hint hand has not been dismissed yet.
    bool tutorial = false;
    // The hint hand's running fade-in, or none.
    std::shared_ptr<EventTween> tutTween;
    float vibrateCount = 0;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    // The verdict, once: both rigs fade out, the win is counted, the level manager hears it and
    // the panel goes.
    void EndResult(bool win);

    // Per frame and not scaled by the frame time: at 60 frames a second her bar fills in
    // about 12 s.
    static constexpr float kRivalPacePerFrame = 0.0014f;
    // Full sweeps the rival makes while her bar fills.
    static constexpr float kRivalSweeps = 28;
    // The player wins when the rival fills her bar while she stands at this much or more.
    static constexpr float kWinTolerance = 0.98f;

  private:
    void PreparePose();
    // Moves the hips by the finger's drag within the two poses' heights; returns the blend, 0 at
    // the low pose and 1 at the high one.
    float SetRootIK(Vector3 offset, SceneObject& node, SceneObject& low, SceneObject& high);
    void SetIKStrenght(float strength, SceneObject* node, SceneObject* low, SceneObject* high);
    void SetIKStrenght(float strength, SceneObject* node, SceneObject* low, SceneObject* high,
                       SceneObject* hint, SceneObject* lowHint, SceneObject* highHint);
    // Head, then each limb with its hint, blended between the poses.
    void BlendBody(PlayerPose& rig, float strength);
    void FollowHips(RectTransform* bar, PlayerPose* rig);
    void SetHandAlpha(float alpha);
    // The pose material is missing or unusable: no race can run, so the event steps aside.
    void StepAside(const std::string& why);

    bool raceReady_ = false;
};
