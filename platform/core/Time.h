#pragma once

// The process's clocks as the game reads them. The engine advances them each frame; game code
// only reads them and sets the time scale.
class Time {
  public:
    static float deltaTime() { return s.deltaTime; }  // scaled, capped at 1/3 s before scaling
    static float unscaledDeltaTime() { return s.unscaledDeltaTime; }  // real frame time
    static float time() { return s.time; }                            // scaled seconds since start
    static float unscaledTime() { return s.unscaledTime; }            // real seconds since start
    static float fixedDeltaTime() { return s.fixedDeltaTime; }
    static float timeScale() { return s.timeScale; }
    static void SetTimeScale(float scale) { s.timeScale = scale < 0 ? 0 : scale; }
    // The physics step's length; a step that is not a positive finite number is ignored.
    static void SetFixedDeltaTime(float step) {
        if (step > 0 && step < 1e30f) s.fixedDeltaTime = step;
    }
    static long frameCount() { return s.frameCount; }
    // The clocks as accumulated, for waits and schedules that must stay exact over long runs.
    static double timeAsDouble() { return s.timeD; }
    static double unscaledTimeAsDouble() { return s.unscaledTimeD; }

    static constexpr float kMaximumDeltaTime = 1.f / 3.f;

  private:
    friend class Engine;       // advances the clocks each frame
    friend class Application;  // and the process reset returns them to zero
    struct State {
        float deltaTime = 0, unscaledDeltaTime = 0, time = 0, unscaledTime = 0;
        double timeD = 0, unscaledTimeD = 0;  // accumulated in double so long runs stay exact
        float fixedDeltaTime = 0.02f;
        float timeScale = 1;
        long frameCount = 0;
    };
    static State s;
};
