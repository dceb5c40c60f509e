#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Animator;

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

// Trigger and Bool conditions use If / IfNot; Int uses Equals, NotEqual, Greater, Less; Float
// uses Greater and Less.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Trigger;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

// At `time` (normalised, 0 = start, 1 = end of the state) the animator sends `functionName` to
// every component of its object (SceneObject::SendMessage).
struct AnimationEvent {
    float time = 0;
    std::string functionName;
};

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds at speed 1
    bool loop = false;
    float speed = 1;
    std::vector<AnimationEvent> events;
    // The state's procedural clip, optional: called each animation update with the normalised
    // time within the pass (0..1) and a blend weight. It blends its pose over what is there:
    // value = lerp(current value, clip value, weight). During a cross-fade the previous state is
    // sampled at weight 1 first, then this one at the fade's progress.
    std::function<void(Animator&, float normalizedTime, float weight)> motion;

    AnimatorState& AddEvent(float normalizedTime, std::string functionName) {
        events.push_back({normalizedTime, std::move(functionName)});
        return *this;
    }
};

// A transition fires when every condition holds (and, with an exit time, once the state has
// reached it). Triggers among its conditions are consumed when it fires. `from` empty = any state.
struct AnimatorStateTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    // Normalised. Below 1 on a looping state it is reached once per pass (0.5: mid-way through
    // each loop); otherwise it holds from the moment the state's time passes it.
    float exitTime = 1;
    float duration = 0;  // cross-fade, seconds
    float offset = 0;    // normalised time the target state starts at
    // Any-state transitions do not restart the state they lead to unless this is set.
    bool canTransitionToSelf = false;

    bool isAnyState() const { return from.empty(); }

    AnimatorStateTransition& WhenTrigger(std::string parameter);
    AnimatorStateTransition& WhenBool(std::string parameter, bool value);
    AnimatorStateTransition& WhenInt(std::string parameter, AnimatorConditionMode mode, int value);
    AnimatorStateTransition& WhenFloat(std::string parameter, AnimatorConditionMode mode,
                                       float value);
    AnimatorStateTransition& ExitTime(float normalizedTime);
    AnimatorStateTransition& Duration(float seconds);
    AnimatorStateTransition& Offset(float normalizedTime);
    AnimatorStateTransition& ToSelf(bool allowed = true);
};

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Trigger;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

// An animation controller asset, one per character kind, shared by the animators that use it
// (hold it in a shared_ptr). One base layer. Parameters named by conditions are declared by
// themselves; AddParameter declares others or gives defaults.
class AnimatorController {
  public:
    explicit AnimatorController(std::string controllerName = {})
        : name(std::move(controllerName)) {}
    static std::shared_ptr<AnimatorController> Create(std::string controllerName) {
        return std::make_shared<AnimatorController>(std::move(controllerName));
    }

    std::string name;
    // The state entered when the animator starts; the first added state when empty.
    std::string defaultState;

    // References stay valid as more are added.
    AnimatorState& AddState(std::string stateName, float length, bool loop = false,
                            float speed = 1);
    AnimatorStateTransition& AddTransition(std::string from, std::string to);
    AnimatorStateTransition& AddAnyStateTransition(std::string to);
    AnimatorControllerParameter& AddParameter(std::string parameterName,
                                              AnimatorControllerParameterType type);

    const AnimatorState* FindState(const std::string& stateName) const;
    AnimatorState* FindState(const std::string& stateName);
    const std::string& DefaultStateName() const;
    const std::deque<AnimatorState>& states() const { return states_; }
    const std::deque<AnimatorStateTransition>& transitions() const { return transitions_; }
    // Declared parameters followed by those only named in conditions, each name once.
    std::vector<AnimatorControllerParameter> parameters() const;
    // Problems a designer should hear about: transitions naming missing states, conditions whose
    // parameter is declared with another type.
    std::vector<std::string> Validate() const;

  private:
    std::deque<AnimatorState> states_;
    std::deque<AnimatorStateTransition> transitions_;
    std::deque<AnimatorControllerParameter> declared_;
};
