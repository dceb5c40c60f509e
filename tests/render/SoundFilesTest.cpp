// The game's music and effects as the build ships them (content/art/sound, copied into the data
// folder), decoded as the game decodes them: each is there, of its kind's length, at the one
// loudness they are mixed to and unclipped, every loop joins its end to its start, and each
// plays through the sound device, the music streaming for as long as it loops.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioPlayLog.h"
#include "render/OggSound.h"
#include "render/SoundDevice.h"
#include "tests/support/ProcessTest.h"

namespace {

// Every clip the game plays by name: the sound board's nine, the scene music and the stings.
const char* const kGameClips[] = {
    "good",       "wrong",     "hitByRivalHazard", "winEvent",         "twerking",
    "singing",    "posing",    "dancing",          "backgroundRunner", "musicHome",
    "musicDance", "musicSong", "musicPhotoshoot",  "musicTwerk",       "stingWin",
    "stingLose"};
constexpr double kTargetLufs = -16;
// The music and the longer effects land within half a unit of the target; the shortest clicks
// (a shutter, a clap) reach it only as far as the peak ceiling lets them, a couple of units under.
constexpr double kLoudnessSpread = 2.5;

std::string PathOf(const std::string& name) {
    return std::string(STRUT_SOUND_DIR) + "/" + name + ".ogg";
}

std::vector<std::string> AllSounds() {
    std::vector<std::string> names;
    for (const auto& f : std::filesystem::directory_iterator(STRUT_SOUND_DIR))
        if (f.path().extension() == ".ogg") names.push_back(f.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// One K-weighting biquad (direct form I) over one channel.
struct Biquad {
    double b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double operator()(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// Integrated loudness (LUFS) of interleaved samples: the K-weighting's shelf and high pass,
// 400 ms blocks at 75 % overlap, the absolute gate at -70 and the relative one 10 LU down.
double Loudness(const std::vector<std::int16_t>& pcm, int channels, int rate) {
    constexpr double kPi = 3.14159265358979323846;
    const size_t frames = pcm.size() / static_cast<size_t>(channels);
    std::vector<double> power(frames, 0);
    for (int c = 0; c < channels; ++c) {
        double k = std::tan(kPi * 1681.974450955533 / rate), q = 0.7071752369554196;
        const double vh = std::pow(10, 3.999843853973347 / 20),
                     vb = std::pow(vh, 0.4996667741545416);
        double a0 = 1 + k / q + k * k;
        Biquad shelf{(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0,
                     (vh - vb * k / q + k * k) / a0, 2 * (k * k - 1) / a0,
                     (1 - k / q + k * k) / a0};
        k = std::tan(kPi * 38.13547087602444 / rate), q = 0.5003270373238773;
        a0 = 1 + k / q + k * k;
        Biquad high{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
        for (size_t i = 0; i < frames; ++i) {
            const double y = high(shelf(pcm[i * channels + c] / 32768.0));
            power[i] += y * y;
        }
    }
    const size_t block = static_cast<size_t>(0.4 * rate), hop = static_cast<size_t>(0.1 * rate);
    std::vector<double> blocks;
    if (frames < block) {
        double sum = 0;
        for (double p : power) sum += p;
        blocks.push_back(sum / static_cast<double>(std::max<size_t>(frames, 1)));
    } else {
        std::vector<double> total(frames + 1, 0);
        for (size_t i = 0; i < frames; ++i) total[i + 1] = total[i] + power[i];
        for (size_t at = 0; at + block <= frames; at += hop)
            blocks.push_back((total[at + block] - total[at]) / static_cast<double>(block));
    }
    auto lufs = [](double p) { return -0.691 + 10 * std::log10(std::max(p, 1e-12)); };
    auto mean = [&](double floor) {
        double sum = 0;
        int n = 0;
        for (double b : blocks)
            if (lufs(b) > floor) sum += b, ++n;
        return n ? sum / n : 0.0;
    };
    const double relative = lufs(mean(-70)) - 10;
    return lufs(mean(relative));
}

TEST(SoundFilesTest, EachIsThereOfItsLengthAtOneLoudnessUnclippedAndEveryLoopJoinsItsStart) {
    const std::vector<std::string> names = AllSounds();
    const std::set<std::string> present(names.begin(), names.end());
    for (const char* clip : kGameClips) EXPECT_TRUE(present.count(clip)) << clip << ".ogg missing";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        auto ogg = OggSound::Load(PathOf(name));
        ASSERT_NE(ogg, nullptr);
        EXPECT_EQ(ogg->Comment("SOURCE"), "content/art/sound/sounds.py");
        EXPECT_EQ(ogg->Comment("SOURCE_SHA256").size(), 64u);
        const std::vector<std::int16_t> pcm = ogg->DecodeAll();
        const int ch = ogg->channels();
        ASSERT_EQ(pcm.size(), static_cast<size_t>(ogg->frames()) * static_cast<size_t>(ch))
            << "it decodes to the length it states";
        if (ogg->loops())
            EXPECT_GE(ogg->seconds(), 30) << "a loop runs half a minute before it repeats";
        else
            EXPECT_LT(ogg->seconds(), 6) << "an effect or a sting is short";
        EXPECT_NEAR(Loudness(pcm, ch, ogg->rate()), kTargetLufs, kLoudnessSpread);
        int peak = 0;
        for (std::int16_t s : pcm) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_LT(peak, 32767) << "no sample at full scale";

        if (!ogg->loops()) continue;
        // The jump from the last frame to the first is no bigger than the steps the music takes
        // anyway: the loudest 0.1 % of sample-to-sample steps sets the bar.
        std::vector<int> steps;
        const size_t frames = static_cast<size_t>(ogg->frames());
        for (size_t i = 1; i < frames; ++i)
            for (int c = 0; c < ch; ++c)
                steps.push_back(std::abs(pcm[i * ch + c] - pcm[(i - 1) * ch + c]));
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
        const int bar = steps[steps.size() * 999 / 1000];
        for (int c = 0; c < ch; ++c)
            EXPECT_LE(std::abs(pcm[c] - pcm[(frames - 1) * ch + c]), bar)
                << "the loop jumps at its join on channel " << c;
    }
}

class SoundFilesDeviceTest : public EngineProcessTest {
  protected:
    void SetUp() override {
        ::setenv("ALSOFT_DRIVERS", "null", 1);
        EngineProcessTest::SetUp();
        ASSERT_TRUE(device_.Open());
    }
    static unsigned long Play(const std::string& clip, bool loop) {
        AudioPlayLog::Entry e;
        e.clip = clip;
        e.source = "speaker";
        e.volume = e.ownVolume = 0.8f;
        e.loop = loop;
        return AudioPlayLog::Add(e);
    }
    SoundDevice device_{STRUT_SOUND_DIR};
};

TEST_F(SoundFilesDeviceTest, EveryClipPlaysThroughTheDeviceAndTheMusicKeepsStreaming) {
    for (const std::string& name : AllSounds()) {
        SCOPED_TRACE(name);
        auto ogg = OggSound::Load(PathOf(name));
        ASSERT_NE(ogg, nullptr);
        const unsigned long id = Play(name, ogg->loops());
        device_.Update(false);
        EXPECT_FLOAT_EQ(device_.GainOf(id), 0.8f) << "a voice plays it at the game's volume";
        if (ogg->loops()) {
            // Many frames on, the stream is still fed and still playing.
            for (int i = 0; i < 200; ++i) device_.Update(false);
            EXPECT_FLOAT_EQ(device_.GainOf(id), 0.8f);
        }
        AudioPlayLog::EndAt(id, 0);
        device_.Update(false);
        EXPECT_LT(device_.GainOf(id), 0) << "stopped by the game, the voice is freed";
    }
    EXPECT_EQ(device_.voicesPlaying(), 0);
}

TEST(OggSoundTest, ANonVorbisFileIsALogLineNotASound) {
    EXPECT_EQ(OggSound::FromBytes({'O', 'g', 'g', 'S', 0, 1, 2}, "junk"), nullptr);
    EXPECT_EQ(OggSound::FromBytes({}, "empty"), nullptr);
    EXPECT_EQ(OggSound::Load("/nonexistent/none.ogg"), nullptr);
}

}  // namespace
