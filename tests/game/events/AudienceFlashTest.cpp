/*
 * Checks that a flash effect is replayed at random gaps of one to seven seconds, and that a
 * missing effect gives a warning instead of a schedule. The first test steps two simulated minutes
 * and measures the time between starts of the effect.
 */
#include <gtest/gtest.h>

#include "game/events/AudienceFlash.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/graphics/ParticleSystem.h"
#include "tests/support/ProcessTest.h"

namespace {

class AudienceFlashTest : public GameProcessTest {
  protected:
    Engine engine;
};

TEST_F(AudienceFlashTest, FlashesEveryOneToSevenSeconds) {
    SceneObject* o = engine.CreateObject("flash");
    auto* effect = o->AddComponent<ParticleSystem>();
    effect->playOnAwake = false;
    effect->loop = false;
    // The effect is over long before the shortest gap of 1 second, so isPlaying drops between
    // flashes and each start can be seen as a change from false to true.
    effect->duration = 0.1f;
    effect->startLifetime = 0.1f;
    effect->rateOverTime = 0;
    effect->bursts = {{0, 1}};
    auto* flash = o->AddComponent<AudienceFlash>();
    const float dt = 0.05f;
    float lastStart = 0, now = 0, longest = 0, shortest = 100;
    bool wasPlaying = false;
    int flashes = 0;
    for (int i = 0; i < 2400; ++i) {  // two minutes
        engine.Step(dt);
        now += dt;
        if (i == 0) {
            EXPECT_EQ(flash->flash.get(), effect) << "takes the effect on its object";
            EXPECT_TRUE(flash->IsInvoking("DoAudienceFlash"));
        }
        const bool playing = effect->isPlaying();
        if (playing && !wasPlaying) {
            const float gap = now - lastStart;
            // The first start is measured from time 0, not from another flash, so it is left out
            // of the extremes.
            if (flashes > 0) {
                longest = std::max(longest, gap);
                shortest = std::min(shortest, gap);
            }
            lastStart = now;
            ++flashes;
        }
        wasPlaying = playing;
    }
    // Integer division gives 17, the fewest flashes if the gaps were near 7 seconds.
    EXPECT_GE(flashes, 120 / 7);
    EXPECT_LE(flashes, 120 / 1 + 1);
    // A start is noticed only at the end of a step, so either end of a gap can be off by one dt.
    EXPECT_GE(shortest, 1.f - 2 * dt);
    EXPECT_LE(longest, 7.f + 2 * dt);
    EXPECT_GT(longest - shortest, 1.f) << "the gaps are random";
}

TEST_F(AudienceFlashTest, WithoutAnEffectItSaysSoAndWaits) {
    SceneObject* o = engine.CreateObject("flash");
    auto* flash = o->AddComponent<AudienceFlash>();
    engine.Step(0.1f);
    EXPECT_FALSE(flash->IsInvoking("DoAudienceFlash"));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "has no particle effect"));
}

}  // namespace
