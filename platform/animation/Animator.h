#pragma once
#include <array>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/HumanoidIK.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };
enum class AvatarIKHint { LeftKnee, RightKnee, LeftElbow, RightElbow };
enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;  // passes so far: 2.25 = a quarter into the third loop
    float length = 0;
    float speed = 1;
    bool loop = false;
    bool IsName(const std::string& n) const { return name == n; }
};

struct AnimatorTriggerRecord {
    std::string name;
    long frame = 0;
    float time = 0;  // scaled game time
};

// Plays an AnimatorController on its object. Each frame, in the engine's animation phase (after
// Update and the scheduled calls, before LateUpdate), the animator advances its state, sends the
// animation events it crossed, takes at most one transition, samples the state's clip, and then,
// when ikPass is set, calls OnAnimatorIK(0) on its object's components.
//
// Events fire once per pass of the state; those at time 0 fire when the state is entered. A
// trigger stays set until a transition that uses it fires or it is reset. Hiding the object
// returns it to the default state when shown again (parameters keep their values) unless
// keepAnimatorStateOnDisable.
class Animator : public Component {
  public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller) {
        SetController(std::move(controller));
    }

    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool ikPass = false;
    bool keepAnimatorStateOnDisable = false;
    // Where the hips sit, relative to the object, before clips or IK move them.
    Vector3 bodyOffset{};

    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const {
        return controller_;
    }
    void SetController(std::shared_ptr<const AnimatorController> controller);

    // --- parameters ---
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetTrigger(const std::string& name) const;  // set and not yet consumed
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    // Id-based forms, as looked up once by StringToHash.
    static int StringToHash(const std::string& name);
    void SetTrigger(int id);
    void ResetTrigger(int id);
    void SetBool(int id, bool value);
    void SetInteger(int id, int value);
    void SetFloat(int id, float value);

    // --- state of the base layer ---
    // Jumps to a state now; its time-0 events fire at the next animation update.
    void Play(const std::string& stateName, float normalizedTime = 0);
    void CrossFade(const std::string& stateName, float durationSeconds);
    const std::string& GetCurrentStateName() const { return stateName_; }
    bool IsInState(const std::string& stateName) const { return state_ && stateName_ == stateName; }
    float normalizedTime() const { return time_; }
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    // During a cross-fade: the state faded from and how far the fade has gone (0..1).
    const std::string& previousStateName() const { return prevName_; }
    float transitionProgress() const;

    // Advances by dt seconds of the animator's clock; the engine's animation phase calls it.
    void StepAnimation(float dt);

    // --- IK, set from OnAnimatorIK; goals last one pass (weights return to 0 before the next) ---
    void SetIKPosition(AvatarIKGoal goal, Vector3 position);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotation(AvatarIKGoal goal, Quaternion rotation);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    void SetIKHintPosition(AvatarIKHint hint, Vector3 position);
    void SetIKHintPositionWeight(AvatarIKHint hint, float weight);
    void SetLookAtPosition(Vector3 position);
    void SetLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1,
                         float eyesWeight = 0, float clampWeight = 0.5f);
    Vector3 GetIKPosition(AvatarIKGoal goal) const { return goals_[Index(goal)].position; }
    float GetIKPositionWeight(AvatarIKGoal goal) const {
        return goals_[Index(goal)].positionWeight;
    }
    Quaternion GetIKRotation(AvatarIKGoal goal) const { return goals_[Index(goal)].rotation; }
    float GetIKRotationWeight(AvatarIKGoal goal) const {
        return goals_[Index(goal)].rotationWeight;
    }
    Vector3 GetIKHintPosition(AvatarIKHint hint) const { return hints_[Index(hint)].position; }
    float GetIKHintPositionWeight(AvatarIKHint hint) const { return hints_[Index(hint)].weight; }
    Vector3 GetLookAtPosition() const { return lookAt_.position; }
    struct LookAtWeights {
        float weight = 0, body = 0, head = 1, eyes = 0, clamp = 0.5f;
    };
    LookAtWeights GetLookAtWeight() const { return lookAt_.weights; }
    // The hips' world pose: as the animation left it, until the IK pass moves it. With a
    // HumanoidRig on the object or a child, it is the hips bone's pose after the clips, and the
    // IK pass moves the hips to what OnAnimatorIK set, then turns the head and bends the limbs.
    Vector3 bodyPosition() const { return bodyPosition_; }
    // The rig the clips move: a HumanoidRig on this object, else the first shown one below it;
    // null without one. Kept until the engine's lookups could answer otherwise, as clips ask
    // for it on every sample.
    HumanoidRig* FindRig();
    void SetBodyPosition(Vector3 p) { bodyPosition_ = p; }
    Quaternion bodyRotation() const { return bodyRotation_; }
    void SetBodyRotation(Quaternion q) { bodyRotation_ = q; }

    // --- records for tests and the simulator ---
    const std::deque<AnimatorTriggerRecord>& triggerLog() const { return triggerLog_; }
    int TriggerCount(const std::string& name) const;
    long triggerTotal() const { return triggerTotal_; }
    void ClearTriggerLog() { triggerLog_.clear(); }
    static constexpr size_t kMaxTriggerRecords = 512;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AnimationSystem;
    struct Param {
        AnimatorControllerParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Goal {
        Vector3 position{};
        Quaternion rotation{};
        float positionWeight = 0, rotationWeight = 0;
    };
    struct Hint {
        Vector3 position{};
        float weight = 0;
    };
    template <class E>
    static size_t Index(E e) {
        return static_cast<size_t>(e);
    }

    Param* FindParam(const std::string& name, AnimatorControllerParameterType type, const char* op);
    const Param* PeekParam(const std::string& name) const;
    const std::string* NameOf(int id);
    void Warn(const std::string& key, const std::string& text);
    void EnterDefault();
    void Enter(const AnimatorState* state, float normalizedTime, float fadeSeconds, bool eventsNow);
    // Each transition of the controller with its states and its conditions' parameters found
    // once, so a frame compares pointers rather than hashing names. Bound again when the
    // controller gains states, transitions or conditions.
    struct BoundTransition {
        const AnimatorState* from = nullptr;  // null for any state (or a state not there)
        const AnimatorState* to = nullptr;
        size_t conditionCount = 0;
        size_t firstParam = 0;  // into boundParams_, one for each condition
    };
    void BindTransitions();
    bool BindingCurrent() const;
    // The transitions that may leave the current state, in the order they are tried: every
    // any-state one, then those from the state; none that could never fire.
    const std::vector<size_t>& CandidatesOf(const AnimatorState* state);
    bool ConditionsHold(const AnimatorStateTransition& t, const BoundTransition& b) const;
    bool ExitReached(const AnimatorStateTransition& t, float t0, float t1) const;
    void FireEvents(float t0, float t1, bool includeStart);
    bool TakeTransition(float t0, float t1);
    void SendEvent(const std::string& functionName);
    void LogProblems();
    // The animation phase after every animator has stepped: fresh body pose, clips, IK pass.
    void ResetPassState();
    void SampleMotion();
    void RunIKPass();

    std::shared_ptr<const AnimatorController> controller_;
    std::unordered_map<std::string, Param> params_;  // nodes stay put: bound below by address
    std::vector<BoundTransition> bound_;
    std::vector<Param*> boundParams_;  // null for a parameter missing then
    const AnimatorController* boundController_ = nullptr;
    size_t boundStates_ = 0;
    std::vector<std::pair<const AnimatorState*, std::vector<size_t>>> candidates_;
    const AnimatorState* candidatesState_ = nullptr;
    const std::vector<size_t>* candidatesOfState_ = nullptr;
    std::unordered_map<int, std::string> hashes_;
    std::unordered_set<std::string> warned_;
    const AnimatorState* state_ = nullptr;
    std::string stateName_;
    float time_ = 0;
    bool enterEventsPending_ = false;
    unsigned long entered_ = 0;  // bumped on every state change, so an event can tell
    // cross-fade
    const AnimatorState* prev_ = nullptr;
    std::string prevName_;
    float prevTime_ = 0;
    float fadeDuration_ = 0, fadeElapsed_ = 0;

    std::array<Goal, 4> goals_{};
    std::array<Hint, 4> hints_{};
    struct {
        Vector3 position{};
        LookAtWeights weights{};
    } lookAt_;
    Vector3 bodyPosition_{};
    Quaternion bodyRotation_{};

    std::deque<AnimatorTriggerRecord> triggerLog_;
    long triggerTotal_ = 0;
    bool awake_ = false;
    bool wasDisabled_ = false;
    Ref<HumanoidRig> rig_;
    HumanoidRig* foundRig_ = nullptr;
    unsigned long foundRigVersion_ = 0;  // the engine's lookup version it was found at
    HumanoidIK ik_;
};
