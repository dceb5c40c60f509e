/*
 * Turns four words of process-wide state into random draws, with NextUInt as the one step that
 * moves them on. Integers, floats and points are built from its output, so an added or removed
 * draw shifts those that follow. Some calls reject candidates and draw again, so they use a
 * varying number of steps. Passing a saved state() to SetState replays the sequence from there.
 */
#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr Random::State SeedState(int seed) {
    // Going through 32 bits keeps a negative seed from being sign-extended: -1 starts as
    // 0xFFFFFFFF.
    std::uint64_t x = static_cast<std::uint32_t>(seed);
    const std::uint64_t a = SplitMix64(x), b = SplitMix64(x);
    Random::State st{{static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
                      static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)}};
    if (!(st.s[0] | st.s[1] | st.s[2] | st.s[3]))
        st.s[0] = 1;  // the all-zero state never leaves zero
    return st;
}

// Seeded at compile time, so draws made during static start-up are already well defined.
constinit Random::State g_state = SeedState(Random::kDefaultSeed);

// k must be from 1 to 31, as a shift by 32 is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

void Random::InitState(int seed) {
    g_state = SeedState(seed);
}

std::uint32_t Random::NextUInt() {
    auto& s = g_state.s;
    const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // Widened first because b - a can overflow an int: -2000000000 to 2000000000 spans 4000000000.
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
    // Multiply-shift with rejection of the biased low range, so every value is equally likely.
    std::uint64_t m = static_cast<std::uint64_t>(NextUInt()) * span;
    std::uint32_t low = static_cast<std::uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span. For a span of 6 it is 4, so draws whose low half is below 4 are
        // repeated. It is always less than span, so the outer test skips the division for most
        // small spans.
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextUInt()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(a + static_cast<std::int64_t>(m >> 32));
}

float Random::value() {
    // The top 24 bits fit a float exactly, and dividing by their largest value makes 1 reachable.
    return static_cast<float>(NextUInt() >> 8) / 16777215.f;
}

float Random::Range(float a, float b) {
    const float v = a + (b - a) * value();
    return std::clamp(v, std::min(a, b), std::max(a, b));  // rounding must not step outside
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        const float x = Range(-1.f, 1.f), y = Range(-1.f, 1.f);
        // Corners of the square, about 21 percent of tries, are redrawn; pulling them inward would
        // crowd the edge.
        if (x * x + y * y <= 1.f) return {x, y};
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        const float x = Range(-1.f, 1.f), y = Range(-1.f, 1.f), z = Range(-1.f, 1.f);
        const float l2 = x * x + y * y + z * z;
        // Points outside the ball would favour the cube's corners, and very short vectors would
        // magnify rounding when divided.
        if (l2 > 1e-4f && l2 <= 1.f) {
            const float l = std::sqrt(l2);
            return {x / l, y / l, z / l};
        }
    }
}

Random::State Random::state() {
    return g_state;
}
void Random::SetState(const State& s) {
    g_state = s;
    if (!(g_state.s[0] | g_state.s[1] | g_state.s[2] | g_state.s[3])) g_state.s[0] = 1;
}

void Random::ResetProcessState() {
    Random::InitState(Random::kDefaultSeed);
}
