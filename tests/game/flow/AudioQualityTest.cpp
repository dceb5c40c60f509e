/*
 * Checks two components in a stepped engine. For AudioManager, clips are sent to its players and
 * AudioPlayLog is read back to see which sounds were cut and which were heard through. For
 * AdaptQuality, frames are stepped at a chosen rate to see how the warm-up counter and the
 * RenderPipeline scale move together. That scale is static and carries over from window to window,
 * so the later cases set both it and the counter first.
 */
#include <gtest/gtest.h>

#include "game/flow/AdaptQuality.h"
#include "game/flow/AudioManager.h"
#include "platform/audio/AudioPlayLog.h"
#include "platform/graphics/RenderPipeline.h"
#include "tests/game/flow/FlowFixture.h"

namespace flowtest {
namespace {

class AudioManagerTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        // Effects and background get players on separate objects. The layered player is left unset
        // here, and the test that needs it adds its own.
        audio = engine.CreateObject("Audio")->AddComponent<AudioManager>();
        SceneObject* fx = engine.CreateObject("Effects");
        audio->audioSource = fx->AddComponent<AudioSource>();
        SceneObject* bg = engine.CreateObject("Background");
        auto* bgSource = bg->AddComponent<AudioSource>();
        bgSource->loop = true;
        audio->audioSourceBackground = bgSource;
    }
    AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, ANewEffectCutsThePreviousOne) {
    auto good = AudioClip::Create("good", 0.5f);
    auto wrong = AudioClip::Create("wrong", 0.5f);
    audio->OnPlaySound(good);
    audio->OnPlaySound(wrong);  // same frame
    engine.Step(1.f / 60);
    const auto& log = AudioPlayLog::Entries();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].clip, "good");
    EXPECT_FLOAT_EQ(log[0].heardFor(), 0) << "only the second effect is heard";
    EXPECT_EQ(log[1].clip, "wrong");
    EXPECT_TRUE(audio->audioSource->isPlaying());
    audio->OnStopSound();
    EXPECT_FALSE(audio->audioSource->isPlaying());
}

TEST_F(AudioManagerTest, LayeredSoundsCutNeitherTheBoardsEffectNorEachOther) {
    audio->audioSourceLayered = engine.CreateObject("Layered")->AddComponent<AudioSource>();
    audio->OnPlaySound(AudioClip::Create("good", 0.5f));
    audio->OnPlayLayered(AudioClip::Create("pickupWig", 0.5f));
    audio->OnPlayLayered(AudioClip::Create("cheer", 0.5f));  // same frame
    audio->OnPlaySound(AudioClip::Create("wrong", 0.5f));    // the board's next effect
    engine.Step(1.f / 60);
    const auto& log = AudioPlayLog::Entries();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_FLOAT_EQ(log[0].heardFor(), 0) << "the board's own rule still holds";
    // heardFor gives the whole 0.5 s after a single step of 1/60 s, so a clip that nothing cut
    // counts at its full length.
    for (int i : {1, 2}) {
        EXPECT_EQ(log[i].source, "Layered");
        EXPECT_FLOAT_EQ(log[i].heardFor(), 0.5f) << log[i].clip << " is heard through";
    }
    // The slot's pick-up clip, by the slot.
    audio->pickupSkirt = AudioClip::Create("pickupSkirt", 0.1f);
    ASSERT_NE(audio->PickUpClip(Item::Skirt), nullptr);
    EXPECT_EQ(*audio->PickUpClip(Item::Skirt), audio->pickupSkirt);
    // An Item value with no pick-up clip gives null, so a caller has to check the result before it
    // dereferences it.
    EXPECT_EQ(audio->PickUpClip(static_cast<Item>(7)), nullptr);
    // A board without the layered player stays quiet rather than failing.
    audio->audioSourceLayered = nullptr;
    audio->OnPlayLayered(audio->pickupSkirt);
    EXPECT_EQ(AudioPlayLog::Entries().size(), 4u);
}

TEST_F(AudioManagerTest, BackgroundPlayerIsEnabledAgainAndLoops) {
    audio->audioSourceBackground->SetEnabled(false);
    audio->OnPlayBackground(AudioClip::Create("runner", 2));
    EXPECT_TRUE(audio->audioSourceBackground->enabled());
    // 300 frames are 5 s, well past the 2 s clip, so only looping can keep it playing.
    for (int i = 0; i < 300; ++i) engine.Step(1.f / 60);
    EXPECT_TRUE(audio->audioSourceBackground->isPlaying()) << "the player's loop setting holds";
    audio->OnStopBackground();
    EXPECT_FALSE(audio->audioSourceBackground->isPlaying());
}

class AdaptQualityTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        quality = engine.CreateObject("Quality")->AddComponent<AdaptQuality>();
    }
    // One window of five frames at this rate.
    void Window(float fps) {
        // A closed window sets qualityCheck and averageFPS back to 0. Steps must therefore come in
        // fives, or the leftover frames would shift every window after them.
        for (int i = 0; i < 5; ++i) engine.Step(1.f / fps);
    }
    AdaptQuality* quality = nullptr;
};

TEST_F(AdaptQualityTest, SlowWindowsUseUpTheWarmupThenScaleDownToHalf) {
    struct Expect {
        int warmup;
        float scale;
    };
    // At 30 fps the first five windows only use up the warm-up. The sixth begins at 0 and scales
    // by 30 / 60 to 0.5; the seventh would give 0.25, but half is the floor. The counter stops at
    // -5.
    const Expect after[] = {
        {4, 1},     {3, 1},     {2, 1},     {1, 1},     {0, 1},  // warm-up: held at full
        {-1, 0.5f}, {-2, 0.5f}, {-3, 0.5f}, {-4, 0.5f}, {-5, 0.5f}, {-5, 0.5f}};
    int window = 0;
    for (const Expect& e : after) {
        SCOPED_TRACE(++window);
        Window(30);
        EXPECT_EQ(quality->warmup, e.warmup);
        EXPECT_NEAR(RenderPipeline::renderScale(), e.scale, 1e-5);
        EXPECT_EQ(quality->qualityCheck, 0);
        EXPECT_FLOAT_EQ(quality->averageFPS, 0);
    }
}

TEST_F(AdaptQualityTest, FastWindowsHoldFullScaleDuringWarmup) {
    Window(60);
    Window(60);
    // Five is both the starting value and the ceiling: fast windows do not push the counter past
    // it.
    EXPECT_EQ(quality->warmup, 5);
    EXPECT_FLOAT_EQ(RenderPipeline::renderScale(), 1);
}

TEST_F(AdaptQualityTest, OnlyFastWindowsAtNearFullScaleClimbBack) {
    struct Case {
        const char* name;
        int warmup;
        float scale;
        float fps;
        int warmupAfter;
        float scaleAfter;
    };
    // The counter rises only when the window is fast and the scale is above 0.95, so exactly 0.95
    // counts down. The scale depends on the counter before the window: at 0 or below it is
    // multiplied by fps / 60, as in 0.96 * 58 / 60 = 0.928, and above 0 it is set to 1. That is
    // why the climb from 0 to 1 still leaves 0.975.
    const Case cases[] = {
        {"fast but scaled down", 0, 0.5f, 60, -1, 0.5f},
        {"fast at full", 0, 1, 60, 1, 1},
        {"fast at 0.95 exactly", -2, 0.95f, 60, -3, 0.95f},
        {"slow at full", -1, 1, 45, -2, 0.75f},
        {"at 58 above 0.95", -5, 0.96f, 58, -4, 0.96f * 58 / 60},
        {"floor of the counter", -5, 0.5f, 30, -5, 0.5f},
        {"climbing over 0", 0, 1, 58.5f, 1, 0.975f},
        {"above 0: full again", 1, 0.975f, 58.5f, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quality->warmup = c.warmup;
        RenderPipeline::SetRenderScale(c.scale);
        Window(c.fps);
        EXPECT_EQ(quality->warmup, c.warmupAfter);
        EXPECT_NEAR(RenderPipeline::renderScale(), c.scaleAfter, 1e-4);
    }
    // Above 0 the warm-up rule sets full scale even through a slow window.
    quality->warmup = 1;
    RenderPipeline::SetRenderScale(0.6f);
    Window(30);
    EXPECT_EQ(quality->warmup, 0);
    EXPECT_FLOAT_EQ(RenderPipeline::renderScale(), 1);
}

}  // namespace
}  // namespace flowtest
