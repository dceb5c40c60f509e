#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/EngineInternal.h"
#include "platform/core/Time.h"

using namespace engine_detail;

// ---------------------------------------------------------------- scheduled calls

void Engine::RunScheduled() {
    if (scheduled_.empty()) return;
    const double now = Time::timeAsDouble();
    const unsigned long lastId = nextId_;  // calls scheduled from here on wait for a later frame
    std::vector<size_t> due;
    for (size_t i = 0; i < scheduled_.size(); ++i) {
        auto& s = scheduled_[i];
        if (!s.cancelled && s.id < lastId && s.due <= now + kTimeEpsilon) due.push_back(i);
    }
    std::stable_sort(due.begin(), due.end(), [this](size_t a, size_t b) {
        return scheduled_[a].due != scheduled_[b].due ? scheduled_[a].due < scheduled_[b].due
                                                      : scheduled_[a].id < scheduled_[b].id;
    });
    // Calls made from here on only append, and nothing is removed before the sweep below, so the
    // indices stay good (and looking each one up by id would make a busy frame quadratic).
    for (size_t i : due) {
        Scheduled& s = scheduled_[i];
        if (s.cancelled || s.owner->isDestroyPending()) continue;  // cancelled by an earlier call
        Component* owner = s.owner;
        std::function<void()> action = s.action;  // the list may move while it runs
        const std::string hook = "Invoke " + s.name;
        if (s.repeat > 0)
            s.due += s.repeat;
        else
            s.cancelled = true;
        Guarded(owner, hook.c_str(), [&] { action(); });
    }
    scheduled_.erase(std::remove_if(scheduled_.begin(), scheduled_.end(),
                                    [](const Scheduled& s) { return s.cancelled; }),
                     scheduled_.end());
}
