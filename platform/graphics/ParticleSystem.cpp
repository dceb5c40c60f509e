/*
 * Tracks live particles as a queue of death times on the system's own clock. LateUpdate passes the
 * frame's time to Simulate, which removes expired entries and then advances the emission cycle,
 * sending bursts and rate particles through Emit. A cycle that runs out only ends emission, and
 * the system keeps playing until the queue is empty, whereas Stop ends both at once.
 */
#include "platform/graphics/ParticleSystem.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (auto* ps : gameObject().GetComponentsInChildren<ParticleSystem>(true)) f(*ps);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::PlaySelf() {
    ++playCount_;
    if (playing_) return;
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0;
    rateCarry_ = 0;
    // Simulate's steps leave out their starting time, so bursts at time 0 fire only through this
    // inclusive call and its twin at each loop restart.
    EmitBursts(0, 0, true);
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& ps) {
        ps.playing_ = false;
        ps.emitting_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps.deaths_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& ps) { ps.deaths_.clear(); });
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    // The tally takes the full request, including particles the cap evicts or never stores.
    emitCount_ += count;
    double death = clock_ + std::max(0.f, startLifetime);
    if (maxCount() == 0) return;
    for (int i = 0; i < count; ++i) {
        if (static_cast<int>(deaths_.size()) >= maxCount())
            deaths_.pop_front();  // the oldest make room
        deaths_.push_back(death);
    }
}

void ParticleSystem::EmitBursts(float from, float to, bool includeFrom) {
    for (auto& b : bursts)
        if ((includeFrom ? b.time >= from : b.time > from) && b.time <= to) Emit(b.count);
}

void ParticleSystem::Simulate(float dt) {
    dt *= simulationSpeed;
    if (dt <= 0) return;
    // The clock advances even when stopped, so particles left behind by Stop still age and die.
    clock_ += dt;
    while (!deaths_.empty() && deaths_.front() <= clock_) deaths_.pop_front();
    if (!emitting_) {
        if (playing_ && deaths_.empty()) playing_ = false;
        return;
    }
    float len = duration > 0 ? duration : 0;
    float remaining = dt;
    // Walk cycle by cycle so bursts fire once per cycle even over a long step.
    for (int guard = 0; guard < 64 && remaining > 0 && emitting_; ++guard) {
        float room = len - cycleTime_;
        float step = std::min(remaining, std::max(room, 0.f));
        float from = cycleTime_;
        cycleTime_ += step;
        EmitBursts(from, cycleTime_, false);
        // Fractions carry over: at rate 10 and steps of 0.016 each adds 0.16, so the seventh emits
        // one particle and keeps 0.12.
        rateCarry_ += rateOverTime * step;
        if (rateCarry_ >= 1) {
            int n = static_cast<int>(std::floor(rateCarry_));
            rateCarry_ -= static_cast<float>(n);
            Emit(n);
        }
        remaining -= step;
        if (cycleTime_ >= len) {
            // A zero duration ends emission here, since wrapping would never use up the remaining
            // time.
            if (loop && len > 0) {
                cycleTime_ = 0;
                EmitBursts(0, 0, true);
            } else {
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && deaths_.empty()) playing_ = false;
}

void ParticleSystem::Start() {
    started_ = true;
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnEnable() {
    // Before Start has run this does nothing, which leaves the first play to Start.
    if (started_ && playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    playing_ = false;
    emitting_ = false;
    deaths_.clear();
}

void ParticleSystem::LateUpdate() {
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}
