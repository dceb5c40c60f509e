// The lose screen: its opening, the countdown's label and ring, the one reload that declining or
// running out of time makes, the second chance for a rewarded advertisement in its two kinds (the
// revive after a lost event, the bribe after a lost finish) and what a failed advertisement
// leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/results/LoseFixture.h"

namespace losetest {
namespace {

// The part after the point: 3.4 gives 0.4 and 3 gives 0. It is the expected ring fill for a given
// time left, since the ring runs from full to empty within one second and starts again.
float Fraction(float x) {
    return x - std::floor(x);
}

// The screen as the runway opens it, with the given offer.
void Open(LoseController& lose, const Ref<SceneObject>& offer) {
    // The order matters: the reset hides both offer captions, as the first test checks, so an
    // offer switched on before it would be lost and Placement would answer for the bribe.
    lose.ResetUI();
    if (offer) offer->SetActive(true);
    lose.Show();
}

// ------------------------------------------------------------------ opening

TEST_F(LoseTest, ResetThenOpeningAnimatesTheTintCaptionBoxAndDecline) {
    Build();
    // Left over from an earlier showing.
    lose->reviveText->SetActive(true);
    // The resting tint has alpha 0, so the comparison with kTint below holds only if the reset
    // rewinds this alpha as well as the label and the caption.
    overlay->color.a = 0.9f;
    label->text = "3";
    lose->ResetUI();
    EXPECT_FALSE(lose->reviveText->activeSelf());
    EXPECT_FALSE(lose->bribeText->activeSelf());
    EXPECT_EQ(overlay->color, kTint);
    // The caption starts closed in height alone, the box in both width and height; z stays 1 in
    // both.
    EXPECT_EQ(lose->FailTextTransform->transform().localScale(), (Vector3{1, 0, 1}));
    EXPECT_EQ(lose->continueBoxRect->transform().localScale(), (Vector3{0, 0, 1}));
    EXPECT_FALSE(rv->enabled());
    // The button's object is hidden while the component stays enabled, so decline can be pressed
    // as soon as the opening switches its object on.
    EXPECT_FALSE(decline->gameObject().activeSelf());
    EXPECT_TRUE(decline->enabled());
    EXPECT_EQ(declineText->color.a, 0);
    EXPECT_EQ(label->text, "8");
    EXPECT_EQ(ring->fillAmount(), 1);
    // The clock starts at 9 although the label says 8: the 8 is held for the first two seconds,
    // until 7 are left.
    EXPECT_FLOAT_EQ(lose->timeCount, 9);
    EXPECT_TRUE(lose->isActive);

    lose->bribeText->SetActive(true);
    lose->Show();
    EXPECT_TRUE(rv->enabled()) << "the second chance is live at once";
    // What the screen should show at one moment after opening. A value of -1 stands for a tween
    // under way, where the test asks just for something strictly between start and end and so does
    // not depend on the curve.
    struct Moment {
        float at;
        float tint;
        float captionY;
        float box;
        float declineAlpha;
    };
    // The tint in 0.35 s, the caption opening from 0.2 s to 0.6 s, the box from 1 s to 1.45 s,
    // the decline caption from 1.5 s to 1.7 s, to two thirds.
    const std::vector<Moment> moments = {{0.1f, -1, 0, 0, 0},    {0.4f, 0.9f, -1, 0, 0},
                                         {0.7f, 0.9f, 1, 0, 0},  {1.2f, 0.9f, 1, -1, 0},
                                         {1.6f, 0.9f, 1, 1, -1}, {1.8f, 0.9f, 1, 1, 0.67f}};
    float at = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        // Moments are measured from the opening but Seconds moves on from now, so the difference
        // is stepped: from 0.1 to 0.4 that is 0.3 s, or 15 frames.
        Seconds(m.at - at);
        at = m.at;
        auto between = [](float v) { return v > 0 && v < 1; };
        // Dividing by the final alpha brings the running tween into the range 0 to 1 that between
        // expects; the decline caption does the same below with 0.67.
        if (m.tint < 0)
            EXPECT_TRUE(between(overlay->color.a / 0.9f));
        else
            EXPECT_FLOAT_EQ(overlay->color.a, m.tint);
        const float captionY = lose->FailTextTransform->transform().localScale().y;
        if (m.captionY < 0)
            EXPECT_TRUE(between(captionY));
        else
            EXPECT_FLOAT_EQ(captionY, m.captionY);
        const Vector3 box = lose->continueBoxRect->transform().localScale();
        EXPECT_EQ(box.x, box.y);
        if (m.box < 0)
            EXPECT_TRUE(between(box.x));
        else
            EXPECT_FLOAT_EQ(box.x, m.box);
        if (m.declineAlpha < 0)
            EXPECT_TRUE(between(declineText->color.a / 0.67f));
        else
            EXPECT_FLOAT_EQ(declineText->color.a, m.declineAlpha);
        // The decline button's object comes with its tween's first frame; its words fade later.
        EXPECT_TRUE(decline->gameObject().activeSelf());
    }
    // The alpha is put back to 0 before comparing, so the check is on red, green and blue, which
    // the fade must leave alone.
    const Color ink = declineText->color;
    EXPECT_EQ((Color{ink.r, ink.g, ink.b, 0}), kDeclineInk) << "only the alpha moves";
    const Color tint = overlay->color;
    EXPECT_EQ((Color{tint.r, tint.g, tint.b, 0}), kTint);
}

// ------------------------------------------------------------------ countdown and reload

TEST_F(LoseTest, TheLabelReadsEightForTwoSecondsThenCountsDownAndTheEndReloadsOnce) {
    Build();
    Open(*lose, lose->bribeText);
    EXPECT_EQ(label->text, "8");
    struct Frame {
        float t;
        std::string label;
        float fill;
        int reloads;
    };
    std::vector<Frame> frames;
    // 600 frames are 12 s, three more than the countdown, so a second reload after the end would
    // be recorded too. The frames are stored first because the later checks need the moment at
    // which time ran out.
    for (int i = 1; i <= 600; ++i) {
        Frames(1);
        frames.push_back({i * 0.02f, label->text, ring->fillAmount(), reloads});
    }
    int zeroFrames = 0;
    float timeOut = 0;
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.t);
        const float left = 9 - f.t;
        // Around a whole second the label and the ring both jump, and rounding in the summed frame
        // times may move that jump by a frame. Such frames are skipped: with 3.02 s left nothing
        // is compared, with 3.04 s left the label must be 4 and the fill 0.04.
        const bool nearEdge = std::abs(left - std::round(left)) < 0.03f;
        // Counted before the skip below, because the frames after the end have no time left and
        // would otherwise drop out of the count.
        if (f.label == "0") {
            if (zeroFrames++ == 0) timeOut = f.t;
        }
        if (nearEdge || left <= 0) continue;
        // 8 until 7 seconds are left, then each whole second left rounded up.
        const int shown = left > 7 ? 8 : static_cast<int>(std::ceil(left));
        EXPECT_EQ(f.label, std::to_string(shown));
        // The ring empties once a second.
        EXPECT_NEAR(f.fill, Fraction(left), 1e-3f);
        EXPECT_EQ(f.reloads, 0);
    }
    // With time out at 9 s, which is frame 450, the label must read 0 in 600 - 450 + 1 = 151
    // frames; the 1 is frame 450 itself.
    EXPECT_EQ(zeroFrames, 600 - static_cast<int>(std::lround(timeOut / 0.02f)) + 1)
        << "from the frame time runs out the label stays on 0";
    EXPECT_NEAR(timeOut, 9, 0.021f);
    // 0 shows in the frame in which time runs out; the next frame ends the screen, once.
    for (const Frame& f : frames) {
        if (f.t < timeOut - 0.001f) {
            EXPECT_EQ(f.reloads, 0) << f.t;
        }
        // The frame in which time runs out and the one after it are left open by these two checks.
        // From the second frame after it, 0.04 s on, the count must be 1 and stay there.
        if (f.t > timeOut + 0.03f) {
            EXPECT_EQ(f.reloads, 1) << f.t;
        }
    }
    EXPECT_EQ(ring->fillAmount(), 0);
    EXPECT_FALSE(lose->isActive);
    EXPECT_TRUE(ButtonsOff());
}

// One way for the screen to end. The times lie on both sides of the expiry at 9 s, so that decline
// and countdown compete for the same reload.
struct EndingCase {
    const char* name;
    float declineAt;     // seconds after opening
    bool tapAfterwards;  // a second decline once the screen has ended
};

class EndingTest : public LoseTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(EndingTest, DeclineAndExpiryInTheSameSecondReloadOnce) {
    const EndingCase& c = GetParam();
    Build();
    Open(*lose, lose->reviveText);
    Seconds(c.declineAt);
    const size_t pulses = Pulses().size();
    decline->Press();
    // After 9 s the screen has already ended and its buttons are off, so a pulse is expected just
    // from the presses made before that.
    if (c.declineAt < 9) {
        EXPECT_EQ(Pulses().size(), pulses + 1);
        EXPECT_EQ(Pulses().back(), "pop");
    }
    if (c.tapAfterwards) {
        decline->Press();  // disabled: the tap does nothing
        lose->NoThanks();  // and the call itself does not reload again
        lose->NoContinue();
    }
    // For a decline at 8.96 s this wait runs across the 9 s mark, where a countdown still running
    // would reload again. The early decline at 2 s gets across that mark in the 10 s wait further
    // down.
    Seconds(1.5f);
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(lose->isActive);
    EXPECT_TRUE(ButtonsOff());
    Seconds(10);
    EXPECT_EQ(reloads, 1);
}

INSTANTIATE_TEST_SUITE_P(Lose, EndingTest,
                         ::testing::Values(EndingCase{"DeclineEarly", 2, false},
                                           EndingCase{"DeclineJustBeforeExpiry", 8.96f, false},
                                           EndingCase{"DeclineJustBeforeExpiryTwice", 8.96f, true},
                                           EndingCase{"DeclineJustAfterExpiry", 9.06f, true}),
                         [](const ::testing::TestParamInfo<EndingCase>& info) {
                             return std::string(info.param.name);
                         });

// ------------------------------------------------------------------ the second chance

TEST_F(LoseTest, ARevivedLostEventEndsThePerformanceAndTheRunGoesOn) {
    Build();
    LoseTheEvent();
    ASSERT_TRUE(lose->gameObject().activeSelf());
    EXPECT_TRUE(lose->reviveText->activeSelf());
    EXPECT_EQ(lose->Placement(), "Revive");
    Seconds(1);
    const size_t pulses = Pulses().size();
    rv->Press();
    EXPECT_EQ(Pulses().size(), pulses + 1);
    // The recorded call holds the unit id that the fixture stored in the settings, AR, and then
    // the placement, which tells the two kinds of second chance apart.
    EXPECT_EQ(sdk->calls.back(), "show rv AR Revive");
    EXPECT_TRUE(lose->adPending());
    EXPECT_TRUE(ButtonsOff());
    EXPECT_FALSE(lose->isActive);

    const int runsBefore = RunTriggers();
    Rewarded();
    EXPECT_FALSE(lose->gameObject().activeSelf());
    EXPECT_FALSE(game->gameOver);
    EXPECT_TRUE(game->playing);
    // The two waits close in on the 1.2 s delay: after 58 frames, 1.16 s, there is no new run
    // trigger, and after four more, 1.24 s, there is exactly one.
    Seconds(1.16f);
    EXPECT_EQ(RunTriggers(), runsBefore);
    Seconds(0.08f);
    EXPECT_EQ(RunTriggers(), runsBefore + 1) << "running again 1.2 s after the revive";
    EXPECT_FALSE(level->doingEvent);
    EXPECT_FALSE(win->gameObject().activeSelf()) << "back to the run, not to the win screen";
    // Longer than a whole countdown, so one that had gone on behind the revived run would show up
    // as a reload.
    Seconds(10);
    EXPECT_EQ(reloads, 0);
}

TEST_F(LoseTest, ABribeAfterALostFinishOpensTheWinScreenWithTheLevelStillFailed) {
    Build();
    LoseAtTheJudges();
    ASSERT_TRUE(lose->gameObject().activeSelf());
    EXPECT_TRUE(lose->bribeText->activeSelf());
    EXPECT_EQ(lose->Placement(), "Bribe");
    rv->Press();
    EXPECT_EQ(sdk->calls.back(), "show rv AR Bribe");
    Rewarded();
    EXPECT_FALSE(lose->gameObject().activeSelf());
    EXPECT_TRUE(win->gameObject().activeSelf());
    EXPECT_EQ(p.anim->TriggerCount("Cry"), 1) << "bribed, but the outfit still lost";
    // Unlike a revive, the bribe leaves the game over: the win screen opens, but the run does not
    // go on.
    EXPECT_TRUE(game->gameOver);
    Seconds(10);
    EXPECT_EQ(reloads, 0);
}

TEST_F(LoseTest, WithNeitherOfferShownTheSecondChanceIsTheBribe) {
    Build();
    Open(*lose, nullptr);
    EXPECT_EQ(lose->Placement(), "Bribe");
    lose->reviveText->SetActive(true);
    EXPECT_EQ(lose->Placement(), "Revive");
    // The revive caption is still switched on here, so the answer changes because its parent
    // screen is hidden, not because of the caption's own state.
    lose->gameObject().SetActive(false);
    EXPECT_EQ(lose->Placement(), "Bribe") << "a hidden screen shows no offer";
}

// How the advertisement fails. The answer is a pointer to a fixture method, called on the running
// test, which lets one test body serve a fail inside the press and a fail that comes later.
struct FailedAdCase {
    const char* name;
    void (LoseTest::*answer)();  // null: no advertisement is ready, the fail comes at once
};

class FailedAdTest : public LoseTest, public ::testing::WithParamInterface<FailedAdCase> {};

TEST_P(FailedAdTest, AFailedAdvertisementRevivesNothingAndResumesAtTheTimeLeft) {
    const FailedAdCase& c = GetParam();
    Build();
    GameData::gems = 120;
    LoseTheEvent();
    sdk->rewardedReady = c.answer != nullptr;
    // The tolerance on the time left covers the fixture: the screen opens 4 s into its 4.02 s
    // wait, so a frame of the countdown may be gone before these 5.6 s begin.
    Seconds(5.6f);  // 3.4 s left
    const float left = lose->timeCount;
    ASSERT_NEAR(left, 3.4f, 0.03f);
    const std::string labelThen = label->text;
    const int runsBefore = RunTriggers();
    rv->Press();
    if (c.answer) {
        // The countdown waits for the advertisement.
        EXPECT_TRUE(lose->adPending());
        EXPECT_TRUE(ButtonsOff());
        // Five seconds are more than the 3.4 s left, so a countdown that did not wait would have
        // ended the screen here. The exact comparison after it shows that not even one frame was
        // taken off.
        Seconds(5);
        EXPECT_EQ(lose->timeCount, left);
        EXPECT_EQ(label->text, labelThen);
        EXPECT_EQ(reloads, 0);
        (this->*c.answer)();
    }
    EXPECT_FALSE(lose->adPending());
    EXPECT_TRUE(lose->isActive);
    EXPECT_EQ(lose->timeCount, left) << "resumed where it stopped";
    EXPECT_TRUE(ButtonsLive());
    EXPECT_TRUE(lose->gameObject().activeSelf());
    EXPECT_TRUE(game->gameOver);
    EXPECT_FALSE(game->playing);
    EXPECT_EQ(GameData::gems, 120) << "a failed advertisement takes nothing";
    // About 0.1 s is left after this, which rounds up to the label 1. The next 0.2 s cross zero
    // and include the following frame, in which the reload is made.
    Seconds(3.3f);
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(label->text, "1");
    Seconds(0.2f);
    EXPECT_EQ(reloads, 1) << "the rest of the countdown ran out";
    EXPECT_EQ(RunTriggers(), runsBefore) << "no revive";
    EXPECT_FALSE(win->gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Lose, FailedAdTest,
                         ::testing::Values(FailedAdCase{"NotReady", nullptr},
                                           FailedAdCase{"ClosedEarly", &LoseTest::ClosedEarly},
                                           FailedAdCase{"DisplayFailed", &LoseTest::DisplayFailed}),
                         [](const ::testing::TestParamInfo<FailedAdCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(LoseTest, WithoutAnAdManagerTheButtonOnlyPulses) {
    Build();
    engine->Destroy(&ads->gameObject());
    Frames(1);
    // Makes sure the manager is really gone before the press; with one in place the button would
    // start an advertisement and stop the countdown.
    ASSERT_EQ(AdManager::Instance(), nullptr);
    Open(*lose, lose->bribeText);
    Seconds(2);
    const float left = lose->timeCount;
    const size_t pulses = Pulses().size();
    rv->Press();
    EXPECT_EQ(Pulses().size(), pulses + 1);
    EXPECT_TRUE(lose->isActive);
    EXPECT_TRUE(ButtonsLive());
    Frames(1);
    EXPECT_LT(lose->timeCount, left) << "the countdown goes on";
    // 2 s, one frame and 7.2 s make 9.22 s since the opening, just past the end of a countdown
    // that was not held up.
    Seconds(7.2f);
    EXPECT_EQ(reloads, 1) << "and still ends the screen";
}

TEST_F(LoseTest, TheSecondChanceGrantedIsTheOneTheAdvertisementWasWatchedFor) {
    Build();
    LoseTheEvent();
    rv->Press();
    EXPECT_EQ(sdk->calls.back(), "show rv AR Revive");
    // Whatever hides the offer while the advertisement plays, it was watched for a revive.
    lose->reviveText->SetActive(false);
    Rewarded();
    EXPECT_FALSE(game->gameOver);
    EXPECT_TRUE(game->playing);
    EXPECT_FALSE(win->gameObject().activeSelf()) << "a revive does not turn into a won level";
}

TEST_F(LoseTest, AnAdvertisementThatEndsAfterTheScreenIsGoneChangesNothing) {
    Build();
    LoseAtTheJudges();
    rv->Press();
    // The advertisement is still open, so its end is reported to a screen that no longer exists.
    // The fixture's lose pointer must not be used from here on.
    engine->Destroy(&lose->gameObject());
    Frames(1);
    Log::Clear();
    Rewarded();
    EXPECT_FALSE(win->gameObject().activeSelf());
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "after the lose screen was gone"));
    Frames(10);
    EXPECT_EQ(reloads, 0);
}

TEST_F(LoseTest, ARewardWithNoPlayerToReviveReloadsRatherThanLeaveNothingOnScreen) {
    Build();
    LoseAtTheJudges();
    rv->Press();
    // Takes the player away between the press and the reward, so the bribe is granted with nobody
    // to give it to. The reload is checked without running a frame, so it has to come from the
    // reward itself.
    game->player.reset();
    Rewarded();
    EXPECT_FALSE(lose->gameObject().activeSelf());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no player to bribe for; reloading the level"));
    EXPECT_EQ(reloads, 1);
}

TEST_F(LoseTest, AScreenWithMissingPartsSaysSoAndStillEnds) {
    Build();
    // Only the screen's own references are cleared; the objects remain in the scene. The warning
    // must name the three parts in one message, and the countdown must end the screen without a
    // label to write to.
    lose->overlay.reset();
    lose->countdownText.reset();
    lose->rvButton.reset();
    Log::Clear();
    Open(*lose, lose->bribeText);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "has no overlay, rvButton, countdownText"));
    Seconds(9.1f);
    EXPECT_EQ(reloads, 1);
}

}  // namespace
}  // namespace losetest
