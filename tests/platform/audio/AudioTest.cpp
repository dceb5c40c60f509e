/*
 * Checks when audio sources play, for how long and how loudly, using clips that are given just a
 * name and a length. Time passes in quarter-second engine steps, and results are read from the
 * source's state and from AudioPlayLog, which gets an entry for each accepted play. The listener
 * volume, time scale and log are static, so they are shared by all sources in the process.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ProcessState.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioPlayLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "tests/support/ProcessTest.h"

namespace {

class AudioTest : public EngineProcessTest {
  protected:
    AudioSource* MakeSource(const std::string& name) {
        auto* s = engine.CreateObject(name)->AddComponent<AudioSource>();
        // Off, so that a source made here starts only when a test plays it.
        s->playOnAwake = false;
        return s;
    }
    void Seconds(float s) {
        // Rounds to whole quarter-second steps: 5 gives 20 steps, while 0.1 would give none.
        for (int i = 0; i < static_cast<int>(std::lround(s * 4)); ++i) engine.Step(0.25f);
    }
    Engine engine;
    std::shared_ptr<AudioClip> good = AudioClip::Create("good", 0.5f);
    std::shared_ptr<AudioClip> wrong = AudioClip::Create("wrong", 1.f);
    std::shared_ptr<AudioClip> music = AudioClip::Create("backgroundRunner", 2.f);
};

TEST_F(AudioTest, PlayLogRecordsClipSourceAndEffectiveVolume) {
    AudioSource* fx = MakeSource("Effects");
    fx->volume = 0.5f;
    engine.Step(0.25f);
    fx->PlayOneShot(good);
    AudioListener::SetVolume(0);  // as every playable scene does: the calls still happen
    fx->PlayOneShot(wrong);
    fx->mute = true;
    AudioListener::SetVolume(1);
    fx->PlayOneShot(good);

    const auto& log = AudioPlayLog::Entries();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].clip, "good");
    EXPECT_EQ(log[0].source, "Effects");
    EXPECT_FLOAT_EQ(log[0].time, 0.25f);
    EXPECT_FLOAT_EQ(log[0].volume, 0.5f);
    EXPECT_TRUE(log[0].oneShot);
    EXPECT_EQ(log[1].volume, 0.f);
    // The listener is back at 1 and the source at 0.5, so this zero comes from mute alone.
    EXPECT_EQ(log[2].volume, 0.f);
    EXPECT_EQ(AudioPlayLog::Count("good"), 2);
}

TEST_F(AudioTest, StopThenPlayInOneFrameLetsOnlyTheSecondBeHeard) {
    AudioSource* fx = MakeSource("Effects");
    // The sound board's pattern: cut whatever plays, then play the new effect.
    for (auto& clip : {good, wrong}) {
        if (fx->isPlaying()) fx->Stop();
        fx->PlayOneShot(clip);
    }
    const auto& log = AudioPlayLog::Entries();
    ASSERT_EQ(log.size(), 2u);
    // The first effect was stopped before any time passed. The second was never cut, so it reports
    // its full clip length of 1 second although no step has run.
    EXPECT_EQ(log[0].heardFor(), 0.f);
    EXPECT_FLOAT_EQ(log[1].heardFor(), 1.f);
}

TEST_F(AudioTest, PlayingEndsAfterTheClipInRealTimeAndLoopsUntilStopped) {
    AudioSource* fx = MakeSource("Effects");
    AudioSource* bg = MakeSource("Background");
    bg->loop = true;
    bg->clip = music;
    Time::SetTimeScale(0);  // sound ignores the game's time scale
    fx->PlayOneShot(good);
    bg->Play();
    Seconds(0.25f);
    EXPECT_TRUE(fx->isPlaying());
    Seconds(0.25f);
    EXPECT_FALSE(fx->isPlaying());
    Seconds(5);
    EXPECT_TRUE(bg->isPlaying());
    EXPECT_FLOAT_EQ(bg->time(), 1.5f);  // 5.5 s into a 2 s loop
    bg->Stop();
    EXPECT_FALSE(bg->isPlaying());
    // A looping play is one log entry that counts all the time until Stop, not the 2 seconds of
    // its clip.
    EXPECT_FLOAT_EQ(AudioPlayLog::Last()->heardFor(), 5.5f);

    // Play restarts the source's own clip; pitch 2 halves its length.
    fx->clip = wrong;
    fx->pitch = 2;
    fx->Play();
    Seconds(0.25f);
    // Restarts the 0.5 second play after 0.25, so it is still going at 0.5 and over at 0.75.
    fx->Play();
    Seconds(0.25f);
    EXPECT_TRUE(fx->isPlaying());
    Seconds(0.25f);
    EXPECT_FALSE(fx->isPlaying());
}

TEST_F(AudioTest, HiddenOrDisabledSourcesDoNotPlayAndStopWhenHidden) {
    AudioSource* bg = MakeSource("Background");
    bg->clip = music;
    // Play on awake waits for the first frame, so a clip given after AddComponent is played.
    auto* jukebox = engine.CreateObject("Jukebox")->AddComponent<AudioSource>();
    jukebox->clip = good;
    engine.Step(0.25f);
    EXPECT_TRUE(jukebox->isPlaying());
    EXPECT_FALSE(bg->isPlaying());
    bg->Play();
    bg->gameObject().SetActive(false);
    EXPECT_FALSE(bg->isPlaying());
    bg->Play();
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "disabled audio source"));
    // The play refused while hidden leaves only a warning; the single entry is the one from before
    // hiding.
    EXPECT_EQ(AudioPlayLog::Count("backgroundRunner"), 1);

    // Shown again with play-on-awake: it starts by itself.
    bg->playOnAwake = true;
    bg->gameObject().SetActive(true);
    // No engine step runs in between: activating the object is enough to start it.
    EXPECT_TRUE(bg->isPlaying());
    bg->PlayOneShot(nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "PlayOneShot was called with no clip"));
}

TEST_F(AudioTest, ResetRestoresGlobalVolumeAndEmptiesTheLog) {
    AudioListener::SetVolume(3);
    // Volumes above 1 are clamped to 1.
    EXPECT_EQ(AudioListener::volume(), 1.f);
    AudioListener::SetVolume(0);
    // Puts an entry in the log, so that finding it empty after the reset proves something.
    MakeSource("Effects")->PlayOneShot(good);
    ProcessState::Reset();
    EXPECT_EQ(AudioListener::volume(), 1.f);
    EXPECT_TRUE(AudioPlayLog::Entries().empty());
}

}  // namespace
