/*
 * Builds and queries the graph of states, transitions and parameters that an Animator plays. The
 * Add methods return the stored element, and a transition's setters return the transition, so a
 * graph can be written as chained calls. States and parameters are linked by name and not checked
 * while building, so a transition may be added before its states. Validate lists the broken links,
 * and parameters adds those that conditions use without a declaration.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>

namespace {
const char* TypeName(AnimatorControllerParameterType t) {
    switch (t) {
        case AnimatorControllerParameterType::Float:
            return "float";
        case AnimatorControllerParameterType::Int:
            return "int";
        case AnimatorControllerParameterType::Bool:
            return "bool";
        case AnimatorControllerParameterType::Trigger:
            return "trigger";
    }
    return "?";
}
}  // namespace

AnimatorStateTransition& AnimatorStateTransition::WhenTrigger(std::string parameter) {
    conditions.push_back({AnimatorControllerParameterType::Trigger, AnimatorConditionMode::If,
                          std::move(parameter), 0});
    return *this;
}

AnimatorStateTransition& AnimatorStateTransition::WhenBool(std::string parameter, bool value) {
    // No threshold is needed: false picks IfNot, which holds while the stored flag is false.
    conditions.push_back({AnimatorControllerParameterType::Bool,
                          value ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot,
                          std::move(parameter), 0});
    return *this;
}

AnimatorStateTransition& AnimatorStateTransition::WhenInt(std::string parameter,
                                                          AnimatorConditionMode mode, int value) {
    // Kept as a float like the other thresholds; whole numbers up to 16777216 in size stay exact.
    conditions.push_back({AnimatorControllerParameterType::Int, mode, std::move(parameter),
                          static_cast<float>(value)});
    return *this;
}

AnimatorStateTransition& AnimatorStateTransition::WhenFloat(std::string parameter,
                                                            AnimatorConditionMode mode,
                                                            float value) {
    conditions.push_back(
        {AnimatorControllerParameterType::Float, mode, std::move(parameter), value});
    return *this;
}

// Counted in passes, not seconds: 0.75 is three quarters through. It also lets a transition
// without conditions fire, which the animator otherwise ignores.
AnimatorStateTransition& AnimatorStateTransition::ExitTime(float normalizedTime) {
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}

AnimatorStateTransition& AnimatorStateTransition::Duration(float seconds) {
    duration = seconds < 0 ? 0 : seconds;
    return *this;
}

AnimatorStateTransition& AnimatorStateTransition::Offset(float normalizedTime) {
    // Where in its pass the target starts: 0.5 enters it halfway.
    offset = std::clamp(normalizedTime, 0.f, 1.f);
    return *this;
}

// When false, an any-state transition whose conditions go on holding doesn't re-enter the state it
// led to.
AnimatorStateTransition& AnimatorStateTransition::ToSelf(bool allowed) {
    canTransitionToSelf = allowed;
    return *this;
}

// Duplicate names are not refused, and FindState returns the earliest. The first state added is
// the default while defaultState is empty.
AnimatorState& AnimatorController::AddState(std::string stateName, float length, bool loop,
                                            float speed) {
    AnimatorState s;
    s.name = std::move(stateName);
    s.length = length;
    s.loop = loop;
    s.speed = speed;
    states_.push_back(std::move(s));
    return states_.back();
}

// Order counts: among transitions from the same state, the animator takes the first that
// qualifies.
AnimatorStateTransition& AnimatorController::AddTransition(std::string from, std::string to) {
    AnimatorStateTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    transitions_.push_back(std::move(t));
    return transitions_.back();
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(std::string to) {
    return AddTransition({}, std::move(to));
}

// A repeated name returns the existing entry with its type updated; its default values stay.
AnimatorControllerParameter& AnimatorController::AddParameter(
    std::string parameterName, AnimatorControllerParameterType type) {
    for (auto& p : declared_)
        if (p.name == parameterName) {
            p.type = type;
            return p;
        }
    AnimatorControllerParameter p;
    p.name = std::move(parameterName);
    p.type = type;
    declared_.push_back(std::move(p));
    return declared_.back();
}

// The pointer refers into states_, so it must not outlive the controller. An Animator's shared_ptr
// to the controller keeps it alive.
const AnimatorState* AnimatorController::FindState(const std::string& stateName) const {
    for (auto& s : states_)
        if (s.name == stateName) return &s;
    return nullptr;
}

AnimatorState* AnimatorController::FindState(const std::string& stateName) {
    return const_cast<AnimatorState*>(
        static_cast<const AnimatorController*>(this)->FindState(stateName));
}

const std::string& AnimatorController::DefaultStateName() const {
    // Static, because the method returns a reference and needs a string that outlives the call.
    static const std::string none;
    if (!defaultState.empty()) return defaultState;
    return states_.empty() ? none : states_.front().name;
}

std::vector<AnimatorControllerParameter> AnimatorController::parameters() const {
    std::vector<AnimatorControllerParameter> out(declared_.begin(), declared_.end());
    // Captures out by reference, so it also sees names added below: an undeclared parameter used
    // in three conditions is added once, with the type of its first use.
    auto known = [&out](const std::string& n) {
        return std::any_of(out.begin(), out.end(),
                           [&n](const AnimatorControllerParameter& p) { return p.name == n; });
    };
    for (auto& t : transitions_)
        for (auto& c : t.conditions)
            if (!known(c.parameter)) {
                AnimatorControllerParameter p;
                p.name = c.parameter;
                p.type = c.type;
                out.push_back(std::move(p));
            }
    return out;
}

// Reports problems as text and changes nothing. A transition to an unknown state stays in the
// list, and the animator skips it.
std::vector<std::string> AnimatorController::Validate() const {
    std::vector<std::string> problems;
    if (!defaultState.empty() && !FindState(defaultState))
        problems.push_back("default state '" + defaultState + "' does not exist");
    for (auto& t : transitions_) {
        std::string label = "transition " +
                            (t.from.empty() ? std::string("Any State") : "'" + t.from + "'") +
                            " -> '" + t.to + "'";
        if (!t.from.empty() && !FindState(t.from))
            problems.push_back(label + ": no state '" + t.from + "'");
        if (!FindState(t.to)) problems.push_back(label + ": no state '" + t.to + "'");
        // Undeclared parameters are not reported, since parameters() takes their type from the
        // condition.
        for (auto& c : t.conditions)
            for (auto& p : declared_)
                if (p.name == c.parameter && p.type != c.type)
                    problems.push_back(label + ": '" + c.parameter + "' is a " + TypeName(p.type) +
                                       " parameter, used as " + TypeName(c.type));
    }
    return problems;
}
