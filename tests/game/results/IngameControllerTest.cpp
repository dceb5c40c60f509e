/*
 * Drives an IngameController through the HudTest scene: its drag meter, the switching of its
 * parts, the event captions, the counting gem number and the icons that fly to it. The counting
 * tests keep three numbers apart: GameData::gems is the balance, hud->gems is what the counter has
 * settled on, and the text is what shows at the moment. They change the balance, start a count,
 * step frames and check when the other two catch up. Icons leave the pool in listOfGems on a
 * pick-up and come back to it on landing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/results/IngameController.h"
#include "game/results/ReceiveGem.h"
#include "game/runway/PlayerCamMirror.h"
#include "game/tween/EventTween.h"
#include "tests/game/results/HudFixture.h"

namespace hudtest {
namespace {

// std::stoi throws when the text does not begin with a number, so this is for labels known to hold
// one.
int Shown(const Text* t) {
    return std::stoi(t->text);
}

// --- drag meter ---

TEST_F(HudTest, TheDragMeterMovesAtItsSpeedAndSnapsOntoItsTarget) {
    Build();
    struct Case {
        int pieces;
        float target;
        int framesAtLeast, framesAtMost;  // from the fill the previous case left
    };
    // 0 -> 0.6 at 0.02 a frame is 30 frames; down to 0.2 is 20; 5 pieces fill the whole meter.
    const std::vector<Case> cases = {
        {3, 0.6f, 29, 31}, {1, 0.2f, 19, 21}, {5, 1.f, 39, 41}, {0, 0.f, 49, 51}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pieces);
        const float from = meter->fillAmount();
        // Sets only the target, pieces / 5, so 3 pieces give 0.6; the fill itself follows frame by
        // frame.
        hud->UpdateDragMeter(c.pieces);
        EXPECT_FLOAT_EQ(hud->desiredFillAmount, c.target);
        int frames = 0;
        // An exact comparison can end the loop because the meter snaps onto its target. One that
        // hovered around it would run to the cap of 200 and fail the bounds below.
        while (meter->fillAmount() != c.target && frames < 200) {
            Frames(1);
            ++frames;
            // Never more than one step past the target on the way.
            EXPECT_LE(std::fabs(meter->fillAmount() - from),
                      std::fabs(c.target - from) + hud->speed * kDt + 1e-5f);
        }
        // The bounds leave a frame either way for rounding: 0.2 to 1 is 0.8 / 0.02 = 40 frames,
        // and 1 back to 0 is 50.
        EXPECT_GE(frames, c.framesAtLeast);
        EXPECT_LE(frames, c.framesAtMost);
        Frames(10);
        EXPECT_EQ(meter->fillAmount(), c.target);  // exactly, and it stays there
    }
}

TEST_F(HudTest, EachFrameTheHudTakesThePlayerFromTheGameManager) {
    Build();
    hud->player.reset();
    Frames(1);
    EXPECT_EQ(hud->player.get(), player);
    // An empty player is taken over just like a real one, so the HUD does not hold on to a player
    // the manager has let go.
    game->player.reset();
    Frames(1);
    EXPECT_EQ(hud->player.get(), nullptr);
}

// --- showing and hiding ---

TEST_F(HudTest, MeterCounterAndMirrorShowAndHideAsAsked) {
    Build();
    // Build makes no mirror, so this test adds one and hands it to the HUD itself.
    SceneObject* mirror = engine.CreateObject("playerMirror", &hud->transform());
    hud->playerMirror = mirror->AddComponent<PlayerCamMirror>();
    GameData::gems = 42;

    hud->SetDragMeter(false);
    EXPECT_FALSE(meter->gameObject().activeSelf());
    EXPECT_FALSE(hud->dragMeterBackground->activeSelf());
    hud->SetDragMeter(true);
    EXPECT_TRUE(meter->gameObject().activeSelf());
    EXPECT_TRUE(hud->dragMeterBackground->activeSelf());

    hud->SetGemCounter(false);
    EXPECT_FALSE(hud->gemCounter->activeSelf());
    hud->SetGemCounter(true);  // showing refreshes the number
    EXPECT_TRUE(hud->gemCounter->activeSelf());
    EXPECT_EQ(counter->text, "42");
    EXPECT_EQ(hud->gems, 42);

    hud->hideUI();
    EXPECT_FALSE(mirror->activeSelf());
    EXPECT_FALSE(meter->gameObject().activeSelf());
    EXPECT_TRUE(
        hud->dragMeterBackground->activeSelf());  // the frame is the meter's switch's, not hideUI's
    EXPECT_FALSE(hud->gemCounter->activeSelf());

    // Without a mirror hideUI still hides the rest.
    hud->playerMirror.reset();
    hud->SetGemCounter(true);
    hud->hideUI();
    EXPECT_FALSE(hud->gemCounter->activeSelf());
}

// --- event captions ---

TEST_F(HudTest, TheEventCaptionsNameTheEventOfThePlayersSpot) {
    Build();
    struct Case {
        SpecialEvent event;
        const char* text;
        const char* buttonText;
    };
    // Two events change only the caption, so the button keeps "before". The value 7 changes
    // neither text, which shows that an event without words leaves the old ones standing.
    const std::vector<Case> cases = {
        {SpecialEvent::Dancing, "DANCE OFF", "DANCE!"},
        {SpecialEvent::Singing, "SING OFF", "SING!"},
        {SpecialEvent::Photoshoot, "PHOTOSHOOT", "before"},
        {SpecialEvent::Twerking, "TWERK IT", "before"},
        {static_cast<SpecialEvent>(7), "before", "before"},
    };
    // Lets the HUD take its player from the game manager; the captions depend on that player's
    // event spot.
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        caption->text = "before";
        button->text = "before";
        node->specialEventType = c.event;
        hud->SetEventText(true);
        EXPECT_EQ(caption->text, c.text);
        EXPECT_EQ(button->text, c.buttonText);
        EXPECT_TRUE(caption->gameObject().activeSelf());
        hud->SetEventText(false);
        EXPECT_EQ(caption->text, c.text);  // hiding keeps the words
        EXPECT_FALSE(caption->gameObject().activeSelf());
    }
}

TEST_F(HudTest, WithoutAnEventSpotTheCaptionKeepsItsTextAndStillShows) {
    Build();
    player->eventNode.reset();
    caption->text = "before";
    hud->SetEventText(true);
    EXPECT_EQ(caption->text, "before");
    EXPECT_TRUE(caption->gameObject().activeSelf());
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no event spot"));
}

// --- counting ---

TEST_F(HudTest, ACountEndsOnTheBalanceAndTimeZeroShowsItAtOnce) {
    Build();
    GameData::gems = 100;
    hud->TimedGemCounter(0.4f, 0, Ease::Linear);
    // Half of a linear 0.4 s count to 100 should show about 50; the limits of 30 and 70 leave room
    // for a few frames.
    Seconds(0.2f);
    EXPECT_GT(Shown(counter), 30);
    EXPECT_LT(Shown(counter), 70);
    EXPECT_EQ(hud->gems, 0);  // settles only when the count ends

    // Time zero: the balance at once, and the count already running ends on that same balance.
    GameData::gems = 100;
    hud->TimedGemCounter(0, 0, Ease::Linear);
    EXPECT_EQ(counter->text, "100");
    EXPECT_EQ(hud->gems, 100);
    // The earlier count was not stopped by the call with time zero: on the next frame it writes
    // its own number over the 100, roughly half of it, and climbs on from there.
    Frames(1);
    EXPECT_LT(Shown(counter), 100);  // still counting
    Seconds(0.25f);
    EXPECT_EQ(counter->text, "100");
    // The handle is emptied when the count ends. By now 12 + 1 + 15 = 28 frames have passed,
    // against the 24 that 0.4 s takes.
    EXPECT_EQ(hud->countingGemTween, nullptr);
}

TEST_F(HudTest, ASecondCountCarriesOnFromTheNumberOnScreen) {
    Build();
    GameData::gems = 100;
    hud->TimedGemCounter(0.4f, 0, Ease::Linear);
    Seconds(0.1f);
    const int onScreen = Shown(counter);
    // A quarter of the way in, the label should be near 25. Unless it is clearly above 0, a second
    // count that wrongly began at 0 would go unnoticed.
    ASSERT_GT(onScreen, 10);
    GameData::gems = 200;
    hud->TimedGemCounter(0.4f, 0, Ease::Linear);
    std::vector<int> seen;
    // Thirty frames outlast the 24 of the second count, so the last sample is its end value.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        seen.push_back(Shown(counter));
    }
    // No jump back to the settled 0: it climbs from where it was.
    EXPECT_GE(seen.front(), onScreen);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
    EXPECT_EQ(seen.back(), 200);
    EXPECT_EQ(hud->gems, 200);
}

TEST_F(HudTest, AGemThatLandsDuringACountIsOnTheCounterWhenTheCountEnds) {
    Build();
    GameData::gems = 50;
    hud->TimedGemCounter(0.4f, 0.1f, Ease::OutQuad);
    Seconds(0.2f);
    // Raises the balance from 50 to 51 while the count is under way. A count that fixed its end
    // value at the start would finish on 50 and hide this gem.
    game->AddToGems(false);  // a gem icon lands mid-count
    Seconds(0.4f);
    EXPECT_EQ(counter->text, "51");
    EXPECT_EQ(hud->gems, 51);
}

TEST_F(HudTest, ACountOverTextThatIsNoNumberStartsFromTheSettledBalance) {
    Build();
    GameData::gems = 10;
    // Settles the counter on 10, so that a start from there differs from a start at 0, which would
    // show only 1 or 2 after a frame.
    hud->UpdateGemCounter();
    GameData::gems = 40;
    hud->TimedGemCounter(0.4f, 1, Ease::Linear);
    counter->text = "<b>many</b>";
    // This call finds a count under way and looks to the label for its starting number, but the
    // label no longer holds one.
    hud->TimedGemCounter(0.4f, 0, Ease::Linear);
    Frames(1);
    EXPECT_GE(Shown(counter), 10);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "shows no number"));
    Seconds(0.5f);
    EXPECT_EQ(counter->text, "40");
}

// --- flying gem icons ---

TEST_F(HudTest, AGemIconFliesToTheCounterLandsIntoThePoolAndIsReusedByTheNextGem) {
    Build();
    GameData::gems = 7;
    hud->ReceiveGemAnimation();
    ASSERT_EQ(holder->transform().childCount(), 2u);  // the end marker and the new icon
    SceneObject* icon = &holder->transform().GetChild(1)->gameObject();
    EXPECT_EQ(icon->name, "gemIcon(Clone)");
    EXPECT_EQ(icon->transform().localPosition(), IngameController::kIconStart);
    EXPECT_EQ(icon->transform().localScale(), IngameController::kIconScale);

    // Half of the 0.4 s flight, so x should be near 300 / 2 = 150.
    Seconds(0.2f);
    const Vector3 half = icon->transform().localPosition();
    EXPECT_NEAR(half.x, kEnd.x / 2, 10);
    EXPECT_EQ(GameData::gems, 7);  // counted on landing, not on pick-up
    // Brings the total to 0.45 s, a little past the landing at 0.4 s.
    Seconds(0.25f);
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_EQ(icon->transform().localPosition(), kEnd);
    ASSERT_EQ(hud->listOfGems.size(), 1u);
    EXPECT_EQ(hud->listOfGems[0].get(), icon);
    EXPECT_EQ(GameData::gems, 8);
    EXPECT_EQ(counter->text, "8");

    // Takes the pooled icon out, puts it back at the start and switches it on. The child count
    // staying at 2 shows that none was made.
    hud->ReceiveGemAnimation();
    EXPECT_EQ(holder->transform().childCount(), 2u);  // no new icon
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_EQ(icon->transform().localPosition(), IngameController::kIconStart);
    EXPECT_TRUE(hud->listOfGems.empty());
    Seconds(0.45f);
    EXPECT_EQ(GameData::gems, 9);
    EXPECT_EQ(hud->listOfGems.size(), 1u);
}

TEST_F(HudTest, GemsInFlightTogetherGrowThePoolByOneIconEach) {
    Build();
    hud->ReceiveGemAnimation();
    // The first icon is still in the air after three frames, so the pool is empty and the second
    // gem needs an icon of its own.
    Frames(3);
    hud->ReceiveGemAnimation();
    Seconds(0.5f);
    EXPECT_EQ(GameData::gems, 2);
    EXPECT_EQ(hud->listOfGems.size(), 2u);
    for (int i = 0; i < 2; ++i) hud->ReceiveGemAnimation();
    hud->ReceiveGemAnimation();  // the pool is empty again: a third icon
    Seconds(0.5f);
    // Two gems from the first round and three from the second.
    EXPECT_EQ(GameData::gems, 5);
    EXPECT_EQ(hud->listOfGems.size(), 3u);
    // Three icons and the end marker.
    EXPECT_EQ(holder->transform().childCount(), 4u);
}

TEST_F(HudTest, ALandingReportedTwiceCountsOnceAndPoolsOnce) {
    Build();
    hud->ReceiveGemAnimation();
    Frames(1);
    SceneObject* icon = &holder->transform().GetChild(1)->gameObject();
    // An authored landing animation and the move may both report the arrival.
    EXPECT_TRUE(icon->SendMessage("SetIconInactive"));
    // The message has already landed the icon, so this is the second report. The end of the move
    // would fall within the 0.5 s below, and it must not add a gem either.
    icon->GetComponent<ReceiveGem>()->SetIconInactive();
    Seconds(0.5f);
    EXPECT_EQ(GameData::gems, 1);
    ASSERT_EQ(hud->listOfGems.size(), 1u);
    // An icon listed twice could be handed to two pick-ups at once, so adding one that already
    // waits in the pool changes nothing.
    hud->AddGemToReusableList(icon);
    EXPECT_EQ(hud->listOfGems.size(), 1u);
}

TEST_F(HudTest, AGoneIconIsSkippedAndAHudWithoutAnIconCountsTheGemAtOnce) {
    Build();
    hud->ReceiveGemAnimation();
    Seconds(0.5f);
    ASSERT_EQ(hud->listOfGems.size(), 1u);
    // The pool's entry outlives its object and reads empty after the next frame, so the following
    // pick-up has to pass over it.
    engine.Destroy(hud->listOfGems[0].get());
    Frames(1);
    hud->ReceiveGemAnimation();  // the pooled icon is gone: a fresh one flies
    Seconds(0.5f);
    EXPECT_EQ(GameData::gems, 2);
    // One entry, not two: the empty one was dropped when it was passed over.
    EXPECT_EQ(hud->listOfGems.size(), 1u);

    hud->listOfGems.clear();
    // With neither a template nor a pooled icon there is no landing to wait for, so the gem counts
    // within the call; no frame is stepped before the checks.
    hud->gemIcon = Template{};
    hud->ReceiveGemAnimation();
    EXPECT_EQ(GameData::gems, 3);
    EXPECT_EQ(counter->text, "3");
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no gem icon to fly"));
}

// Mended: an icon template without its ReceiveGem never landed, so the gem never reached the
// balance and every pick-up left one more icon standing at the start.
TEST_F(HudTest, AnIconThatCannotFlyCountsItsGemAtOnceAndWaitsInThePool) {
    Build();
    hud->gemIcon = Template{"gemIcon", [](SceneObject&) {}};
    // No frame passes between the calls. Each one counts its gem and returns the icon to the pool
    // before the next asks for one, so a single icon serves all three.
    for (int i = 0; i < 3; ++i) hud->ReceiveGemAnimation();
    EXPECT_EQ(GameData::gems, 3);
    EXPECT_EQ(counter->text, "3");
    EXPECT_EQ(holder->transform().childCount(), 2u) << "one icon, reused";
    ASSERT_EQ(hud->listOfGems.size(), 1u);
    EXPECT_FALSE(hud->listOfGems[0]->activeSelf());
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "has no ReceiveGem"));
}

}  // namespace
}  // namespace hudtest

namespace hudtest {
namespace {

TEST_F(HudTest, WithoutAGameManagerALandedGemStillJoinsTheBalance) {
    Build();
    engine.Destroy(&game->gameObject());
    // Carries out the destroy, so that the manager is really gone when the gem lands.
    Frames(1);
    GameData::gems = 4;
    hud->ReceiveGemAnimation();
    Seconds(0.5f);
    EXPECT_EQ(GameData::gems, 5);
    EXPECT_EQ(counter->text, "5");
    // Searches the scene instead of asking for an instance, so the check cannot itself bring a
    // manager into being.
    EXPECT_EQ(engine.FindObjectOfType<GameManager>(), nullptr);  // the HUD made none
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no GameManager"));
}

}  // namespace
}  // namespace hudtest
