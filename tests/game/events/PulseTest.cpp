#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/events/Pulse.h"
#include "platform/core/Engine.h"
#include "tests/support/ProcessTest.h"

namespace {

class PulseTest : public GameProcessTest {
  protected:
    Engine engine;
};

TEST_F(PulseTest, EachTypeStaysInItsRange) {
    struct Case {
        Pulse::PulseType type;
        float lowest, highest;  // bounds of the x scale over a breath, from a rest of 2
    };
    const std::vector<Case> cases = {
        {Pulse::PulseType::In, 1.8f, 2.f},
        {Pulse::PulseType::Out, 2.f, 2.2f},
        {Pulse::PulseType::Center, 1.9f, 2.1f},
    };
    for (const Case& c : cases) {
        SceneObject* o = engine.CreateObject("pulse");
        o->transform().SetLocalScale({2, 3, 4});
        auto* pulse = o->AddComponent<Pulse>();
        pulse->type = c.type;
        pulse->pulseDirection = {1, 0, 0.5f};
        float lo = 100, hi = -100;
        // One breath at the values at creation is 5 s.
        for (int i = 0; i < 300; ++i) {
            engine.Step(1.f / 60);
            const Vector3 s = o->transform().localScale();
            lo = std::min(lo, s.x);
            hi = std::max(hi, s.x);
            EXPECT_EQ(s.y, 3.f) << "a zero direction leaves that axis alone";
            EXPECT_NEAR(s.z - 4, (s.x - 2) * 0.5f, 1e-5f);
        }
        EXPECT_GE(lo, c.lowest - 1e-5f);
        EXPECT_LE(hi, c.highest + 1e-5f);
        EXPECT_NEAR(lo, c.lowest, 2e-3f) << static_cast<int>(c.type);
        EXPECT_NEAR(hi, c.highest, 2e-3f) << static_cast<int>(c.type);
        EXPECT_NEAR(pulse->time, 1.f, 1e-3f) << "time runs at pulseSpeed";
        engine.Destroy(o);
    }
}

TEST_F(PulseTest, CustomCurveAndResetScale) {
    SceneObject* o = engine.CreateObject("pulse");
    auto* pulse = o->AddComponent<Pulse>();
    pulse->useCurve = true;
    pulse->customCurve = AnimationCurve::Linear(0, 0, 1, 1);
    pulse->pulseStrength = 0.5f;
    pulse->pulseSpeed = 1;
    engine.Step(0.25f);  // Start takes the rest scale, the first frame scales at time 0
    engine.Step(0.25f);
    EXPECT_NEAR(o->transform().localScale().x, 1 + 0.25f * 0.5f, 1e-5f);
    pulse->time = 1.5f;  // the curve repeats every unit of time
    engine.Step(0.1f);
    EXPECT_NEAR(o->transform().localScale().x, 1 + 0.5f * 0.5f, 1e-5f);

    // A new rest scale: the pulse breathes around it from then on.
    o->transform().SetLocalScale({3, 3, 3});
    pulse->ResetScale();
    pulse->time = 0;
    engine.Step(0.1f);
    EXPECT_NEAR(o->transform().localScale().x, 3.f, 1e-5f);
}

}  // namespace
