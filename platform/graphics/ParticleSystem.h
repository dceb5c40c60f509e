#pragma once
#include <deque>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
};

// A particle effect as the game drives it: play, stop, clear, and a count of what it emitted.
// It simulates only how many particles are alive (each lives startLifetime seconds); the
// renderer draws them from these settings. Runs on scaled time unless useUnscaledTime.
//
// Play() on a system that is already playing does not restart it. A non-looping system stops
// emitting after duration and counts as playing until its last particle has died.
class ParticleSystem : public Component {
  public:
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor{1, 1, 1, 1};
    int maxParticles = 1000;
    float rateOverTime = 10;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    float simulationSpeed = 1;
    bool useUnscaledTime = false;

    // withChildren: also the particle systems of child objects, as one effect.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_ && particleCount() == 0; }
    bool IsAlive() const { return playing_ || particleCount() > 0; }
    int particleCount() const { return static_cast<int>(deaths_.size()); }
    float time() const { return cycleTime_; }

    // Records for tests and the simulator.
    int playCount() const { return playCount_; }   // Play() calls, also those on a playing system
    long emitCount() const { return emitCount_; }  // particles emitted since creation

    // Advances the simulation; the engine calls it through LateUpdate.
    void Simulate(float dt);

    // Play on awake happens at the first frame (so settings made right after AddComponent
    // count) and again on every later showing.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    template <class F>
    void ForEach(bool withChildren, F&& f);
    void PlaySelf();
    void EmitBursts(float from, float to, bool includeFrom);
    int maxCount() const { return maxParticles < 0 ? 0 : maxParticles; }

    bool started_ = false;
    bool playing_ = false, emitting_ = false;
    float cycleTime_ = 0;
    double clock_ = 0;  // the system's own simulation time
    float rateCarry_ = 0;
    std::deque<double> deaths_;  // death times of live particles, ascending
    int playCount_ = 0;
    long emitCount_ = 0;
};
