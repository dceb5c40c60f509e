/*
 * Checks curve evaluation against values worked out by hand, and that keys stay sorted by time
 * however they are added.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/animation/AnimationCurve.h"

namespace {

TEST(AnimationCurveTest, HermiteBetweenKeysAndClampedOutside) {
    struct Case {
        const char* name;
        AnimationCurve curve;
        float t;
        float expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Ease in-out at a quarter is 3 * 0.0625 - 2 * 0.015625 = 0.15625. The second segment runs
    // from 1 to 5 with slope 2 at both ends, a straight line that reaches 3 halfway. An infinite
    // tangent holds the left key's value, so the step still reads 1 at 0.9.
    const std::vector<Case> cases = {
        {"empty", AnimationCurve{}, 0.5f, 0},
        {"one key", AnimationCurve{Keyframe{1, 7, 0, 0}}, -3, 7},
        {"linear mid", AnimationCurve::Linear(0, 2, 2, 6), 1, 4},
        {"linear quarter", AnimationCurve::Linear(0, 2, 2, 6), 0.5f, 3},
        {"linear before", AnimationCurve::Linear(0, 2, 2, 6), -1, 2},
        {"linear after", AnimationCurve::Linear(0, 2, 2, 6), 5, 6},
        {"ease in-out quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"ease in-out half", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"constant", AnimationCurve::Constant(0, 1, 3), 0.4f, 3},
        // Flat ends, a leaving slope of 2 over a span of 1: 2 * (s^3 - 2s^2 + s) at s = 0.5.
        {"tangent", AnimationCurve{Keyframe{0, 0, 0, 2}, Keyframe{1, 0, 0, 0}}, 0.5f, 0.25f},
        // The span scales the tangents: same shape stretched over 2 seconds.
        {"tangent span", AnimationCurve{Keyframe{0, 0, 0, 1}, Keyframe{2, 0, 0, 0}}, 1, 0.25f},
        {"second segment",
         AnimationCurve{Keyframe{0, 0, 1, 1}, Keyframe{1, 1, 1, 2}, Keyframe{3, 5, 2, 2}}, 2, 3},
        {"step", AnimationCurve{Keyframe{0, 1, 0, inf}, Keyframe{1, 4, inf, 0}}, 0.9f, 1},
        {"unsorted input", AnimationCurve{Keyframe{1, 1, 1, 1}, Keyframe{0, 0, 1, 1}}, 0.5f, 0.5f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-6f) << c.name;
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrder) {
    AnimationCurve curve;
    // AddKey returns the index at which the key landed, not the count. Time 0 goes in front of
    // time 1 and gets 0; time 0.5 then fits between them and gets 1.
    EXPECT_EQ(curve.AddKey(1, 10), 0);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(0.5f, 5), 1);
    ASSERT_EQ(curve.length(), 3);
    // The first key added has been pushed to the end by the two earlier times.
    EXPECT_EQ(curve.keys[2].time, 1);
    EXPECT_NEAR(curve.Evaluate(0.75f), 7.5f, 1.f);  // between 5 and 10, flat tangents
    // Past the last key the curve holds that key's value.
    EXPECT_EQ(curve.Evaluate(2), 10);
}

}  // namespace
