// The photoshoot on a small stage: a camera looking at a figure whose rig and pose objects share
// the world's space, the event's panel with its handles and markers, and the photographer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/events/EventPoser.h"
#include "game/events/Photographer.h"
#include "game/events/PlayerPose.h"
#include "game/events/PoseData.h"
#include "game/events/PoseHandle.h"
#include "game/runway/EventNode.h"
#include "game/runway/LevelManager.h"
#include "game/runway/PlayerController.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/LocalHaptics.h"
#include "tests/support/GameTest.h"
#include "tests/support/LogSearch.h"

namespace {

constexpr float kFrame = 1.f / 60;

// Where the neutral figure has its ten parts, and how far each goal pose moves the five limbs.
const Vector3 kNeutral[PoseData::kPoseChildren] = {
    {0, 1.6f, 0.3f},     {0, 1, 0},          {-0.4f, 1, 0},        {-0.15f, 0, 0},
    {0.4f, 1, 0},        {0.15f, 0, 0},      {-0.5f, 1.2f, -0.3f}, {-0.15f, 0.5f, 0.3f},
    {0.5f, 1.2f, -0.3f}, {0.15f, 0.5f, 0.3f}};

// Child order carries the meaning: part i belongs to the same limb as entry i of kNeutral and of
// the field table in Rig. A smaller count makes an incomplete pose that lacks the last parts.
SceneObject* Pose(SceneObject& parent, const std::string& name, Vector3 shift, int children = 10) {
    SceneObject* pose = SceneObject::Create(name, &parent.transform());
    for (int i = 0; i < children; ++i) {
        SceneObject* c = SceneObject::Create("part" + std::to_string(i), &pose->transform());
        // The five limbs (root and the four ends) move; head and hints stay.
        const bool limb = i >= 1 && i <= 5;
        // Odd parts move by the shift and even ones against it, so neighbouring limbs go opposite
        // ways. With a shift of (0.3, 0.3, 0.1) the root (part 1) goes from (0, 1, 0) to (0.3,
        // 1.3, 0.1), and the left arm (part 2) from (-0.4, 1, 0) to (-0.7, 0.7, -0.1).
        c->transform().SetLocalPosition(kNeutral[i] +
                                        (limb ? shift * (i % 2 ? 1.f : -1.f) : Vector3{}));
    }
    return pose;
}

// Gives a figure ten nodes at the neutral points. It serves both the player's model and the goal
// figure, so the two start out alike.
PlayerPose* Rig(SceneObject& figure) {
    auto* rig = figure.AddComponent<PlayerPose>();
    SceneObject* armature = SceneObject::Create("armature", &figure.transform());
    // Pointers to members let one loop fill the ten fields. Their order must match kNeutral: head,
    // root, then left arm, left leg, right arm, right leg, then the four hints in the same limb
    // order. Swapping two entries would put a limb's node on another limb's neutral point.
    Ref<SceneObject> PlayerPose::*fields[] = {&PlayerPose::headNode,     &PlayerPose::rootNode,
                                              &PlayerPose::leftArmNode,  &PlayerPose::leftLegNode,
                                              &PlayerPose::rightArmNode, &PlayerPose::rightLegNode,
                                              &PlayerPose::leftArmHint,  &PlayerPose::leftLegHint,
                                              &PlayerPose::rightArmHint, &PlayerPose::rightLegHint};
    for (int i = 0; i < PoseData::kPoseChildren; ++i) {
        SceneObject* n = SceneObject::Create("node" + std::to_string(i), &armature->transform());
        n->transform().SetLocalPosition(kNeutral[i]);
        rig->*fields[i] = n;
    }
    return rig;
}

// Owns the stage that the tests share. A test may change the pose data first, then shows the panel
// to start the event, and drives it by moving handles or feeding pointer input and stepping the
// engine. The raw pointers refer to objects of the engine and are set again by SetUp for each
// test.
class EventPoserTest : public GameTest {
  protected:
    EventPoserTest() : GameTest("strut-poser-test") {}
    void SetUp() override {
        GameTest::SetUp();
        // Pulses counts the whole record, so leftovers from before this test would spoil the exact
        // counts.
        Services::localHaptics()->Clear();
        Engine& e = *engine;
        e.BeginConstruction();
        SceneObject* camObject = e.CreateObject("Main Camera");
        camObject->tag = "MainCamera";
        // The neutral hips are at (0, 1, 0), so the camera stands level with them and 5 units in
        // front.
        camObject->transform().SetPosition({0, 1, -5});
        camObject->AddComponent<Camera>();
        e.CreateObject("GameManager")->AddComponent<GameManager>();
        level = e.CreateObject("LevelManager")->AddComponent<LevelManager>();

        SceneObject* spot = e.CreateObject("eventSpot");
        auto* node = spot->AddComponent<EventNode>();
        data = spot->AddComponent<PoseData>();
        SceneObject* set = SceneObject::Create("poseObject", &spot->transform());
        data->poseObject = set;
        SceneObject* goalFigure = SceneObject::Create("playerPoser", &set->transform());
        data->playerPoser = Rig(*goalFigure);
        set->SetActive(false);
        data->defaultPose = Pose(*spot, "defaultPose", {});
        // The x shifts are 0.3, 0.4 and 0.5, so the three goals differ from one another and from
        // the neutral pose.
        for (int i = 0; i < 3; ++i)
            data->poses.push_back(
                Pose(*spot, "poses" + std::to_string(i), {0.3f + 0.1f * i, 0.3f, 0.1f}));
        // Entry i of both lists belongs to poses[i]. In poseHandles the first code is the limb the
        // tutorial hand shows and the second is the easy limb that is locked before any win;
        // blockHandles names limbs locked in either case. Codes run 0 root, 1 left arm, 2 right
        // arm, 3 left leg, 4 right leg, and -1 names none.
        data->poseHandles = {"1,3", "2,1", "3,0"};
        data->blockHandles = {"4", "3", "-1"};
        SceneObject* man = SceneObject::Create("photographer", &spot->transform());
        shooter = man->AddComponent<Photographer>();
        SceneObject* flash = SceneObject::Create("spot", &man->transform());
        shooter->spot = flash->AddComponent<Light>();
        flash->SetActive(false);
        man->SetActive(false);
        data->photographer = shooter;
        auto point = [&](const char* name, Vector3 at) {
            SceneObject* o = SceneObject::Create(name, &spot->transform());
            o->transform().SetPosition(at);
            return o;
        };
        data->winFrom = point("winFrom", {-6, 0, 3});
        data->winTarget = point("winTarget", {-1, 0, 3});
        data->loseFrom = point("loseFrom", {6, 0, 3});
        data->loseTarget = point("loseTarget", {1, 0, 3});

        SceneObject* playerObject = e.CreateObject("player");
        player = playerObject->AddComponent<PlayerController>();
        SceneObject* model = SceneObject::Create("playerModel", &playerObject->transform());
        player->pose = Rig(*model);
        player->eventNode = node;
        GameManager::Existing()->player = player;

        panel = e.CreateObject("eventPose");
        // The panel stays hidden until ShowEvent, which leaves a test time to alter the pose data
        // or the settings before the event reads them.
        panel->SetActive(false);
        poser = panel->AddComponent<EventPoser>();
        auto handle = [&](const char* name) {
            SceneObject* o = SceneObject::Create(name, &panel->transform());
            o->AddComponent<RectTransform>();
            return o->AddComponent<PoseHandle>();
        };
        auto marker = [&](const char* name) {
            return SceneObject::Create(name, &panel->transform());
        };
        poser->playerHeadHandle = handle("playerHeadHandle");
        poser->playerRootHandle = handle("playerRootHandle");
        poser->playerLeftArmHandle = handle("playerLeftArmHandle");
        poser->playerLeftLegHandle = handle("playerLeftLegHandle");
        poser->playerRightArmHandle = handle("playerRightArmHandle");
        poser->playerRightLegHandle = handle("playerRightLegHandle");
        poser->targetHeadHandle = marker("targetHeadHandle");
        poser->targetRootHandle = marker("targetRootHandle");
        poser->targetLeftArmHandle = marker("targetLeftArmHandle");
        poser->targetLeftLegHandle = marker("targetLeftLegHandle");
        poser->targetRightArmHandle = marker("targetRightArmHandle");
        poser->targetRightLegHandle = marker("targetRightLegHandle");
        poser->timerFill = marker("timerFill")->AddComponent<Image>();
        SceneObject* hand = marker("tutorialHand");
        poser->tutorialHandRect = hand->AddComponent<RectTransform>();
        poser->tutorialHand = hand->AddComponent<Image>();
        // An alpha below 1 lets the fade test tell an untouched hand from one reset to full
        // opacity.
        poser->tutorialHand->color = {1, 1, 1, 0.9f};
        // The pop-ups are created outside the panel, so they can be visible after the event has
        // hidden it.
        for (Ref<SceneObject>* pop : {&poser->celebrationPopUp, &poser->failedPopUp}) {
            *pop = e.CreateObject(pop == &poser->celebrationPopUp ? "celebrationPopUp"
                                                                  : "failedPopUp");
            (*pop)->SetActive(false);
        }
        e.EndConstruction();
        engine->Step(kFrame);
    }

    // Showing includes one frame, so the countdown has already lost kFrame when this returns: 14
    // seconds read as 14 - 1/60.
    void ShowEvent() {
        panel->SetActive(true);
        engine->Step(kFrame);
    }
    void Run(float seconds) {
        // The small margin absorbs rounding in the summed time, which could otherwise add a frame.
        // Run(0.5f) gives 30 steps.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) engine->Step(kFrame);
    }
    // The limbs in the order of their codes: root, left arm, right arm, left leg, right leg.
    PoseHandle* Handle(int code) const {
        // Codes do not follow the child order of a pose: code 2 is the right arm, which is part 4
        // there. The tables in Handle, Marker and Snapped must list the limbs alike, or a test
        // would drag one limb and check another.
        const Ref<PoseHandle>* h[] = {&poser->playerRootHandle, &poser->playerLeftArmHandle,
                                      &poser->playerRightArmHandle, &poser->playerLeftLegHandle,
                                      &poser->playerRightLegHandle};
        return h[code]->get();
    }
    SceneObject* Marker(int code) const {
        const Ref<SceneObject>* m[] = {&poser->targetRootHandle, &poser->targetLeftArmHandle,
                                       &poser->targetRightArmHandle, &poser->targetLeftLegHandle,
                                       &poser->targetRightLegHandle};
        return m[code]->get();
    }
    bool Snapped(int code) const {
        const bool* f[] = {&poser->rootSnapped, &poser->lArmSnapped, &poser->rArmSnapped,
                           &poser->lLegSnapped, &poser->rLegSnapped};
        return *f[code];
    }
    // A drag ends with the handle on the screen, at this offset from the marker (z 0).
    void DragOnto(int code, float dx = 0) {
        // The handle is placed directly, with no pointer involved, and the snap is judged in the
        // next engine step. Setting z to 0 drops the marker's depth, so the offset is purely one
        // on the screen.
        const Vector3 m = Marker(code)->transform().position();
        Handle(code)->transform().SetPosition({m.x + dx, m.y, 0});
    }
    size_t Pulses(const char* kind) const {
        const auto& p = Services::localHaptics()->pulses();
        return static_cast<size_t>(std::count(p.begin(), p.end(), kind));
    }
    bool Logged(const std::string& text) const { return LogSearch::Count(text) > 0; }

    LevelManager* level = nullptr;
    PoseData* data = nullptr;
    Photographer* shooter = nullptr;
    PlayerController* player = nullptr;
    SceneObject* panel = nullptr;
    EventPoser* poser = nullptr;
};

TEST_F(EventPoserTest, FirstPhotoshootUsesPoseZeroForTenSecondsWithTheEasyLimbLocked) {
    ShowEvent();
    EXPECT_EQ(poser->difficulty, 1);
    EXPECT_EQ(poser->countDownTime, 10);
    EXPECT_EQ(poser->gotoPose.get(), data->poses[0].get());
    EXPECT_TRUE(data->poseObject->activeSelf());
    // Pose 0 blocks the right leg, and its second tutorial code (3) locks the left leg.
    EXPECT_TRUE(poser->rLegSnapped);
    EXPECT_TRUE(poser->lLegSnapped);
    EXPECT_FALSE(poser->rootSnapped || poser->lArmSnapped || poser->rArmSnapped);
    EXPECT_FALSE(Handle(3)->gameObject().activeSelf());
    EXPECT_FALSE(Marker(4)->activeSelf());
    EXPECT_TRUE(Handle(0)->gameObject().activeSelf());
    EXPECT_FALSE(poser->playerHeadHandle->gameObject().activeSelf());
    // The head has no code and does not take part in the snapping, so its handle and marker are
    // hidden.
    EXPECT_FALSE(poser->targetHeadHandle->activeSelf());
    // Locked limbs count in every frame; the others start on their neutral points.
    EXPECT_EQ(poser->correctPositions, 2);
    // The tutorial hand swings from the left arm's handle (first code 1) to its marker.
    const Vector3 from = Handle(1)->transform().position(), to = Marker(1)->transform().position();
    EXPECT_EQ(poser->tutorialStart, (Vector2{from.x, from.y}));
    EXPECT_EQ(poser->tutorialEnd, (Vector2{to.x, to.y}));
    EXPECT_TRUE(player->pose->ikActive);
    EXPECT_EQ(Pulses("pop"), 0u);  // locks never pop
}

TEST_F(EventPoserTest, AfterAWinPosesAreRandomWithFourteenSecondsAndNoEasyLock) {
    // One recorded win is enough to leave the first-time rules: difficulty 2, 14 seconds and a
    // random pose.
    Settings::SetInt("poseWins", 1);
    std::set<std::string> picked;
    for (int show = 0; show < 12; ++show) {
        ShowEvent();
        EXPECT_EQ(poser->difficulty, 2);
        EXPECT_EQ(poser->countDownTime, 14);
        EXPECT_NEAR(poser->countDown, 14 - kFrame, 1e-4f);
        picked.insert(poser->gotoPose->name);
        panel->SetActive(false);
    }
    // If the three poses were equally likely, twelve shows would pick the same one with a chance
    // of 1 in 3^11, about 1 in 177,000.
    EXPECT_GT(picked.size(), 1u);
    // Pose 2 blocks nothing ("-1") and its easy code is not used: nothing is locked.
    Random::InitState(7);
    // The fixed seed makes this search repeatable. The flags are cleared before a new show so that
    // a limb locked by an earlier pose cannot add to the count checked below.
    for (int show = 0; show < 30 && poser->gotoPose->name != "poses2"; ++show) {
        panel->SetActive(false);
        poser->rootSnapped = poser->lArmSnapped = poser->rArmSnapped = poser->lLegSnapped =
            poser->rLegSnapped = false;
        ShowEvent();
    }
    // The loop also ends after 30 shows, so the pose has to be confirmed before its count means
    // anything.
    ASSERT_EQ(poser->gotoPose->name, "poses2");
    EXPECT_EQ(poser->correctPositions, 0);
}

// Offsets on both sides of each limit are tried: the root holds at 1.6 distances and misses at
// 2.2, while an arm holds at 0.6 and misses at 1.2 or 1.4.
TEST_F(EventPoserTest, TheRootSnapsWithinTwiceTheDistanceOfTheHandsAndFeet) {
    ShowEvent();
    struct Case {
        int code;
        float offset;  // in SnapDistances
        bool snaps;
    } cases[] = {{0, 1.6f, true},  {0, 2.2f, false}, {1, 0.6f, true},
                 {1, 1.2f, false}, {2, 0.6f, true},  {2, 1.4f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("limb " + std::to_string(c.code) + " at " + std::to_string(c.offset));
        poser->rootSnapped = poser->lArmSnapped = poser->rArmSnapped = false;
        // Earlier cases may have hidden a handle by snapping it, so the three are shown again and
        // parked at the screen's origin, leaving just the tested one near its marker. Both legs
        // stay locked by pose 0, so a case reaches at most three of five limbs and the event
        // cannot be won midway.
        for (int code : {0, 1, 2}) {
            Handle(code)->gameObject().SetActive(true);
            Handle(code)->transform().SetPosition({0, 0, 0});
        }
        // The offset uses the live SnapDistance because showing the event scales it by the screen.
        DragOnto(c.code, c.offset * poser->SnapDistance);
        engine->Step(kFrame);
        EXPECT_EQ(Snapped(c.code), c.snaps);
        EXPECT_EQ(Handle(c.code)->gameObject().activeSelf(), !c.snaps);
    }
}

// Pose 0 locks both legs at the start, so the root and the two arms are the limbs left to drag.
TEST_F(EventPoserTest, DraggedSnapsPopOnceAndAllFiveWinEvenAsTheCountdownRunsOut) {
    ShowEvent();
    DragOnto(0);
    engine->Step(kFrame);
    EXPECT_TRUE(poser->rootSnapped);
    EXPECT_EQ(Pulses("pop"), 1u);
    engine->Step(kFrame);
    EXPECT_EQ(Pulses("pop"), 1u);  // staying in range is not a new snap
    // The last two limbs come into range in the very frame the time runs out.
    DragOnto(1);
    DragOnto(2);
    // Half a frame is left, so this step uses up the countdown while it also completes the pose.
    // The win must be decided ahead of the timeout.
    poser->countDown = kFrame / 2;
    engine->Step(kFrame);
    EXPECT_FALSE(poser->posingEvent);
    EXPECT_TRUE(level->doingEvent);
    EXPECT_TRUE(Logged("Cleared level_"));
    EXPECT_FALSE(Logged("Failed level_"));
    EXPECT_EQ(Settings::GetInt("poseWins"), 1);
    // The two arms that complete the pose add no pop of their own; the win gives a single peek,
    // and the pop count stays at the one from the root.
    EXPECT_EQ(Pulses("peek"), 1u);
    EXPECT_EQ(Pulses("pop"), 1u);
    EXPECT_TRUE(poser->celebrationPopUp->activeSelf());
    EXPECT_FALSE(poser->failedPopUp->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(data->poseObject->activeSelf());
}

TEST_F(EventPoserTest, TheCountdownRunningOutLosesAndTheTimerEmpties) {
    ShowEvent();
    // With the frame spent in ShowEvent about 5.02 of 10 seconds are gone, so the fill is near
    // 0.498 and within the tolerance.
    Run(5);
    EXPECT_NEAR(poser->timerFill->fillAmount(), 0.5f, 0.01f);
    // This brings the total to about 10.1 seconds, just past the end of the countdown.
    Run(5.1f);
    EXPECT_FALSE(poser->posingEvent);
    EXPECT_TRUE(Logged("Failed level_"));
    EXPECT_EQ(Settings::GetInt("poseWins"), 0);
    EXPECT_TRUE(poser->failedPopUp->activeSelf());
    EXPECT_EQ(poser->timerFill->fillAmount(), 0);
}

// The handle follows the pointer during a step while it is held, so new input is fed before the
// step that should use it.
TEST_F(EventPoserTest, AHeldHandleRidesAboveTheFingerButNeverAboveTheScreen) {
    ShowEvent();
    PoseHandle* h = Handle(0);
    const float height = static_cast<float>(Screen::height());
    EXPECT_FLOAT_EQ(h->fingerOffset, height * 0.06f);
    PointerEventData e;
    h->OnPointerDown(e);
    Input::FeedPointer({true, {300, 1000}});
    engine->Step(kFrame);
    EXPECT_EQ(h->transform().position(), (Vector3{300, 1000 + h->fingerOffset, 0}));
    // Unclamped, the handle would be at height - 20 + 0.06 * height, which is above the top edge
    // on a screen taller than about 333 pixels. It stops at height exactly, while x still follows
    // the finger.
    Input::FeedPointer({true, {320, height - 20}});
    engine->Step(kFrame);
    EXPECT_EQ(h->transform().position(), (Vector3{320, height, 0}));
    h->OnPointerUp(e);
    // The pointer has moved to x 500, so a handle still at 320 proves that the release ended the
    // hold.
    Input::FeedPointer({false, {500, 500}});
    engine->Step(kFrame);
    EXPECT_EQ(h->transform().position().x, 320);
    // Hiding lets go as well.
    h->OnPointerDown(e);
    // No pointer-up comes here; a hold that outlived hiding would make the handle jump to the
    // pointer when it is shown again.
    h->gameObject().SetActive(false);
    EXPECT_FALSE(h->hold);
}

// The scaling builds up: each show multiplies the current SnapDistance by screenRatio. At a ratio
// of 0.5 the first show leaves 15 and the second starts from that, giving 7.5.
TEST_F(EventPoserTest, EveryShowScalesSnapDistanceByTheScreenAgain) {
    Screen::SetSize(562, 1218);
    ShowEvent();
    EXPECT_FLOAT_EQ(poser->screenRatio, 0.5f);
    EXPECT_FLOAT_EQ(poser->SnapDistance, 15);
    panel->SetActive(false);
    ShowEvent();
    EXPECT_FLOAT_EQ(poser->SnapDistance, 7.5f);
}

TEST_F(EventPoserTest, APressAnywhereFadesTheTutorialHandASecondLater) {
    ShowEvent();
    // Half a second of swinging must carry the hand off its starting point.
    Run(0.5f);
    const Vector3 swung = poser->tutorialHandRect->transform().position();
    EXPECT_NE((Vector2{swung.x, swung.y}), poser->tutorialStart);
    Input::FeedPress({20, 20});  // nowhere near a handle
    engine->Step(kFrame);
    // The tutorial flag falls at once, but the picture stays unchanged for a second. The checks
    // come about 0.92, 1.12 and 1.32 seconds after the press: untouched, fading, then hidden with
    // alpha 0.
    EXPECT_FALSE(poser->tutorial);
    Run(0.9f);
    EXPECT_FLOAT_EQ(poser->tutorialHand->color.a, 0.9f);
    Run(0.2f);
    EXPECT_LT(poser->tutorialHand->color.a, 0.9f);
    Run(0.2f);
    EXPECT_FALSE(poser->tutorialHand->gameObject().activeSelf());
    EXPECT_EQ(poser->tutorialHand->color.a, 0);
}

// One bad item voids the whole list: "1,,2" yields nothing, not 1 and 2. Range is not checked
// here, so 9 passes through although no limb has that code.
TEST_F(EventPoserTest, TheLimbListReadsOnlyCommaSeparatedDecimalIntegers) {
    struct Case {
        const char* text;
        std::vector<int> codes;
    } cases[] = {{"1,3", {1, 3}}, {"4", {4}},   {"-1", {-1}}, {"0,9,2", {0, 9, 2}}, {"", {}},
                 {"a", {}},       {"1,,2", {}}, {"1a", {}},   {"1,", {}},           {" 1", {}}};
    for (const Case& c : cases) {
        // The log is emptied for each case so that a warning found below belongs to this text.
        Log::Clear();
        EXPECT_EQ(EventPoser::ConvertStringToList(c.text), c.codes) << '"' << c.text << '"';
        EXPECT_EQ(Logged("is not a list of decimal integers"), c.codes.empty()) << c.text;
    }
}

// With no win recorded, each show uses pose 0 and its easy lock. The two strings fail separately:
// with "1,x" and "4" the easy lock is lost but the right leg is still blocked, and with "1,3" and
// "1,,2" the left leg is the one that stays locked.
TEST_F(EventPoserTest, BadPoseStringsLockNothingAndShortListsAreWarnedAbout) {
    struct Case {
        std::vector<std::string> poseHandles, blockHandles;
        int locked;  // limbs counted at the start
        const char* warning;
    } cases[] = {
        {{"1"}, {"4"}, 1, "names no limb to lock"},
        {{"1,x"}, {"4"}, 1, "is not a list"},
        {{"1,3"}, {"1,,2"}, 1, "is not a list"},
        {{}, {}, 0, "has no poseHandles entry"},
        {{"1,3"}, {}, 1, "has no blockHandles entry"},
        {{"7,9"}, {"-1"}, 0, ""},  // codes outside 0 to 4 name no limb, silently
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        Log::Clear();
        data->poseHandles = c.poseHandles;
        data->blockHandles = c.blockHandles;
        // Without this reset, a limb locked in the previous case could be counted again.
        poser->rootSnapped = poser->lArmSnapped = poser->rArmSnapped = poser->lLegSnapped =
            poser->rLegSnapped = false;
        ShowEvent();
        EXPECT_TRUE(poser->posingEvent);
        EXPECT_EQ(poser->correctPositions, c.locked);
        if (*c.warning) {
            EXPECT_TRUE(Logged(c.warning));
        }
        panel->SetActive(false);
    }
}

TEST_F(EventPoserTest, PoseObjectsWithoutTenChildrenOrNoPosesDoNotBreakTheEvent) {
    // Four children cover the head, root, left arm and left leg, so the root still has a goal to
    // snap to while the right arm and right leg have none.
    data->poses[0] = Pose(*engine->Find("eventSpot"), "short", {0.3f, 0.3f, 0}, 4);
    ShowEvent();
    EXPECT_TRUE(Logged("has 4 children instead of 10"));
    EXPECT_TRUE(poser->posingEvent);
    DragOnto(0);
    Run(0.1f);
    EXPECT_TRUE(poser->rootSnapped);  // the parts it has still work
    Run(10);
    EXPECT_FALSE(poser->posingEvent);  // the countdown still ends it

    // Without goal poses there is nothing to play: the player is let through.
    level->doingEvent = false;
    data->poses.clear();
    // The next checks look for a clear in the log, which must come from the show without poses and
    // not from the one before.
    Log::Clear();
    ShowEvent();
    engine->Step(kFrame);
    EXPECT_TRUE(Logged("has no goal poses"));
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(Logged("Cleared level_"));
}

TEST_F(EventPoserTest, NeutralAndGoalOnOneScreenPointNeverDivideByZero) {
    // The goal's hips right on the neutral ones: the handle on them is at both.
    data->poses[0]->transform().GetChild(1)->SetLocalPosition(kNeutral[1]);
    // A turn of 40 degrees about y has the quaternion part y = sin 20 degrees, about 0.342. The
    // last check compares absolute values because q and -q are the same rotation.
    data->poses[0]->transform().GetChild(1)->SetRotation(Quaternion::Euler(0, 40, 0));
    ShowEvent();
    const Quaternion hips = player->pose->rootNode->transform().rotation();
    const Vector3 head = player->pose->headNode->transform().position();
    for (float v : {hips.x, hips.y, hips.z, hips.w, head.x, head.y, head.z})
        EXPECT_FALSE(std::isnan(v));
    // The handle starts on its marker, so the root snaps in the first frame with no drag.
    EXPECT_TRUE(poser->rootSnapped);
    // At the goal outright: its rotation, and the head at its goal too.
    EXPECT_NEAR(std::abs(hips.y), std::abs(Quaternion::Euler(0, 40, 0).y), 1e-4f);
}

TEST_F(EventPoserTest, ThePhotographerWalksInStaysAndWalksBackByTheVerdict) {
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "loss");
        level->doingEvent = false;
        ShowEvent();
        // The verdict is given directly, so the walk can be checked for both outcomes without
        // playing the pose.
        poser->EndResult(win);
        const Vector3 from = (win ? data->winFrom : data->loseFrom)->transform().position();
        const Vector3 to = (win ? data->winTarget : data->loseTarget)->transform().position();
        SceneObject& man = shooter->gameObject();
        EXPECT_TRUE(man.activeSelf());
        EXPECT_EQ(man.transform().position(), from);
        // The samples fall at 0.55, 4.35 and 5.45 seconds after the verdict: arrived, still
        // standing there, then back at the start and hidden.
        Run(0.55f);
        EXPECT_LT(Vector3::Distance(man.transform().position(), to), 1e-3f);
        Run(3.8f);
        EXPECT_LT(Vector3::Distance(man.transform().position(), to), 1e-3f);
        Run(1.1f);
        EXPECT_FALSE(man.activeSelf());
        EXPECT_LT(Vector3::Distance(man.transform().position(), from), 1e-3f);
    }
}

// The photographer is shown without a verdict, so his cycle runs on its own: state 1 until about
// 0.7 seconds, state 2 with the light going on and off, state 3 with it dark, then state 1 again
// before 2.8.
TEST_F(EventPoserTest, ThePhotographerShootsStrobesAndRestsInTurn) {
    SceneObject& man = shooter->gameObject();
    man.SetActive(true);
    SceneObject& flash = shooter->spot->gameObject();
    struct Sample {
        float at;  // seconds since he was shown
        int state;
        bool lit;
    } samples[] = {{0.02f, 1, false}, {0.69f, 1, false}, {0.74f, 2, true},
                   {0.8f, 2, false},  {0.92f, 2, true},  {1.02f, 2, false},
                   {1.75f, 3, false}, {2.69f, 3, false}, {2.8f, 1, false}};
    // The time carries over from sample to sample, so the table must stay in ascending order.
    float t = 0;
    for (const Sample& s : samples) {
        while (t < s.at - 1e-5f) {
            // Steps of 0.01 seconds are finer than kFrame because the light changes between
            // samples as little as 0.06 seconds apart.
            engine->Step(0.01f);
            t += 0.01f;
        }
        SCOPED_TRACE(s.at);
        EXPECT_EQ(shooter->state, s.state);
        EXPECT_EQ(flash.activeSelf(), s.lit);
    }
}

}  // namespace
