#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/EngineInternal.h"
#include "platform/core/Time.h"

using namespace engine_detail;

// ---------------------------------------------------------------- routines

Coroutine Engine::StartRoutine(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!owner->object_->activeInHierarchy() || owner->isDestroyPending()) {
        Log::Warning("Coroutine couldn't be started because the game object '" +
                     owner->object_->name + "' is inactive!");
        h.destroy();
        return {};
    }
    h.promise().owner = owner;
    unsigned long id = nextId_++;
    auto done = h.promise().done;
    routines_.push_back({owner, h, id});
    ResumeRoutine(routines_.size() - 1);
    return {id, done};
}

void Engine::ResumeRoutine(size_t index) {
    Routine::Handle h = routines_[index].handle;
    unsigned long id = routines_[index].id;
    h.promise().wait = Routine::Wait::None;
    h.promise().lastResumedFrame = Time::frameCount();
    executing_.push_back(id);
    h.resume();
    executing_.pop_back();
    // Routines are only appended while one runs (removal waits for the end of RunRoutines), so
    // the entry is still at its index even if the list moved.
    if (index >= routines_.size() || routines_[index].id != id) return;
    Running& r = routines_[index];
    if (!r.killed && !h.done()) return;
    if (h.done() && h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& e) {
            Log::Error("Exception in a routine of '" + r.owner->object_->name + "': " + e.what());
        } catch (...) {
            Log::Error("Exception in a routine of '" + r.owner->object_->name + "'");
        }
    }
    r.killed = false;
    KillRoutine(r);
}

void Engine::RunRoutines() {
    const size_t n = routines_.size();
    const long frame = Time::frameCount();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        Routine::Handle h = routines_[i].handle;
        if (!h || routines_[i].killed || routines_[i].owner->isDestroyPending()) continue;
        auto& p = h.promise();
        if (p.lastResumedFrame >= frame) continue;  // started or resumed this frame already
        bool ready = false;
        switch (p.wait) {
            case Routine::Wait::None:
            case Routine::Wait::NextFrame:
                ready = true;
                break;
            case Routine::Wait::Scaled:
                ready = Time::timeAsDouble() + kTimeEpsilon >= p.wakeAt;
                break;
            case Routine::Wait::Realtime:
                ready = Time::unscaledTimeAsDouble() + kTimeEpsilon >= p.wakeAt;
                break;
            case Routine::Wait::Until: {
                // The test runs inside the routine's frame: if it hides or stops its own routine,
                // the frame must outlive the call, so it counts as running meanwhile.
                Component* owner = routines_[i].owner;
                executing_.push_back(routines_[i].id);
                Guarded(owner, "routine wait", [&] { ready = !p.until || p.until(); });
                executing_.pop_back();
                if (routines_[i].killed) {
                    routines_[i].killed = false;
                    KillRoutine(routines_[i]);
                    continue;
                }
                break;
            }
            case Routine::Wait::Child:
                ready = !p.childDone || *p.childDone;
                break;
        }
        if (ready) ResumeRoutine(i);
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const Running& r) { return !r.handle; }),
                    routines_.end());
}

void Engine::KillRoutine(Running& r) {
    if (!r.handle) return;
    if (std::find(executing_.begin(), executing_.end(), r.id) != executing_.end()) {
        r.killed = true;  // finished once its current resume returns
        return;
    }
    // Let go of the entry before the frame goes: its locals' destructors may stop or start
    // routines, which must neither find it again nor be hurt by the list moving.
    Routine::Handle h = r.handle;
    r.handle = {};
    *h.promise().done = true;
    h.destroy();
}

void Engine::StopRoutinesOf(Component* c) {
    for (size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i].owner == c) KillRoutine(routines_[i]);
}

void Engine::StopRoutine(unsigned long id) {
    for (size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i].id == id) KillRoutine(routines_[i]);
}

void Routine::await_suspend(Handle parent) {
    Component* owner = parent.promise().owner;
    parent.promise().wait = Wait::Child;
    Handle child = h_;
    parent.promise().childDone = child ? child.promise().done : nullptr;
    if (owner) owner->StartCoroutine(std::move(*this));
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    h.promise().wait = Routine::Wait::Scaled;
    h.promise().wakeAt = Time::timeAsDouble() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    h.promise().wait = Routine::Wait::Realtime;
    h.promise().wakeAt = Time::unscaledTimeAsDouble() + seconds;
}
