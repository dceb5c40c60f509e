// The timing meters: the dance with its random window and red zones, and the launcher and the
// shaker with their piece-count windows. The meters stand beside the runway fixture's player and
// level manager, so the piece count and the one reported result are the real ones.
#include <cmath>
#include <string>
#include <vector>

#include "game/events/EventDance.h"
#include "game/events/EventLauncher.h"
#include "game/events/EventShaker.h"
#include "platform/audio/AudioPlayLog.h"
#include "platform/core/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/runway/PlayerFixture.h"

using namespace runwaytest;

namespace {

// Builds meters of different types through one set of templates, since they share member names
// without the tests needing a common base. A test calls Build, adjusts the hidden meter if needed,
// then calls Show; the count, window and dial are taken at that moment, so changes meant to affect
// them must come first.
class TimingMeterTest : public RunwayTest {
  protected:
    void SetUp() override {
        RunwayTest::SetUp();
        // The reports count levels from one: level 3 with sub-level 1 is logged as "level_4_1".
        GameData::level = 3;
        BuildScene();
        audio->dancing = AudioClip::Create("dancing", 0.5f);
        SceneObject* music = engine->CreateObject("music");
        audio->audioSourceBackground = music->AddComponent<AudioSource>();
        audio->OnPlayBackground(AudioClip::Create("backgroundRunner", 100));
        Frames(1);
    }

    // A hidden meter object with its needle, button, dial and pop-ups; showing it starts it.
    template <class Meter>
    Meter* Build() {
        SceneObject* root = engine->CreateObject("meter");
        // Inactive until Show, so the meter does not start with its references still empty.
        root->SetActive(false);
        auto child = [&](const char* name) {
            return SceneObject::Create(name, &root->transform());
        };
        auto* m = root->AddComponent<Meter>();
        // Inside this template the lambda's result is a dependent type, so the member template
        // call needs the template keyword.
        m->needlePointerTransform =
            child("needlePointerTransform")->template AddComponent<RectTransform>();
        SceneObject* button = child("eventButton");
        button->AddComponent<Image>();
        m->eventButton = button->AddComponent<Button>();
        // The authored click hook.
        Ref<Meter> meter = m;
        // The hook holds a Ref and checks it at each press, so a press after the meter is gone
        // does nothing.
        m->eventButton->onClick.AddListener([meter] {
            if (Meter* tapped = meter.get()) tapped->TapLauncher();
        });
        m->launcherImage = child("launcherImage")->template AddComponent<Image>();
        // One loop fills both members; comparing the address tells which of them is being named.
        for (Ref<SceneObject>* popUp : {&m->celebrationPopUp, &m->failedPopUp}) {
            *popUp = child(popUp == &m->celebrationPopUp ? "celebrationPopUp" : "failedPopUp");
            (*popUp)->SetActive(false);
        }
        // The types differ here: the dance has red zones, the others a picture per piece count.
        // The compile-time branch keeps each type from being compiled against members it lacks.
        if constexpr (std::is_same_v<Meter, EventDance>) {
            m->redFillLeft = child("redFillLeft")->template AddComponent<Image>();
            m->redFillRight = child("redFillRight")->template AddComponent<Image>();
        } else {
            // Indexed by pieces worn, 0 to 5, hence six entries.
            m->launcherSprites = {"dial0", "dial1", "dial2", "dial3", "dial4", "dial5"};
        }
        return m;
    }
    template <class Meter>
    Meter* Show(Meter* m) {
        m->gameObject().SetActive(true);
        return m;
    }
    // The verdict the meter's own frame takes at `position`: a frame of no time leaves the
    // needle where it is (away from the ends).
    template <class Meter>
    bool VerdictAt(Meter* m, float position) {
        m->eventCount = position;
        engine->Step(0);
        EXPECT_EQ(m->eventCount, position);
        return m->currentInput;
    }
    // Fills slots from Wig onwards on each call, so it gives exactly n pieces only when nothing is
    // worn yet. n may not exceed the five slots.
    void WearCount(int n) {
        const Item slots[] = {Item::Wig, Item::MakeUp, Item::Top, Item::Skirt, Item::Shoes};
        for (int i = 0; i < n; ++i) p.controller->PutOnWearable(slots[i]);
    }
    // The needle's angle about z, in degrees.
    template <class Meter>
    static float NeedleDegrees(Meter* m) {
        // A turn by angle a about z has z = sin(a/2) and w = cos(a/2), so atan2 gives half the
        // angle. At 90 degrees both are about 0.707, atan2 gives 45, and doubling restores 90.
        const Quaternion q = m->needlePointerTransform->transform().localRotation();
        return 2 * std::atan2(q.z, q.w) * 180 / 3.14159265f;
    }
    // Counts whole-line matches at any log level, since the last Clear.
    static int Count(const std::string& text) {
        int n = 0;
        for (const LogLine& l : Log::Lines()) n += l.text == text;
        return n;
    }
};

TEST_F(TimingMeterTest, PieceCountWindowsExcludeTheLowerBoundAndIncludeTheUpper) {
    struct Case {
        int pieces;
        float position;
        bool correct;
    };
    // With no pieces the window runs from 0.375 to 0.625, with five from 0.25 to 0.75. nextafter
    // gives the very next float above a bound, so these rows would catch a swapped < and <=.
    const std::vector<Case> cases = {
        {0, 0.375f, false}, {0, std::nextafter(0.375f, 1.f), true},  {0, 0.5f, true},
        {0, 0.625f, true},  {0, std::nextafter(0.625f, 1.f), false}, {0, 0.3f, false},
        {5, 0.25f, false},  {5, std::nextafter(0.25f, 1.f), true},   {5, 0.375f, true},
        {5, 0.75f, true},   {5, std::nextafter(0.75f, 1.f), false},  {5, 0.1f, false},
    };
    int worn = 0;
    for (int pieces : {0, 5}) {
        WearCount(pieces - worn);
        worn = pieces;
        PieceCountMeter* meters[] = {Show(Build<EventLauncher>()), Show(Build<EventShaker>())};
        for (PieceCountMeter* m : meters) {
            EXPECT_EQ(m->currentPieceCount, pieces);
            EXPECT_EQ(m->launcherImage->sprite, "dial" + std::to_string(pieces));
            for (const Case& c : cases)
                if (c.pieces == pieces) {
                    EXPECT_EQ(VerdictAt(m, c.position), c.correct)
                        << m->gameObject().name << " " << pieces << " pieces at " << c.position;
                }
            // Hidden again so that it does not keep sweeping while later meters are stepped.
            m->gameObject().SetActive(false);
        }
    }
    EXPECT_FALSE(Log::Contains(LogLevel::Info, "Amount is not possible"));
}

TEST_F(TimingMeterTest, ACountOutsideTheTableIsIncorrectEveryFrameAndADialWithoutPictureStays) {
    EventLauncher* m = Build<EventLauncher>();
    // Three pictures for five pieces: the dial keeps what it shows instead of reading past the
    // list.
    m->launcherSprites = {"dial0", "dial1", "dial2"};
    // A marker value: if it survives the showing, the dial was not written.
    m->launcherImage->sprite = "authored";
    WearCount(5);
    Show(m);
    EXPECT_EQ(m->launcherImage->sprite, "authored");
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "has no dial picture for 5 pieces"));

    // Set after showing, because showing takes the count from the player. The frames that follow
    // do not read it again, so the 6 stays.
    m->currentPieceCount = 6;
    Log::Clear();
    // 0.45 lies inside the windows for both zero and five pieces, so the wrong verdict can come
    // only from the count.
    m->eventCount = 0.45f;
    Frames(3);
    EXPECT_EQ(Count("Amount is not possible! Check the female pieces count"), 3);
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Amount is not possible"));
    EXPECT_FALSE(m->currentInput);
    m->TapLauncher();
    EXPECT_EQ(Count("Failed level_4_1"), 1);
    EXPECT_TRUE(m->failedPopUp->activeSelf());
}

TEST_F(TimingMeterTest, DanceWindowAtItsLowestCentreStartsAtTheZeroEnd) {
    // A first draw of 0 puts the centre at its lowest, 0.14.
    Random::SetState({{1, 0, 2, 3}});
    EventDance* m = Show(Build<EventDance>());
    // Centre 0.14 with half width 0.14 gives a window from 0 to 0.28. That leaves no left zone and
    // a right zone of 1 - 0.28 = 0.72.
    EXPECT_EQ(m->correctSpot, 0.14f);
    EXPECT_EQ(m->correctSize, 0.28f);
    EXPECT_EQ(m->correctHalf, 0.14f);
    EXPECT_EQ(m->redFillLeft->fillAmount(), 0.f);
    // The right zone runs from the window's far edge to the 1 end: the zones and the window
    // cover the dial exactly, so the green shown is where a tap wins.
    EXPECT_NEAR(m->redFillRight->fillAmount(), 0.72f, 1e-6f);
    EXPECT_NEAR(m->redFillLeft->fillAmount() + m->correctSize + m->redFillRight->fillAmount(), 1,
                1e-6f);
    // Unlike the piece-count windows, this one includes its lower bound, so a needle resting at 0
    // wins here.
    for (float inside : {0.f, 0.07f, 0.14f, 0.28f}) EXPECT_TRUE(VerdictAt(m, inside)) << inside;
    for (float outside : {std::nextafter(0.28f, 1.f), 0.5f, 1.f})
        EXPECT_FALSE(VerdictAt(m, outside)) << outside;
}

// The window is drawn on each showing, so hiding and showing one meter 200 times samples the draw.
// The zones must follow the centre every time.
TEST_F(TimingMeterTest, DanceWindowsLieWithinTheDialWhateverTheDraw) {
    EventDance* m = Build<EventDance>();
    for (int i = 0; i < 200; ++i) {
        Show(m);
        EXPECT_GE(m->correctSpot - m->correctHalf, 0);
        // The margin leaves room for float rounding when the window reaches the 1 end.
        EXPECT_LE(m->correctSpot + m->correctHalf, 1.0001f);
        EXPECT_NEAR(m->redFillLeft->fillAmount(), m->correctSpot - 0.14f, 1e-6f);
        EXPECT_NEAR(m->redFillRight->fillAmount(), 1 - (m->correctSpot + 0.14f), 1e-6f);
        m->gameObject().SetActive(false);
    }
}

// A frame adds sign * speed * dt to the position, and the needle stands at 90 - 180 * position
// degrees. From 0.95 over 0.2 s the dance reaches 0.95 + 0.156 = 1.106: it is clamped to 1, the
// sign turns to -1 and the needle points to -90. The overshoot is dropped, not reflected back.
TEST_F(TimingMeterTest, TheSweepMovesAtItsSpeedAndBouncesClampedAtBothEnds) {
    struct Case {
        float start;
        int sign;
        float dt;
        float end;
        int endSign;
        float degrees;
    };
    // speed 0.78 (dance) or 0.8 (launcher) per second.
    const std::vector<Case> dance = {
        {0.5f, 1, 0.1f, 0.578f, 1, 90 - 180 * 0.578f},
        {0.5f, -1, 0.1f, 0.422f, -1, 90 - 180 * 0.422f},
        {0.95f, 1, 0.2f, 1, -1, -90},  // overshoots by 0.106
        {0.05f, -1, 0.2f, 0, 1, 90},
    };
    const std::vector<Case> launcher = {
        {0.5f, 1, 0.1f, 0.58f, 1, 90 - 180 * 0.58f},
        {0.9f, 1, 0.3f, 1, -1, -90},
        {0.1f, -1, 0.3f, 0, 1, 90},
    };
    auto run = [&](auto* m, const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            m->eventCount = c.start;
            m->eventCountSign = c.sign;
            engine->Step(c.dt);
            EXPECT_NEAR(m->eventCount, c.end, 1e-5f) << c.start << " by " << c.dt;
            // The ends are compared exactly, as a clamp must land on them without rounding error.
            if (c.end == 0 || c.end == 1) {
                EXPECT_EQ(m->eventCount, c.end) << "exactly at the end";
            }
            EXPECT_EQ(m->eventCountSign, c.endSign) << c.start;
            EXPECT_NEAR(NeedleDegrees(m), c.degrees, 0.01f) << c.start;
        }
    };
    run(Show(Build<EventDance>()), dance);
    run(Show(Build<EventLauncher>()), launcher);
}

TEST_F(TimingMeterTest, AFrameOfNoTimeAtAnEndTurnsTheNeedleTwiceBeforeItRises) {
    EventDance* m = Show(Build<EventDance>());
    EXPECT_EQ(m->eventCount, 0.f);
    EXPECT_EQ(m->eventCountSign, 1);
    // The end check flips the sign whenever the position is at the end, even if the needle was
    // about to leave it, so 1 becomes -1.
    engine->Step(0);
    EXPECT_EQ(m->eventCount, 0.f);
    EXPECT_EQ(m->eventCountSign, -1);
    // Now moving down, 0 - 0.078 is clamped back to 0 and the sign flips again; the rise begins a
    // frame later.
    engine->Step(0.1f);
    EXPECT_EQ(m->eventCount, 0.f);
    EXPECT_EQ(m->eventCountSign, 1);
    engine->Step(0.1f);
    EXPECT_NEAR(m->eventCount, 0.078f, 1e-6f);
    EXPECT_EQ(m->eventCountSign, 1);
}

TEST_F(TimingMeterTest, TheTapReportsOnceWithItsPopUpAndStopsTheNeedle) {
    for (bool win : {true, false}) {
        // Each case is a new event of the level.
        level->doingEvent = false;
        level->subLevel = 1;
        level->failedLevelReported = false;
        // Playing again, so that the silence checked below is the dance's doing.
        audio->OnPlayBackground(AudioClip::Create("backgroundRunner", 100));
        // The counts below are totals, so the logs must be empty before each case.
        Log::Clear();
        AudioPlayLog::Clear();
        Services::localHaptics()->Clear();
        EventDance* m = Show(Build<EventDance>());
        Frames(1);
        EXPECT_FALSE(audio->audioSourceBackground->isPlaying()) << "the dance has its own music";
        // 0.3 is beyond the half width of 0.14, so this spot is outside the window. Going towards
        // the roomier side keeps it on the dial: a centre of 0.4 gives 0.7, one of 0.6 gives 0.3.
        const float away = m->correctSpot + (m->correctSpot < 0.5f ? 0.3f : -0.3f);
        EXPECT_EQ(VerdictAt(m, win ? m->correctSpot : away), win);
        // The tap takes the last frame's verdict, not one for where the needle is now.
        m->eventCount = win ? away : m->correctSpot;
        m->eventButton->Press();
        EXPECT_EQ(Count("Cleared level_4_1"), win ? 1 : 0);
        EXPECT_EQ(Count("Failed level_4_1"), win ? 0 : 1);
        EXPECT_EQ(m->celebrationPopUp->activeSelf(), win);
        EXPECT_EQ(m->failedPopUp->activeSelf(), !win);
        EXPECT_EQ(AudioPlayLog::Count("dancing"), 1);
        EXPECT_EQ(Pulses(), std::vector<std::string>{"pop"});
        EXPECT_FALSE(m->tapTimedEvent);
        EXPECT_FALSE(m->eventButton->interactable);

        const float stopped = m->eventCount;
        Frames(10);
        EXPECT_EQ(m->eventCount, stopped) << "the needle stays where it stopped";
        m->eventButton->Press();  // disabled: no second report, sound or pulse
        EXPECT_EQ(Count(win ? "Cleared level_4_1" : "Failed level_4_1"), 1);
        EXPECT_EQ(AudioPlayLog::Count("dancing"), 1);
        // A win moves on to the next sub-level; a loss stays on the same one.
        EXPECT_EQ(level->subLevel, win ? 2 : 1);
        EXPECT_TRUE(level->doingEvent);
    }
}

TEST_F(TimingMeterTest, ShowingAgainDrawsANewWindowButTheNeedleSweepsOnFromWhereItWas) {
    EventDance* m = Show(Build<EventDance>());
    Frames(5, 0.1f);
    // A position and direction unlike the starting ones, 0 and 1, so that a reset on showing would
    // be noticed.
    m->eventCountSign = -1;
    m->eventCount = 0.4f;
    m->TapLauncher();
    level->doingEvent = false;
    m->gameObject().SetActive(false);
    const float spot = m->correctSpot;

    Show(m);
    EXPECT_NE(m->correctSpot, spot);
    EXPECT_NEAR(m->redFillLeft->fillAmount(), m->correctSpot - 0.14f, 1e-6f);
    EXPECT_TRUE(m->tapTimedEvent);
    EXPECT_TRUE(m->eventButton->interactable);
    EXPECT_EQ(m->eventCount, 0.4f);
    EXPECT_EQ(m->eventCountSign, -1);
    // Showing draws the needle at the 0 end though the position is still 0.4. The next frame moves
    // on from 0.4 to 0.322 and the needle jumps to about 32 degrees.
    EXPECT_NEAR(NeedleDegrees(m), 90, 1e-3f) << "shown at the 0 end";
    engine->Step(0.1f);
    EXPECT_NEAR(m->eventCount, 0.4f - 0.078f, 1e-6f);
    EXPECT_NEAR(NeedleDegrees(m), 90 - 180 * (0.4f - 0.078f), 0.01f);
}

}  // namespace
