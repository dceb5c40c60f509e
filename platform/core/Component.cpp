/*
 * Connects a component to its engine: enabling, timed calls and coroutines are all handed over,
 * with this component as the owner. Timed calls share one engine-wide list, so cancelling and
 * querying filter it by owner. Only the table of named methods is held here.
 */
#include "platform/core/Component.h"

#include <algorithm>
#include <atomic>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    // The new flag is kept even when no hook runs; activation reads it once the object is shown.
    if (!object_ || !object_->activeInHierarchy() || destroyPending_) return;
    if (e) {
        // Before Awake, the pending activation does the work and will see the flag.
        if (awoken_) engine().ActivateComponent(this);
    } else {
        engine().DeactivateComponent(this);
    }
}

void Component::Invoke(const std::string& name, float delay, std::function<void()> action) {
    InvokeRepeating(name, delay, 0, std::move(action));
}

void Component::InvokeRepeating(const std::string& name, float delay, float rate,
                                std::function<void()> action) {
    Engine& e = engine();
    // A negative delay counts as 0. The due time is absolute, on scaled time.
    e.scheduled_.push_back({this, name, Time::timeAsDouble() + std::max(0.f, delay), rate,
                            std::move(action), e.nextId_++});
}

void Component::CancelInvoke() {
    for (auto& s : engine().scheduled_)
        if (s.owner == this) s.cancelled = true;
}

void Component::CancelInvoke(const std::string& name) {
    for (auto& s : engine().scheduled_)
        if (s.owner == this && s.name == name) s.cancelled = true;
}

bool Component::IsInvoking(const std::string& name) const {
    for (auto& s : engine().scheduled_)
        if (s.owner == this && !s.cancelled && s.name == name) return true;
    return false;
}

bool Component::IsInvoking() const {
    for (auto& s : engine().scheduled_)
        if (s.owner == this && !s.cancelled) return true;
    return false;
}

Coroutine Component::StartCoroutine(Routine routine) {
    return engine().StartRoutine(this, std::move(routine));
}

void Component::StopCoroutine(const Coroutine& c) {
    engine().StopRoutine(c.id);
}

void Component::StopAllCoroutines() {
    engine().StopRoutinesOf(this);
}

void Component::RegisterMethod(const std::string& name, std::function<void()> fn) {
    if (!methods_)
        methods_ = std::make_unique<std::unordered_map<std::string, std::function<void()>>>();
    (*methods_)[name] = std::move(fn);
}

bool Component::CallMethod(const std::string& name) {
    if (!methods_) return false;
    auto it = methods_->find(name);
    if (it == methods_->end()) return false;
    auto fn = it->second;  // the call may re-register
    fn();
    return true;
}

unsigned Component::NextClassId() {
    // Atomic, so classes first numbered on different threads still get distinct ids.
    static std::atomic<unsigned> next{1};  // 0 is the class of no object
    return next++;
}
