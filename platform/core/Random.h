#pragma once
#include <cstdint>

#include "platform/core/Math.h"

// The process's one seeded random source. The generator is xoshiro128** (32-bit output, period
// 2^128 - 1), its four words of state filled from the seed by splitmix64; it never changes, so a
// seed gives the same draws on every build and platform. At start-up (and after a process reset)
// it is seeded with kDefaultSeed, so runs repeat unless the game seeds it.
class Random {
  public:
    // Back to the start-up value, as a fresh launch would have it.
    static void ResetProcessState();
    static constexpr int kDefaultSeed = 1;

    static void InitState(int seed);
    // Uniform integer in [a, b); a when b <= a.
    static int Range(int a, int b);
    // Uniform float between a and b, both included (either order).
    static float Range(float a, float b);
    // Uniform in [0, 1], both included.
    static float value();
    // Uniform point inside the unit circle (edge included).
    static Vector2 insideUnitCircle();
    // Uniform point on the unit sphere.
    static Vector3 onUnitSphere();
    // The next raw 32-bit draw.
    static std::uint32_t NextUInt();

    struct State {
        std::uint32_t s[4];
        bool operator==(const State&) const = default;
    };
    static State state();
    static void SetState(const State& s);
};
