// The sweeping hazard: steady sweep, exact bounce on the end points.
#include <string>

#include "game/runway/HazardMovement.h"
#include "platform/core/Time.h"
#include "tests/game/runway/RivalFixture.h"

namespace {

using namespace rivaltest;

class HazardMovementTest : public RunwayTest {};

// An overshoot in one frame is put back exactly on the end point and turns the sweep; a hazard
// placed outside the sweep (the generator places items up to 3 units out) is brought onto it
// without turning away from the runway.
TEST_F(HazardMovementTest, OvershootLandsExactlyOnTheEndPointAndReverses) {
    struct Case {
        const char* what;
        float x, direction;
        float x1, direction1;  // after one 0.1 s frame
        float x2;              // after the next
    };
    const Case cases[]{
        {"right overshoot", 2.2f, 1, 2.25f, -1, 2.25f - 0.09f},
        {"left overshoot", -2.2f, -1, -2.25f, 1, -2.25f + 0.09f},
        {"inside", 0, 1, 0.09f, 1, 0.18f},
        {"placed left of the sweep, heading in", -3, 1, -2.25f, 1, -2.25f + 0.09f},
        {"placed right of the sweep, heading in", 3, -1, 2.25f, -1, 2.25f - 0.09f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* obj = engine.CreateObject("SweepingHazard");
        obj->transform().SetPosition({c.x, 0.3f, 12});
        auto* h = obj->AddComponent<HazardMovement>();
        h->direction = c.direction;
        Frames(1, 0.1f);
        // On an end point exactly, not merely near it.
        if (c.x1 == 2.25f || c.x1 == -2.25f)
            EXPECT_EQ(obj->transform().position().x, c.x1);
        else
            EXPECT_FLOAT_EQ(obj->transform().position().x, c.x1);
        EXPECT_EQ(h->direction, c.direction1);
        Frames(1, 0.1f);
        EXPECT_FLOAT_EQ(obj->transform().position().x, c.x2);
        EXPECT_EQ(obj->transform().position().y, 0.3f);
        EXPECT_EQ(obj->transform().position().z, 12);
        engine.Destroy(obj);
        Frames(1, 0);
    }
}

// It sweeps at speed units per second of scaled time, and stops with the game's clock.
TEST_F(HazardMovementTest, SweepsOnScaledTime) {
    SceneObject* obj = engine.CreateObject("SweepingHazard");
    auto* h = obj->AddComponent<HazardMovement>();
    h->speed = 2;
    Frames(30, 1.f / 60);
    EXPECT_NEAR(obj->transform().position().x, 1.0f, 1e-4f);
    Time::SetTimeScale(0);
    Frames(30, 1.f / 60);
    EXPECT_NEAR(obj->transform().position().x, 1.0f, 1e-4f);
}

}  // namespace
