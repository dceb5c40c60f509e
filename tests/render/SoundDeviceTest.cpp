/*
 * Tests how SoundDevice turns the entries of AudioPlayLog into playing voices, on a driver that
 * makes no sound. A test adds entries to the log, calls Update as a frame would, and then asks for
 * the gain of a sound by the id the log gave it. A gain of 0 is a voice playing unheard, while a
 * negative gain means the sound has no voice. The log and the listener's volume are shared by the
 * whole process, so each test needs them reset.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioPlayLog.h"
#include "render/SoundDevice.h"
#include "tests/support/ProcessTest.h"

namespace {

// Opens the device up front, so these tests are about voices alone; when the device opens by
// itself is tested further down without this fixture.
class SoundDeviceTest : public EngineProcessTest {
  protected:
    void SetUp() override {
        // The null device: every call works and nothing is heard.
        ::setenv("ALSOFT_DRIVERS", "null", 1);
        EngineProcessTest::SetUp();
        ASSERT_TRUE(device_.Open());
    }

    // A source of this volume, heard at the global volume as it is now.
    static unsigned long Play(const char* clip, float volume, bool loop = false) {
        AudioPlayLog::Entry e;
        e.clip = clip;
        e.source = "speaker";
        // The log keeps both volumes: the source's own, and the one after the listener's volume at
        // the time. A source at 0.4 with the listener at 0.5 is logged as 0.4 and 0.2.
        e.ownVolume = volume;
        e.volume = volume * AudioListener::volume();
        e.loop = loop;
        // A loop keeps the entry's default end, while a single sound is given an end at 5 seconds
        // so that it is still running when Update sees it.
        e.endRealTime = loop ? e.endRealTime : 5.f;
        return AudioPlayLog::Add(e);
    }

    SoundDevice device_;
};

TEST_F(SoundDeviceTest, PlaysEachNewSoundOnceAtTheGamesVolume) {
    const unsigned long a = Play("good", 0.5f);
    device_.Update(false);
    EXPECT_FLOAT_EQ(device_.GainOf(a), 0.5f);
    EXPECT_EQ(device_.voicesPlaying(), 1);
    device_.Update(false);  // the same sound is not started again
    EXPECT_EQ(device_.voicesPlaying(), 1);
}

// Update's argument chooses the volume: with false the listener's volume counts, with true it is
// left out and the source's own volume is used.
TEST_F(SoundDeviceTest, TheSoundSwitchHearsWhatTheListenersVolumeSilences) {
    // The game keeps the listener at 0, so every sound is logged at 0.
    AudioListener::SetVolume(0);
    const unsigned long muted = Play("wrong", 1);
    device_.Update(false);
    EXPECT_FLOAT_EQ(device_.GainOf(muted), 0);
    const unsigned long heard = Play("wrong", 1);
    device_.Update(true);
    EXPECT_FLOAT_EQ(device_.GainOf(heard), 1);
    // With the listener at a half, the source's own volume shows through.
    AudioListener::SetVolume(0.5f);
    const unsigned long half = Play("good", 0.4f);
    device_.Update(true);
    // Had the listener still counted, this would be 0.4 x 0.5 = 0.2.
    EXPECT_NEAR(device_.GainOf(half), 0.4f, 1e-6);
}

TEST_F(SoundDeviceTest, ASoundPlayingFollowsTheGlobalVolume) {
    // Music that started in a silent scene is heard once the sound switch raises the volume,
    // and falls silent again with it.
    AudioListener::SetVolume(0);
    // Logged with a volume of 0 x 0.8 = 0, so the gain of 0.8 expected later cannot come from that
    // figure. It has to be worked out again at each Update from the source's own volume and the
    // listener's present one.
    const unsigned long music = Play("backgroundRunner", 0.8f, true);
    device_.Update(false);
    EXPECT_FLOAT_EQ(device_.GainOf(music), 0);
    AudioListener::SetVolume(1);
    device_.Update(false);
    EXPECT_FLOAT_EQ(device_.GainOf(music), 0.8f);
    AudioListener::SetVolume(0);
    device_.Update(false);
    EXPECT_FLOAT_EQ(device_.GainOf(music), 0);
}

TEST_F(SoundDeviceTest, StopsASoundTheGameCutShortAndSkipsOneNeverHeard) {
    const unsigned long loop = Play("backgroundRunner", 1, true);
    device_.Update(false);
    // Makes sure the loop did get a voice, or the negative gain after it is ended would prove
    // nothing.
    ASSERT_GE(device_.GainOf(loop), 0);
    AudioPlayLog::EndAt(loop, 0);
    device_.Update(false);
    EXPECT_LT(device_.GainOf(loop), 0);
    // Started and stopped in the same frame: nothing to hear.
    const unsigned long blink = Play("good", 1);
    // The end is set before any Update has seen the sound, so it must never be given a voice.
    AudioPlayLog::EndAt(blink, 0);
    device_.Update(false);
    EXPECT_LT(device_.GainOf(blink), 0);
    // A cleared log takes its voices with it.
    const unsigned long gone = Play("good", 1);
    device_.Update(false);
    // Here the entry itself is gone, not merely ended, so the device has to stop voices whose id
    // the log no longer holds.
    AudioPlayLog::Clear();
    device_.Update(false);
    EXPECT_LT(device_.GainOf(gone), 0);
}

TEST_F(SoundDeviceTest, ManySoundsAtOnceReuseTheOldestVoice) {
    unsigned long first = Play("dancing", 1, true);
    // With the first, this logs three sounds more than there are voices. They are loops, so none
    // ends by itself and the last three can only start by taking a voice from an older sound.
    for (int i = 1; i < SoundDevice::kMaxVoices + 3; ++i) Play("dancing", 1, true);
    device_.Update(false);
    EXPECT_EQ(device_.voicesPlaying(), SoundDevice::kMaxVoices);
    EXPECT_LT(device_.GainOf(first), 0);
}

// The device is never opened by hand here: Update does it, when there is first something to hear.
// Sounds logged after the device was made are kept in view until then, even silent ones.
TEST(SoundDeviceOpeningTest, OpensAtTheFirstSoundToHearAndNotForSilence) {
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    ProcessState::Reset();
    AudioPlayLog::Entry early;
    early.clip = "good";
    early.endRealTime = 5;
    AudioPlayLog::Add(early);  // before the device: never played late
    SoundDevice device;
    // Copies the early entry, so the three sounds differ only in volume and in when they were
    // logged.
    AudioPlayLog::Entry e = early;
    e.volume = e.ownVolume = 0;
    const unsigned long silent = AudioPlayLog::Add(e);
    device.Update(false);
    EXPECT_FALSE(device.isOpen()) << "only silence so far";
    e.volume = e.ownVolume = 0.7f;
    const unsigned long heard = AudioPlayLog::Add(e);
    device.Update(false);
    ASSERT_TRUE(device.isOpen());
    // Three sounds are in the log, but the one from before the device does not count, which leaves
    // two.
    EXPECT_EQ(device.voicesPlaying(), 2) << "the silent sound still plays, unheard";
    EXPECT_FLOAT_EQ(device.GainOf(silent), 0);
    EXPECT_FLOAT_EQ(device.GainOf(heard), 0.7f);
    ProcessState::Reset();
}

TEST(SoundDeviceOpeningTest, ALoopStartedSilentIsHeardWhenTheVolumeRisesLater) {
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    ProcessState::Reset();
    SoundDevice device;
    AudioListener::SetVolume(0);
    AudioPlayLog::Entry music;
    music.clip = "backgroundRunner";
    music.loop = true;
    // The entry's own volume is left at its default, and the gain of 1 at the end rests on that.
    music.volume = 0;
    const unsigned long id = AudioPlayLog::Add(music);
    AudioPlayLog::Entry blip = music;
    blip.loop = false;
    // A second silent sound, already over when the device opens. It shows that opening late does
    // not start everything logged so far.
    blip.endRealTime = 0;  // over before the volume rises
    AudioPlayLog::Add(blip);
    device.Update(false);
    EXPECT_FALSE(device.isOpen());
    AudioListener::SetVolume(1);
    device.Update(false);
    ASSERT_TRUE(device.isOpen());
    EXPECT_EQ(device.voicesPlaying(), 1) << "only the loop still plays";
    EXPECT_FLOAT_EQ(device.GainOf(id), 1);
    ProcessState::Reset();
}

// Needs no open device, as the samples are made by a static function from the clip's name and a
// rate.
TEST(SoundSynthesisTest, EveryClipSoundsWithinRangeAndUnknownOnesBlip) {
    for (const char* clip : {"good", "wrong", "hitByRivalHazard", "winEvent", "twerking", "singing",
                             "posing", "dancing", "backgroundRunner", "no such clip"}) {
        const auto samples = SoundDevice::Synthesise(clip, SoundDevice::kRate);
        ASSERT_FALSE(samples.empty()) << clip;
        float peak = 0;
        // The absolute value is taken because samples swing both ways; a peak of at most 1 keeps
        // them between -1 and 1.
        for (float s : samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.05f) << clip << " is silent";
        EXPECT_LE(peak, 1.f) << clip;
    }
    EXPECT_NE(SoundDevice::Synthesise("good", 8000), SoundDevice::Synthesise("wrong", 8000));
    // Two unknown names must give the very same samples, so the fallback may not depend on the
    // name, nor vary from call to call.
    EXPECT_EQ(SoundDevice::Synthesise("nothing", 8000), SoundDevice::Synthesise("else", 8000));
}

}  // namespace
