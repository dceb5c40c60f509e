/*
 * Checks the process-wide random generator against known outputs, then against the ranges its
 * draws must keep. The draws share one state, so the order of seeding and drawing matters, and a
 * sequence is compared only after a known start. The range tests draw many values, holding the
 * bounds strictly and the averages within a tolerance.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "platform/ProcessState.h"
#include "platform/core/Random.h"
#include "tests/support/ProcessTest.h"

namespace {

class RandomTest : public EngineProcessTest {
  protected:
    static std::vector<std::uint32_t> Draws(int n) {
        std::vector<std::uint32_t> out;
        for (int i = 0; i < n; ++i) out.push_back(Random::NextUInt());
        return out;
    }
};

TEST_F(RandomTest, GeneratorIsXoshiro128StarStarSeededBySplitMix64) {
    // Published definitions: xoshiro128** from state {1, 2, 3, 4}; splitmix64's first output
    // from 0 is 0xE220A8397B1DCDAF.
    Random::SetState({{1, 2, 3, 4}});
    // The first output uses s[1] = 2: 2 * 5 = 10, rotated left by 7 is 1280, times 9 is 11520. The
    // update then leaves s[1] at 0, hence the 0.
    EXPECT_EQ(Draws(3), (std::vector<std::uint32_t>{11520u, 0u, 5927040u}));
    Random::InitState(0);
    // One 64-bit output fills two state words, low half first.
    EXPECT_EQ(Random::state().s[0], 0x7B1DCDAFu);
    EXPECT_EQ(Random::state().s[1], 0xE220A839u);
}

TEST_F(RandomTest, SameSeedSameDrawsAndResetRepeatsTheStartUpSequence) {
    // Must come before any other draw, as it stands for the sequence from the default seed.
    const auto startUp = Draws(8);
    ProcessState::Reset();
    EXPECT_EQ(Draws(8), startUp);
    Random::InitState(Random::kDefaultSeed);
    EXPECT_EQ(Draws(8), startUp);

    Random::InitState(42);
    const auto a = Draws(8);
    Random::InitState(43);
    EXPECT_NE(Draws(8), a);
    Random::InitState(42);
    EXPECT_EQ(Draws(8), a);
}

TEST_F(RandomTest, IntegerRangeIsHalfOpenAndCoversEveryValue) {
    struct Case {
        int a, b;
    };
    const Case cases[] = {
        {0, 5}, {1, 4}, {-3, 2}, {7, 8}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 3, INT_MAX}};
    for (const Case& c : cases) {
        // Widened before subtracting, so that no pair of ints can overflow; {-3, 2} gives 5 slots,
        // and a draw of -3 lands in slot 0.
        std::vector<int> counts(static_cast<size_t>(static_cast<long long>(c.b) - c.a), 0);
        for (int i = 0; i < 3000; ++i) {
            int v = Random::Range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
            counts[static_cast<size_t>(static_cast<long long>(v) - c.a)]++;
        }
        // For {0, 5} this is 600 a value, give or take 120.
        const double expected = 3000.0 / counts.size();
        for (int n : counts) EXPECT_NEAR(n, expected, expected * 0.2) << c.a << ".." << c.b;
    }
    // The widest range stays inside.
    for (int i = 0; i < 100; ++i) EXPECT_LT(Random::Range(INT_MIN, INT_MAX), INT_MAX);
    // An empty or reversed range gives its start.
    const Case empty[] = {{5, 5}, {5, 2}, {0, -1}};
    for (const Case& c : empty) EXPECT_EQ(Random::Range(c.a, c.b), c.a);
}

TEST_F(RandomTest, FloatDrawsStayInTheirClosedRanges) {
    struct Case {
        float a, b;
    };
    const Case cases[] = {{0.14f, 0.86f}, {1, 7}, {-1, 1}, {5, -5}, {3, 3}};
    for (const Case& c : cases)
        for (int i = 0; i < 2000; ++i) {
            float v = Random::Range(c.a, c.b);
            // The bounds may come reversed, as in {5, -5}, so they are sorted here.
            ASSERT_GE(v, std::min(c.a, c.b));
            ASSERT_LE(v, std::max(c.a, c.b));
        }
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        sum += v;
    }
    EXPECT_NEAR(sum / 10000, 0.5, 0.02);

    double sx = 0, sy = 0;
    for (int i = 0; i < 2000; ++i) {
        Vector2 p = Random::insideUnitCircle();
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.f);
        sx += p.x;
        sy += p.y;
        Vector3 s = Random::onUnitSphere();
        ASSERT_NEAR(s.Magnitude(), 1.f, 1e-5f);
    }
    // Points spread evenly over the disc average out near its centre; a lean to one side would
    // show here.
    EXPECT_NEAR(sx / 2000, 0, 0.05);
    EXPECT_NEAR(sy / 2000, 0, 0.05);
}

}  // namespace
