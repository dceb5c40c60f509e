/*
 * Runs a state machine over normalised time and turns its result into poses. StepAnimation
 * advances time_, FireEvents calls the receivers for the span just crossed, and TakeTransition may
 * hand over to another state through Enter. ResetPassState, SampleMotion and RunIKPass must follow
 * in that order: clips need the last solve undone, and the solver works on what the clips left.
 * Receivers, clips and IK callbacks are game code that may destroy the animator or change its
 * state, so a Ref to itself and the counter entered_ tell whether work may go on.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <vector>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/HumanoidRig.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace {
// NaN is tested first because the comparisons inside clamp all fail on it and would hand it back
// unchanged. So 1.7 gives 1, -0.2 gives 0 and NaN gives 0.
float Weight01(float w) {
    return std::isnan(w) ? 0.f : std::clamp(w, 0.f, 1.f);
}

// Normalised time within the current pass, as a clip samples it.
float PassTime(const AnimatorState& s, float t) {
    // A state that does not loop stays at its end: time 1.6 samples at 1. A looping one keeps the
    // fraction, so 2.25 samples at 0.25 and exactly 2 samples at 0, the start of the next pass.
    if (!s.loop) return std::clamp(t, 0.f, 1.f);
    float f = t - std::floor(t);
    return f;
}

// Shared by all animators, so an id hashed anywhere can be turned back into its name. Being a
// function-local static, the map exists on first use, even if an id is computed while other
// statics are still being initialised.
std::unordered_map<int, std::string>& GlobalHashes() {
    static std::unordered_map<int, std::string> names;  // a cache of pure function results
    return names;
}

// Ends an exception from game code here and logs it, so that a throwing receiver or clip does not
// break off the animation phase for the animators after it.
template <class F>
void Guarded(const Animator& a, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + what + " of '" + a.gameObject().name +
                   "': " + e.what());
    } catch (...) {
        Log::Error(std::string("Exception in ") + what + " of '" + a.gameObject().name + "'");
    }
}

// Passes of a looping state walked in one step; more would only repeat the same events.
constexpr long kMaxPassesPerStep = 100;
}  // namespace

// ---------------------------------------------------------------- set-up

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // This may release the old controller, and state_ and prev_ point at its states. Nothing below
    // may read through them until prev_ is cleared and EnterDefault has replaced state_.
    controller_ = std::move(controller);
    params_.clear();
    // Clearing this forces a new binding even when the same controller is set again, where
    // comparing the controller's address would find no change although the addresses of the
    // parameters are gone.
    boundController_ = nullptr;  // the parameters bound are gone
    bound_.clear();
    boundParams_.clear();
    hashes_.clear();
    prev_ = nullptr;
    if (controller_)
        for (auto& p : controller_->parameters()) {
            params_[p.name] = Param{p.type, p.defaultFloat, p.defaultInt, p.defaultBool};
            hashes_[StringToHash(p.name)] = p.name;
        }
    // Also bumps entered_, so an event loop that is running while a receiver swaps the controller
    // stops instead of going on with the old state's events.
    EnterDefault();
    // The constructor can set a controller before the animator belongs to an object, and the
    // report needs the object's name. Until Awake the report is therefore left to Awake itself.
    if (awake_) LogProblems();
}

// Validation runs in full each time, but Warn lets a given problem through once for this animator,
// so setting the same controller again adds no lines to the log.
void Animator::LogProblems() {
    if (!controller_) return;
    for (auto& problem : controller_->Validate())
        Warn("controller:" + problem, "Animation controller '" + controller_->name + "' on '" +
                                          gameObject().name + "': " + problem);
}

void Animator::Awake() {
    awake_ = true;
    AnimationSystem::For(engine()).Add(this);
    LogProblems();
}

// wasDisabled_ is never cleared, so the first enabling is the one that keeps the state as it was
// set up; after a disable, enabling restarts from the default state unless the object asked to
// keep it.
void Animator::OnEnable() {
    // A first showing keeps what the builder set up (a Play before the object was shown).
    if (wasDisabled_ && !keepAnimatorStateOnDisable) EnterDefault();
}

void Animator::OnDisable() {
    wasDisabled_ = true;
}

// The key, not the text, decides what counts as a repeat. Prefixes such as "param:" and "event:"
// keep equal names from different kinds of trouble apart, and the set outlives a change of
// controller.
void Animator::Warn(const std::string& key, const std::string& text) {
    if (warned_.insert(key).second) Log::Warning(text);
}

// ---------------------------------------------------------------- parameters

int Animator::StringToHash(const std::string& name) {
    // FNV-1a: stable across runs, so ids can be stored in scene data.
    uint32_t h = 2166136261u;
    // Bytes are read as unsigned so that characters above 127 give the same id whether or not the
    // platform's char is signed. The multiplication is meant to wrap at 32 bits: "a" ends as
    // 0xE40C292C, which is -468965076 as an int.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    int id = static_cast<int>(h);
    // Remembers the name for NameOf, which cannot undo the hash. Should two names share an id, the
    // first one stays in this map.
    GlobalHashes().emplace(id, name);
    return id;
}

// The animator's own names are asked first, so if two names collide, the one its controller uses
// wins over one hashed elsewhere. Null means that the id was never hashed in this run, and the
// id-based setters then do nothing.
const std::string* Animator::NameOf(int id) {
    if (auto it = hashes_.find(id); it != hashes_.end()) return &it->second;
    if (auto it = GlobalHashes().find(id); it != GlobalHashes().end()) return &it->second;
    Warn("hash:" + std::to_string(id),
         "Animator on '" + gameObject().name + "': no parameter with id " + std::to_string(id));
    return nullptr;
}

// The lookup behind the setters. A missing parameter is created with the type the caller asked
// for; one that exists with another type is left alone and null is returned, so SetBool on a Float
// changes nothing.
Animator::Param* Animator::FindParam(const std::string& name, AnimatorControllerParameterType type,
                                     const char* op) {
    auto it = params_.find(name);
    if (it == params_.end()) {
        // Kept anyway, so what the game set can still be read back; the warning names the typo.
        Warn("param:" + name, std::string("Animator.") + op + ": parameter '" + name +
                                  "' does not exist in the controller of '" + gameObject().name +
                                  "'");
        // Adding to the map does not move its other nodes, so the addresses in boundParams_ stay
        // good. A condition that was bound while this name was missing keeps its null there, and
        // ConditionsHold looks the name up instead.
        it = params_.emplace(name, Param{type}).first;
        hashes_[StringToHash(name)] = name;
    }
    if (it->second.type != type) {
        Warn("type:" + name, std::string("Animator.") + op + ": parameter '" + name + "' of '" +
                                 gameObject().name + "' has another type");
        return nullptr;
    }
    return &it->second;
}

// The lookup behind the getters: unlike FindParam it neither warns nor adds, so reading an unknown
// name leaves no trace and the getter returns false or 0.
const Animator::Param* Animator::PeekParam(const std::string& name) const {
    auto it = params_.find(name);
    return it == params_.end() ? nullptr : &it->second;
}

void Animator::SetTrigger(const std::string& name) {
    // Recorded before the name is checked, so a trigger the controller does not know is logged
    // too. The log drops its oldest entry beyond kMaxTriggerRecords, while triggerTotal_ keeps
    // counting and is not reset with the log.
    triggerLog_.push_back({name, Time::frameCount(), Time::time()});
    if (triggerLog_.size() > kMaxTriggerRecords) triggerLog_.pop_front();
    ++triggerTotal_;
    if (Param* p = FindParam(name, AnimatorControllerParameterType::Trigger, "SetTrigger"))
        p->b = true;
}

void Animator::ResetTrigger(const std::string& name) {
    if (Param* p = FindParam(name, AnimatorControllerParameterType::Trigger, "ResetTrigger"))
        p->b = false;
}

bool Animator::GetTrigger(const std::string& name) const {
    const Param* p = PeekParam(name);
    return p && p->type == AnimatorControllerParameterType::Trigger && p->b;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (Param* p = FindParam(name, AnimatorControllerParameterType::Bool, "SetBool")) p->b = value;
}

bool Animator::GetBool(const std::string& name) const {
    const Param* p = PeekParam(name);
    return p && p->type == AnimatorControllerParameterType::Bool && p->b;
}

void Animator::SetInteger(const std::string& name, int value) {
    if (Param* p = FindParam(name, AnimatorControllerParameterType::Int, "SetInteger"))
        p->i = value;
}

int Animator::GetInteger(const std::string& name) const {
    const Param* p = PeekParam(name);
    return p && p->type == AnimatorControllerParameterType::Int ? p->i : 0;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (Param* p = FindParam(name, AnimatorControllerParameterType::Float, "SetFloat"))
        p->f = value;
}

float Animator::GetFloat(const std::string& name) const {
    const Param* p = PeekParam(name);
    return p && p->type == AnimatorControllerParameterType::Float ? p->f : 0.f;
}

// The id-based forms pass on a copy of the name, because the pointer from NameOf leads into maps
// that FindParam may write to when the parameter is missing.
void Animator::SetTrigger(int id) {
    if (auto* n = NameOf(id)) SetTrigger(std::string(*n));
}
void Animator::ResetTrigger(int id) {
    if (auto* n = NameOf(id)) ResetTrigger(std::string(*n));
}
void Animator::SetBool(int id, bool value) {
    if (auto* n = NameOf(id)) SetBool(std::string(*n), value);
}
void Animator::SetInteger(int id, int value) {
    if (auto* n = NameOf(id)) SetInteger(std::string(*n), value);
}
void Animator::SetFloat(int id, float value) {
    if (auto* n = NameOf(id)) SetFloat(std::string(*n), value);
}

// Counts only what the log still holds, so the answer can fall as old records are dropped or the
// log is cleared; triggerTotal_ is the figure that does not fall.
int Animator::TriggerCount(const std::string& name) const {
    return static_cast<int>(
        std::count_if(triggerLog_.begin(), triggerLog_.end(),
                      [&name](const AnimatorTriggerRecord& r) { return r.name == name; }));
}

// ---------------------------------------------------------------- states

void Animator::EnterDefault() {
    // Without a controller, or when its default state is not found, the animator ends up with no
    // state: StepAnimation and SampleMotion then return at once, and the parameters keep their
    // values.
    const AnimatorState* s =
        controller_ ? controller_->FindState(controller_->DefaultStateName()) : nullptr;
    prev_ = nullptr;
    if (!s) {
        state_ = nullptr;
        stateName_.clear();
        time_ = 0;
        enterEventsPending_ = false;
        ++entered_;
        return;
    }
    Enter(s, 0, 0, false);
}

// The one place where a state is entered. With eventsNow the events at the entry time fire before
// this returns, and the receiver may destroy the animator, so a caller must not touch members
// afterwards. Without it they wait for the next StepAnimation.
void Animator::Enter(const AnimatorState* state, float normalizedTime, float fadeSeconds,
                     bool eventsNow) {
    // The outgoing state must be saved before state_ is overwritten. Only one is kept: a fade
    // begun during another starts from the state being faded in, and the older one drops out at
    // once.
    if (fadeSeconds > 0 && state_) {
        prev_ = state_;
        prevName_ = stateName_;
        prevTime_ = time_;
        fadeDuration_ = fadeSeconds;
        fadeElapsed_ = 0;
    } else {
        prev_ = nullptr;
        prevName_.clear();
    }
    state_ = state;
    stateName_ = state->name;
    time_ = normalizedTime;
    ++entered_;
    enterEventsPending_ = !eventsNow;
    // Start and end are equal and the start is included, so only events exactly at the entry time
    // fire: entering at 0 fires those at 0, entering at 0.5 skips them.
    if (eventsNow) FireEvents(time_, time_, true);
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
    const AnimatorState* s = controller_ ? controller_->FindState(stateName) : nullptr;
    if (!s) {
        Log::Warning("Animator.Play: state '" + stateName + "' could not be found on '" +
                     gameObject().name + "'");
        return;
    }
    // Negative start times become 0, while values above 1 are kept and mean that passes are
    // already done: 1.5 starts a looping state halfway through its second pass.
    Enter(s, std::max(0.f, normalizedTime), 0, false);
}

void Animator::CrossFade(const std::string& stateName, float durationSeconds) {
    const AnimatorState* s = controller_ ? controller_->FindState(stateName) : nullptr;
    if (!s) {
        Log::Warning("Animator.CrossFade: state '" + stateName + "' could not be found on '" +
                     gameObject().name + "'");
        return;
    }
    Enter(s, 0, durationSeconds, false);
}

// There is one layer, so the layer number is ignored. Without a state the defaults come back with
// an empty name. The speed is the state's own, without the animator's factor.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    if (!state_) return info;
    info.name = stateName_;
    info.normalizedTime = time_;
    info.length = state_->length;
    info.speed = state_->speed;
    info.loop = state_->loop;
    return info;
}

bool Animator::IsInTransition(int) const {
    return prev_ != nullptr;
}

// Returns 1 when nothing is fading, so the current state counts as fully in. With 0.1 s gone of a
// 0.4 s fade it gives 0.25.
float Animator::transitionProgress() const {
    if (!prev_ || fadeDuration_ <= 0) return 1;
    return std::min(1.f, fadeElapsed_ / fadeDuration_);
}

// ---------------------------------------------------------------- stepping

void Animator::SendEvent(const std::string& functionName) {
    bool received = false;
    Guarded(*this, ("animation event '" + functionName + "'").c_str(),
            [&] { received = gameObject().SendMessage(functionName); });
    if (!received)
        Warn("event:" + functionName, "Animation event '" + functionName + "' on '" +
                                          gameObject().name + "' has no receiver");
}

// Fires the events in (t0, t1], or [t0, t1] with includeStart. Leaving the start out keeps an
// event on the border of two steps from firing in both. A looping state has its events at k + time
// for pass k: going from 0.9 to 1.2, an event at 0.1 fires as 1.1, while its 0.1 of pass 0 lies
// behind.
void Animator::FireEvents(float t0, float t1, bool includeStart) {
    if (!state_ || state_->events.empty()) return;
    {
        // Most steps cross no event: found so without copying the list.
        long first = 0, last = 0;
        if (state_->loop) {
            first = std::max(0L, static_cast<long>(std::floor(t0)));
            last = std::max(first, static_cast<long>(std::floor(t1)));
            // After a very long step, passes beyond this bound are skipped. The same bound is used
            // for the firing loop below, and the two must agree or the early return could hide
            // events that are due.
            last = std::min(last, first + kMaxPassesPerStep);
        }
        bool crosses = false;
        for (long k = first; k <= last && !crosses; ++k)
            for (auto& ev : state_->events) {
                float a = static_cast<float>(k) + std::clamp(ev.time, 0.f, 1.f);
                if ((includeStart ? a >= t0 : a > t0) && a <= t1) {
                    crosses = true;
                    break;
                }
            }
        if (!crosses) return;
    }
    // A copy, because a receiver may set another controller and so release the state that owns the
    // list while its events are still being sent.
    std::vector<AnimationEvent> events = state_->events;
    // Events are sent in time order within a pass, and a stable sort keeps those at the same time
    // in the order they were listed.
    std::stable_sort(
        events.begin(), events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    long first = 0, last = 0;
    if (state_->loop) {
        first = std::max(0L, static_cast<long>(std::floor(t0)));
        last = std::max(first, static_cast<long>(std::floor(t1)));
        last = std::min(last, first + kMaxPassesPerStep);
    }
    Ref<Animator> self(this);
    const unsigned long mark = entered_;
    for (long k = first; k <= last; ++k)
        for (auto& ev : events) {
            float a = static_cast<float>(k) + std::clamp(ev.time, 0.f, 1.f);
            bool after = includeStart ? a >= t0 : a > t0;
            if (!after || a > t1) continue;
            SendEvent(ev.functionName);
            // The receiver may have destroyed us or jumped to another state: stop here then.
            if (!self || entered_ != mark) return;
        }
}

// bound_ runs parallel to the controller's transitions, and boundParams_ holds their conditions
// end to end. Transitions with 2, 0 and 3 conditions get firstParam 0, 2 and 2. The candidate
// lists hold indices into the same transitions, so they are dropped along with the rest.
void Animator::BindTransitions() {
    bound_.clear();
    boundParams_.clear();
    candidates_.clear();
    candidatesState_ = nullptr;
    candidatesOfState_ = nullptr;
    boundController_ = controller_.get();
    boundStates_ = controller_ ? controller_->states().size() : 0;
    if (!controller_) return;
    for (auto& t : controller_->transitions()) {
        BoundTransition b;
        b.from = t.isAnyState() ? nullptr : controller_->FindState(t.from);
        b.to = controller_->FindState(t.to);
        b.conditionCount = t.conditions.size();
        b.firstParam = boundParams_.size();
        for (auto& c : t.conditions) {
            auto it = params_.find(c.parameter);
            // A missing parameter still takes its place as null; leaving it out would shift the
            // conditions after it onto the wrong parameters.
            boundParams_.push_back(it == params_.end() ? nullptr : &it->second);
        }
        bound_.push_back(b);
    }
}

bool Animator::BindingCurrent() const {
    // A transition's conditions are checked as it is tried (TakeTransition).
    return boundController_ == controller_.get() && controller_ &&
           boundStates_ == controller_->states().size() &&
           bound_.size() == controller_->transitions().size();
}

// Built once for a state and then reused, with the last answer remembered as the shortest path.
// The reference returned is good until another state's list is added or BindTransitions runs.
const std::vector<size_t>& Animator::CandidatesOf(const AnimatorState* state) {
    if (candidatesOfState_ && candidatesState_ == state) return *candidatesOfState_;
    for (auto& [s, list] : candidates_)
        if (s == state) {
            candidatesState_ = state;
            candidatesOfState_ = &list;
            return list;
        }
    std::vector<size_t> list;
    const auto& transitions = controller_->transitions();
    // The first pass collects the any-state transitions, the second those leaving this state. If 0
    // and 2 leave the state and 1 is any-state, the order is 1, 0, 2. The any-state test asks the
    // transition itself, as a null from can also mean that its state was not found.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t k = 0; k < transitions.size(); ++k) {
            const AnimatorStateTransition& t = transitions[k];
            const bool any = t.isAnyState();
            if (pass == 0 ? !any : (any || bound_[k].from != state)) continue;
            list.push_back(k);
        }
    candidates_.emplace_back(state, std::move(list));
    // The list of lists may have moved: every pointer into it is taken again.
    candidatesState_ = state;
    candidatesOfState_ = &candidates_.back().second;
    return *candidatesOfState_;
}

// All conditions must hold, and an empty list does. A parameter that cannot be found fails the
// transition, even under IfNot.
bool Animator::ConditionsHold(const AnimatorStateTransition& t, const BoundTransition& b) const {
    for (size_t k = 0; k < t.conditions.size(); ++k) {
        const AnimatorCondition& c = t.conditions[k];
        const Param* p = boundParams_[b.firstParam + k];
        if (!p) p = PeekParam(c.parameter);  // added since, by a Set of that name
        if (!p) return false;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = p->b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !p->b;
                break;
            case AnimatorConditionMode::Greater:
                ok = p->type == AnimatorControllerParameterType::Int
                         ? static_cast<float>(p->i) > c.threshold
                         : p->f > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = p->type == AnimatorControllerParameterType::Int
                         ? static_cast<float>(p->i) < c.threshold
                         : p->f < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // For an Int parameter the threshold loses its fraction here, so 2.7 is compared
                // as 2. Greater and Less compare as floats instead, where an Int of 2 is above
                // 1.5.
                ok = p->type == AnimatorControllerParameterType::Int
                         ? p->i == static_cast<int>(c.threshold)
                         : p->f == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = p->type == AnimatorControllerParameterType::Int
                         ? p->i != static_cast<int>(c.threshold)
                         : p->f != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// A looping state with an exit time below 1 can leave once in each pass: with e = 0.75 and a step
// from 1.6 to 1.8, k is 1 and 1.75 lies inside. Otherwise the exit time is a threshold that stays
// reached, so a transition whose conditions come true later can still leave.
bool Animator::ExitReached(const AnimatorStateTransition& t, float t0, float t1) const {
    float e = t.exitTime;
    if (state_->loop && e < 1) {
        // Reached when some pass's exit point k + e lies in (t0, t1].
        float k = std::floor(t1 - e);
        return k >= 0 && k + e > t0;
    }
    return t1 >= e;
}

// Needs a controller and a current state, which StepAnimation has checked. It takes the first
// candidate that passes and returns, so later ones wait for another step. A running fade does not
// hold it back.
bool Animator::TakeTransition(float t0, float t1) {
    // Several times a frame for every figure: the names were matched when bound. The state
    // entered is always the one its name finds, so comparing states is comparing names.
    if (!BindingCurrent()) BindTransitions();
    const auto& transitions = controller_->transitions();
    for (size_t k : CandidatesOf(state_)) {
        const AnimatorStateTransition& t = transitions[k];
        const BoundTransition& b = bound_[k];
        if (b.conditionCount != t.conditions.size()) {
            // Conditions were added since the binding: bound and tried again.
            BindTransitions();
            // Must return at once: the binding has just cleared the list this loop is walking.
            return TakeTransition(t0, t1);
        }
        if (!t.hasExitTime && t.conditions.empty()) continue;  // would fire every frame: ignored
        if (t.isAnyState() && b.to == state_ && !t.canTransitionToSelf) continue;
        // The cheap tests first: most transitions fail one.
        if (t.hasExitTime && !ExitReached(t, t0, t1)) continue;
        if (!ConditionsHold(t, b)) continue;
        const AnimatorState* target = b.to;
        // A transition to a state that was not found is passed over before its triggers are
        // cleared, so they stay set for another one.
        if (!target) continue;
        // Triggers are used up before Enter, because Enter sends events: a receiver that sets the
        // same trigger again then keeps it for the next step. Bool parameters stay as they are.
        for (size_t c = 0; c < t.conditions.size(); ++c)
            if (t.conditions[c].type == AnimatorControllerParameterType::Trigger) {
                Param* p = boundParams_[b.firstParam + c];
                if (!p)
                    if (auto it = params_.find(t.conditions[c].parameter); it != params_.end())
                        p = &it->second;
                if (p) p->b = false;
            }
        Enter(target, t.offset, t.duration, true);
        return true;
    }
    return false;
}

// Time moves first, then the events crossed fire, then a transition is tried over the same span. A
// transition therefore sees parameters that the events have just set, and events near the end of a
// state are sent before it is left.
void Animator::StepAnimation(float dt) {
    if (!controller_ || !state_) return;
    Ref<Animator> self(this);
    if (enterEventsPending_) {
        enterEventsPending_ = false;
        FireEvents(time_, time_, true);
        if (!self || !state_) return;
    }
    const unsigned long mark = entered_;
    // Scaled by both the animator's and the state's speed. At speed 1, a step of 0.5 s in a state
    // of length 2 adds 0.25 to the normalised time. A negative product runs time back as far as 0
    // and fires no events.
    float delta = dt * speed * state_->speed;
    float t0 = time_;
    float t1 = t0;
    if (state_->length <= 0)
        t1 = delta > 0 ? std::max(t0, 1.f) : t0;  // a state without length is over at once
    else
        t1 = std::max(0.f, t0 + delta / state_->length);
    time_ = t1;
    if (prev_) {
        // The fade runs on the animator's speed but not the state's, and takes the absolute value
        // so that it also ends when playing backwards.
        fadeElapsed_ += std::abs(dt * speed);
        if (prev_->length > 0) prevTime_ += dt * speed * prev_->speed / prev_->length;
        if (fadeElapsed_ >= fadeDuration_) prev_ = nullptr;
    }
    if (t1 > t0) {
        FireEvents(t0, t1, false);
        // Either the animator is gone or a receiver has changed the state; t0 and t1 belong to the
        // old state and must not be used to choose a transition from the new one.
        if (!self || entered_ != mark) return;
    }
    TakeTransition(t0, t1);
}

// Has to run before the clips of this frame. Only weights return to zero; goal, hint and look-at
// positions keep their last values.
void Animator::ResetPassState() {
    ik_.Undo();  // the clips pose from where they left the bones, not from the last solve
    for (auto& g : goals_) g.positionWeight = g.rotationWeight = 0;
    for (auto& h : hints_) h.weight = 0;
    lookAt_.weights = LookAtWeights{};
    lookAt_.weights.weight = 0;
    bodyPosition_ = transform().TransformPoint(bodyOffset);
    bodyRotation_ = transform().rotation();
}

void Animator::SampleMotion() {
    if (!state_) return;
    Ref<Animator> self(this);
    // The motions are called where they stand, not copied (a copy of each clip every frame for
    // every figure): the controller is held for the call, so a clip that gives this animator
    // another controller leaves the running one whole.
    const std::shared_ptr<const AnimatorController> hold = controller_;
    // During a fade the outgoing state is sampled first at full weight, then the current one over
    // it with the fade's progress as its weight; the other way round, the old state would have the
    // last word.
    if (prev_ && prev_->motion) {
        const auto& motion = prev_->motion;
        float t = PassTime(*prev_, prevTime_);
        Guarded(*this, "animation clip", [&] { motion(*this, t, 1.f); });
        // The first clip may have changed the state or ended the fade, so state_, prev_ and the
        // weight are read afresh below.
        if (!self || !state_) return;
    }
    if (state_->motion) {
        const auto& motion = state_->motion;
        float t = PassTime(*state_, time_);
        float w = prev_ ? transitionProgress() : 1.f;
        Guarded(*this, "animation clip", [&] { motion(*this, t, w); });
    }
}

// An answer of null is remembered as well, so an object without a rig is not searched again until
// the lookup version changes. A rig on the object itself is preferred to one below it.
HumanoidRig* Animator::FindRig() {
    const unsigned long version = engine().lookupVersion();
    if (foundRigVersion_ != version) {
        SceneObject& o = gameObject();
        foundRig_ = o.GetComponent<HumanoidRig>();
        if (!foundRig_) foundRig_ = o.GetComponentInChildren<HumanoidRig>();
        foundRigVersion_ = version;
    }
    return foundRig_;
}

void Animator::RunIKPass() {
    Ref<Animator> self(this);
    SceneObject& obj = gameObject();
    // The rig the pass bends, found once; the body pose starts where the clips left the hips.
    if (!rig_) rig_ = obj.GetComponentInChildren<HumanoidRig>();
    Transform* hips = rig_ ? rig_->Bone(HumanBone::Hips) : nullptr;
    if (hips) {
        bodyPosition_ = hips->position();
        bodyRotation_ = hips->rotation();
    }
    // Kept before the callbacks can call SetBodyPosition or SetBodyRotation, so that Apply
    // receives the pose the clips left as well as the animator with the pose now wanted.
    const Vector3 clipBodyPosition = bodyPosition_;
    const Quaternion clipBodyRotation = bodyRotation_;
    // Walked by index with the size read anew each time, because a callback may add or remove
    // components and an iterator would not survive that.
    for (size_t i = 0; i < obj.components().size(); ++i) {
        Component* c = obj.components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        try {
            c->OnAnimatorIK(0);
        } catch (const std::exception& e) {
            Log::Error("Exception in OnAnimatorIK of '" + obj.name + "': " + e.what());
        } catch (...) {
            Log::Error("Exception in OnAnimatorIK of '" + obj.name + "'");
        }
        // A callback may have destroyed the animator; neither its members nor the solver may be
        // touched then.
        if (!self) return;
    }
    // The rig is read again from its reference, since a callback may have destroyed or disabled
    // it.
    if (HumanoidRig* rig = rig_.get(); rig && rig->isActiveAndEnabled())
        ik_.Apply(*this, *rig, clipBodyPosition, clipBodyRotation);
}

// ---------------------------------------------------------------- IK

void Animator::SetIKPosition(AvatarIKGoal goal, Vector3 position) {
    // The enum's value is the index into the four goals. A position has no effect on its own
    // weight, which ResetPassState sets to 0 before each pass, so callbacks must set the weight
    // anew each time.
    goals_[Index(goal)].position = position;
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    goals_[Index(goal)].positionWeight = Weight01(weight);
}
void Animator::SetIKRotation(AvatarIKGoal goal, Quaternion rotation) {
    goals_[Index(goal)].rotation = rotation;
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    goals_[Index(goal)].rotationWeight = Weight01(weight);
}
void Animator::SetIKHintPosition(AvatarIKHint hint, Vector3 position) {
    hints_[Index(hint)].position = position;
}
void Animator::SetIKHintPositionWeight(AvatarIKHint hint, float weight) {
    hints_[Index(hint)].weight = Weight01(weight);
}
void Animator::SetLookAtPosition(Vector3 position) {
    lookAt_.position = position;
}
void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight,
                               float clampWeight) {
    // Each share is limited on its own; they are not scaled to add up to 1.
    lookAt_.weights = {Weight01(weight), Weight01(bodyWeight), Weight01(headWeight),
                       Weight01(eyesWeight), Weight01(clampWeight)};
}
