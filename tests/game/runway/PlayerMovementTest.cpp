// The player's walk: the drag steering (no finger, a new touch, the edges, the screen's shape),
// speeding up, the fall and getting up, the automatic walks to the judges and to an event spot,
// the smooth turn, and the running style.
#include <cmath>

#include "game/runway/EventNode.h"
#include "tests/game/runway/PlayerFixture.h"

using namespace runwaytest;

namespace {
constexpr float kH = 2436;  // the fixture screen's height in pixels
// Lateral target change of a drag of dx pixels on a screen kH high.
float TargetFor(float dx) {
    // The drag is measured against the screen's height, and a full height is worth 15 units: 100
    // px gives 100 / 2436 * 15 = 0.616, and 300 px gives 1.847.
    return dx / kH * 15.f;
}
}  // namespace

class PlayerMovementTest : public RunwayTest {};

TEST_F(PlayerMovementTest, WithoutAFingerTheLaneStaysAndTheWalkSpeedsUpToSixInAFifthOfASecond) {
    BuildScene();
    Frames(1);
    Play();
    Frames(9);
    EXPECT_LT(p.controller->speedZ, 6.f);
    Frames(1);
    EXPECT_FLOAT_EQ(p.controller->speedZ, 6.f);
    const float z = p.controller->transform().position().z;
    // Fifty frames of 0.02 s make one second, so the distance covered in z equals the speed.
    Frames(50);
    EXPECT_NEAR(p.controller->transform().position().z - z, 6.f, 1e-3f);
    EXPECT_FLOAT_EQ(p.controller->transform().position().x, 0.f);
    EXPECT_FLOAT_EQ(p.controller->targetX, 0.f);
    EXPECT_FLOAT_EQ(PlayerController::deltaTouchPosRelative.x, 0.f);
}

TEST_F(PlayerMovementTest, OnlyWalksWhilePlayingAndWithTheCheatMenuClosed) {
    BuildScene();
    Frames(1);
    // Set by hand, without Play(), so that the flag is on in all three stretches and only playing
    // and cheatsOpened decide whether he moves.
    p.controller->doAccelerate = true;
    Frames(20);
    EXPECT_EQ(p.controller->transform().position().z, 0.f) << "before the run starts";
    game->playing = true;
    game->cheatsOpened = true;
    Frames(20);
    EXPECT_EQ(p.controller->transform().position().z, 0.f) << "cheat menu open";
    game->cheatsOpened = false;
    Frames(20);
    EXPECT_GT(p.controller->transform().position().z, 0.f);
}

TEST_F(PlayerMovementTest, ANewTouchElsewhereNeverJumpsSideways) {
    BuildScene();
    Frames(1);
    Play();
    // A physics step runs before the frame's input is read: a move steers from the next frame.
    Pointer(true, 500);
    Frames(1);
    Pointer(true, 600);
    // The first frame reads the move and the second steers by it; after one frame the target would
    // still be unchanged.
    Frames(2);
    EXPECT_NEAR(p.controller->targetX, TargetFor(100), 1e-4f);
    Pointer(false, 0);
    Frames(3);
    // Measured from the old touch at 600 this would be a 400 px drag, 2.46 units sideways.
    Pointer(true, 1000);  // far from where the last touch ended
    Frames(1);
    EXPECT_TRUE(PlayerController::touchDown);
    EXPECT_FLOAT_EQ(PlayerController::deltaTouchPosRelative.x, 0.f);
    // Steering lags the input by a frame, so a wrong jump would only show in the target now.
    Frames(1);
    EXPECT_NEAR(p.controller->targetX, TargetFor(100), 1e-4f);
    // Drags add up across touches: 100 px from the first and 50 px from this one make 150 px, a
    // target of 0.924.
    Pointer(true, 1050);
    Frames(2);
    EXPECT_NEAR(p.controller->targetX, TargetFor(150), 1e-4f);
}

TEST_F(PlayerMovementTest, ADragPastTheEdgeStopsThereAndDraggingBackMovesBackAtOnce) {
    BuildScene();
    Frames(1);
    Play();
    Pointer(true, 0);
    Frames(1);
    for (int i = 1; i <= 40; ++i) {
        // The edge at 3.5 is reached after about 568 px, in the sixth step. The remaining steps
        // push against it, which would store up to 24.6 units if the target were not clamped.
        Pointer(true, 100.f * i);  // 4000 px: far more than the runway's half-width
        Frames(1);
        EXPECT_LE(p.controller->transform().position().x, 3.5f);
    }
    EXPECT_FLOAT_EQ(p.controller->targetX, 3.5f);
    Frames(30);
    EXPECT_NEAR(p.controller->transform().position().x, 3.5f, 1e-3f);
    // Only 100 px back from the furthest point. The target must leave the edge at once, to 3.5 -
    // 0.616 = 2.884; with the overshoot kept, he would stay pinned until some 3400 px had been
    // undone.
    Pointer(true, 4000 - 100);
    Frames(2);
    EXPECT_NEAR(p.controller->targetX, 3.5f - TargetFor(100), 1e-4f);
    EXPECT_LT(p.controller->transform().position().x, 3.5f);
}

TEST_F(PlayerMovementTest, TheSameDragOnATallAndAWideScreenOfOneHeightSteersAlike) {
    float moved[2];
    const int widths[2] = {1125, 2400};
    for (int i = 0; i < 2; ++i) {
        // Each pass needs fresh process state, because the touch fields are static and would carry
        // over from the first width. Tearing down before setting up also keeps the calls paired
        // with the ones the test framework makes around the body.
        TearDown();
        SetUp();
        Screen::SetSize(widths[i], 2436);
        BuildScene();
        Frames(1);
        Play();
        Pointer(true, 100);
        Frames(1);
        Pointer(true, 400);
        Frames(10);
        moved[i] = p.controller->transform().position().x;
        EXPECT_NEAR(p.controller->targetX, TargetFor(300), 1e-4f) << widths[i];
    }
    // Comparing positions after equally many frames also covers how fast he follows the target,
    // which the target check alone would miss.
    EXPECT_FLOAT_EQ(moved[0], moved[1]);
}

TEST_F(PlayerMovementTest, TheRivalsHazardStopsHimIgnoresDragsUntilHeIsUpThenHeRunsAgain) {
    BuildScene();
    Frames(1);
    Play();
    Frames(20);
    ASSERT_FLOAT_EQ(p.controller->speedZ, 6.f);
    // The finger is already down before the fall, so the later move to 1500 is a real drag of 1000
    // px, or 6.16 units. If it were applied, the target would visibly run to the edge.
    Pointer(true, 500);
    Frames(1);
    // Placed right where he stands, so the overlap is found on the next frame. The Ref turns false
    // once the object is destroyed, which lets the check below tell whether the hazard survived.
    Ref<SceneObject> hazard = Volume("RivalHazard", p.controller->transform().position());
    Frames(1);
    EXPECT_FLOAT_EQ(p.controller->speedZ, 0.f);
    EXPECT_TRUE(p.anim->GetBool("Falling"));
    EXPECT_TRUE(hazard && !hazard->isDestroyPending()) << "the rival's hazard stays";
    const float target = p.controller->targetX;
    const float z = p.controller->transform().position().z;
    Pointer(true, 1500);  // dragged while down, then let go: ignored
    Frames(5);
    Pointer(false, 0);
    Frames(5);
    EXPECT_FLOAT_EQ(p.controller->targetX, target);
    EXPECT_FLOAT_EQ(p.controller->transform().position().z, z);
    EXPECT_EQ(p.anim->GetCurrentStateName(), "Fall");

    // The fall clip's last key gets him up.
    int upAt = -1;
    // Capped at 100 frames, two seconds, so a fall that never ends fails the assertion below
    // instead of hanging the test.
    for (int i = 0; i < 100 && upAt < 0; ++i) {
        Frames(1);
        if (!p.anim->GetBool("Falling")) upAt = i;
    }
    ASSERT_GE(upAt, 0) << "the fall animation never let him up";
    Frames(10);
    EXPECT_FLOAT_EQ(p.controller->speedZ, 6.f) << "full speed again 0.2 s after getting up";
    EXPECT_FLOAT_EQ(p.controller->targetX, target) << "the drag made while down is never applied";
}

TEST_F(PlayerMovementTest,
       TheEndOfRunwayWalkVisitsThreeWaypointsInOrderAtSevenAndAHalfFacingAhead) {
    BuildScene();
    Frames(1);
    Play();
    const Vector3 points[3] = {{1, 0, 3}, {1, 0, 6}, {-1, 0, 9}};
    for (const Vector3& at : points) {
        SceneObject* w = engine->CreateObject("targetLocation");
        w->transform().SetPosition(at);
        p.controller->targetLocations.push_back(w);
    }
    // Switched on only after the waypoints are in the list: with none to visit, the judging would
    // start where he stands.
    p.controller->autoWalk = true;
    // Turned 30 degrees off beforehand, so that facing ahead during the walk has to be brought
    // about and is not just the starting pose.
    p.model->transform().SetRotation(Quaternion::AngleAxis(30, {0, 1, 0}));
    int reached = 0;
    Vector3 last = p.controller->transform().position();
    const float start = Time::time();
    for (int i = 0; i < 400 && p.anim->TriggerCount("Pose") == 0; ++i) {
        Frames(1);
        const Vector3 now = p.controller->transform().position();
        // At 7.5 units per second a 0.02 s frame covers 0.15 units; a longer step would mean he
        // was moved to a waypoint without walking there.
        EXPECT_LE(Vector3::Distance(last, now), 7.5f * 0.02f + 1e-4f);
        // Each waypoint counts as reached within 0.1, where the walk turns to the next.
        if (reached < 3 && Vector3::Distance(now, points[reached]) < 0.1f + 1e-4f) ++reached;
        // Once judging, he turns to the judges.
        if (p.anim->TriggerCount("Pose") == 0) {
            EXPECT_EQ(p.model->transform().rotation(), Quaternion::Identity());
        }
        last = now;
    }
    EXPECT_EQ(reached, 3);
    EXPECT_EQ(p.anim->TriggerCount("Pose"), 1) << "the judging starts once";
    EXPECT_FALSE(p.controller->autoWalk);
    EXPECT_EQ(camera->TriggerCount("Judges"), 1);
    EXPECT_FALSE(game->playing) << "the judging ends the run";
    // The whole way (3.16 + 3 + 3.61 units) at 7.5 units per second.
    const float length =
        Vector3::Distance({0, 0, 0}, points[0]) + 3.f + Vector3::Distance(points[1], points[2]);
    // About 9.77 / 7.5 = 1.30 s. The tolerance of five frames leaves room for turning off within
    // 0.1 of a waypoint and for whole-frame steps.
    EXPECT_NEAR(Time::time() - start, length / 7.5f, 0.1f);
    Frames(50);
    EXPECT_EQ(p.anim->TriggerCount("Pose"), 1) << "the judging starts once";
}

TEST_F(PlayerMovementTest, WithoutWaypointsTheJudgingStartsWhereHeIs) {
    BuildScene();
    Frames(1);
    Play();
    SceneObject* gone = engine->CreateObject("targetLocation");
    p.controller->targetLocations.push_back(gone);
    // The list still has one entry, but its object is gone. The walk must treat that like an empty
    // list: warn and go straight to the judging.
    engine->Destroy(gone);
    p.controller->autoWalk = true;
    Frames(2);
    EXPECT_EQ(p.anim->TriggerCount("Pose"), 1) << "the judging starts once";
    EXPECT_EQ(camera->TriggerCount("Judges"), 1);
    EXPECT_FALSE(p.controller->autoWalk);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no waypoints"));
}

struct EventCase {
    SpecialEvent type;
    const char* camera;
};

class PlayerEventWalkTest : public RunwayTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(PlayerEventWalkTest, ArrivingAtTheSpotIdlesAndOpensTheEventOnceHoweverLongHeStands) {
    BuildScene();
    Frames(1);
    Play();
    Frames(5);
    SceneObject* spot = Volume("Event", p.controller->transform().position());
    auto* node = spot->AddComponent<EventNode>();
    // Keeps the spot at the type set on the next line, which the panel and camera checks depend
    // on.
    node->randomEvent = false;
    node->specialEventType = GetParam().type;
    SceneObject* target = engine->CreateObject("eventTarget");
    target->transform().SetPosition({1.5f, 0, p.controller->transform().position().z + 3});
    node->eventTarget = target;
    node->rival = engine->CreateObject("rival")->AddComponent<RivalController>();
    SceneObject* panels[4];
    for (int i = 0; i < 4; ++i) {
        panels[i] = engine->CreateObject("event" + std::to_string(i));
        panels[i]->SetActive(false);
    }
    // The panel order must match the numeric values of SpecialEvent, since the check below
    // compares the index with the cast type: Dancing opens panel 0 and Photoshoot panel 2.
    level->eventDance = panels[0];
    level->eventSing = panels[1];
    level->eventPose = panels[2];
    level->eventTwerk = panels[3];
    Frames(1);
    const float speed = p.controller->speedZ;
    EXPECT_TRUE(p.controller->eventWalk && p.controller->autoWalk);
    EXPECT_EQ(p.controller->eventNode.get(), node);
    EXPECT_EQ(game->rival.get(), node->rival.get());
    EXPECT_EQ(camera->TriggerCount(GetParam().camera), 1);
    // Six seconds for a walk of about 3.35 units, so he stands at the spot for long enough to show
    // a repeated idle trigger.
    Frames(300);
    EXPECT_NEAR(
        Vector3::Distance(p.controller->transform().position(), target->transform().position()),
        0.f, 1e-4f);
    EXPECT_EQ(p.anim->TriggerCount("EventIdle"), 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(panels[i]->activeSelf(), i == static_cast<int>(GetParam().type))
            << "only the spot's own event opens";
    EXPECT_TRUE(p.controller->eventActive);
    EXPECT_FLOAT_EQ(p.controller->speedZ, speed) << "the event walk leaves the run's speed";
}

INSTANTIATE_TEST_SUITE_P(Events, PlayerEventWalkTest,
                         ::testing::Values(EventCase{SpecialEvent::Dancing, "EventIntro"},
                                           EventCase{SpecialEvent::Photoshoot, "PoseEventIntro"}));

TEST_F(PlayerMovementTest, TheModelTurnsSmoothlyToTheLookAtPoint) {
    BuildScene();
    Frames(1);
    p.controller->targetLookAtPosition = {10, 5, 0};  // to his right, higher up
    p.controller->rotateTowardsDirection = true;
    Frames(1, 0.1f);
    const Vector3 early = p.model->transform().forward();
    EXPECT_GT(early.x, 0.f);
    // A forward z above 0.5 means he has turned less than 60 degrees of the 90 in this first step.
    EXPECT_GT(early.z, 0.5f) << "a step of the turn, not the whole of it";
    Frames(100, 0.1f);
    const Vector3 f = p.model->transform().forward();
    EXPECT_NEAR(f.x, 1.f, 1e-3f);
    // The point's height must be left out: aiming straight at {10, 5, 0} from the origin would
    // tilt him to a forward y of 0.447.
    EXPECT_NEAR(f.y, 0.f, 1e-4f) << "a pure turn about the vertical";
}

TEST_F(PlayerMovementTest, TwoPiecesRunAsAManAndThreeAsAQueen) {
    BuildScene();
    Frames(1);
    Wear({Item::Wig, Item::MakeUp});
    // With the log cleared, its last entry can only come from the call below.
    p.anim->ClearTriggerLog();
    p.controller->DoRunningAnimation();
    EXPECT_EQ(p.anim->triggerLog().back().name, "MaleRun");
    // Worn on top of the wig and make-up, this makes the third piece and tips the choice.
    Wear({Item::Top});
    p.anim->ClearTriggerLog();
    p.controller->DoRunningAnimation();
    EXPECT_EQ(p.anim->triggerLog().back().name, "DragRun");
}

TEST_F(PlayerMovementTest, TheProcessResetForgetsTheLastTouch) {
    BuildScene();
    Frames(1);
    Pointer(true, 700);
    Frames(2);
    // Makes sure there is a touch to forget; otherwise the checks after the reset would pass
    // without proving anything.
    ASSERT_TRUE(PlayerController::touch);
    // The touch fields are static and outlive the engine. It goes first, so no component is left
    // to write them again after the reset.
    engine.reset();
    GameProcess::Reset();
    EXPECT_FALSE(PlayerController::touch);
    EXPECT_FALSE(PlayerController::wasTouch);
    EXPECT_EQ(PlayerController::touchPosRelativeLast, Vector3{});
    EXPECT_EQ(PlayerController::touchPos, Vector3{});
}
