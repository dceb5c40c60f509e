// The twerk race: the hips driven by the held finger between the spot's two poses, the player's
// progress and pulses by difficulty, the rival's per-frame pace and sweeps, the bars over the
// hips, the verdict with its tolerance, the hint hand, and pose material it cannot race with.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/events/EventTwerk.h"
#include "game/events/PlayerPose.h"
#include "game/events/PoseData.h"
#include "game/events/ScreenButton.h"
#include "game/events/Touchable.h"
#include "game/flow/GameManager.h"
#include "game/runway/EventNode.h"
#include "game/runway/LevelManager.h"
#include "game/runway/PlayerController.h"
#include "game/state/GameData.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Input.h"
#include "platform/core/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/LocalHaptics.h"
#include "services/Services.h"
#include "tests/support/GameTest.h"
#include "tests/support/LogSearch.h"

namespace {

// Times in these tests are counted in frames of this length, so 15 frames are a quarter of a
// second and 60 are one second.
constexpr float kDt = 1.f / 60;
// The hips' heights of the two poses (the figure's feet at the origin).
constexpr float kLow = 0.7f, kHigh = 1.0f;
// Pixels of drag that cover the whole way between them (0.002 units a pixel).
constexpr float kSweepPixels = (kHigh - kLow) / 0.002f;

// The order is the child index within a pose: 0 is the head, 1 the hips, 9 the right knee hint.
// Figure's field list and Pose's table of places follow the same order, so a change here has to be
// made in all three.
const char* const kRigFields[PoseData::kPoseChildren] = {
    "headNode",     "rootNode",    "leftArmNode", "leftLegNode",  "rightArmNode",
    "rightLegNode", "leftArmHint", "leftLegHint", "rightArmHint", "rightLegHint"};

// Builds one player, one rival, a spot with two poses and the hidden race panel. Tests then steer
// the race with a simulated finger, or write its progress fields directly to reach a late stage
// without playing up to it. Cases that need a fresh scene call TearDown and SetUp themselves,
// after which the pointers below refer to the new objects.
class EventTwerkTest : public GameTest {
  protected:
    EventTwerkTest() : GameTest("strut-twerk-test") {}

    void SetUp() override {
        GameTest::SetUp();
        // A fixed size keeps the pixel positions in the tests meaningful: the default press at
        // (560, 1200) lies close to the middle, and (40, 2400) close to a corner.
        Screen::SetSize(1125, 2436);
        Engine& e = *engine;
        SceneObject* camObj = e.CreateObject("Main Camera");
        camObj->tag = "MainCamera";
        camObj->transform().SetPosition({0, 1.5f, -6});
        cam = camObj->AddComponent<Camera>();
        level = e.CreateObject("LevelManager")->AddComponent<LevelManager>();
        game = e.CreateObject("GameManager")->AddComponent<GameManager>();

        // The two stand 2 units apart, so their bars land at different places on the screen and a
        // mix-up of the rigs would show.
        player = Figure("player", 0);
        rival = Figure("rival", 2);
        SceneObject* spot = e.CreateObject("eventNode");
        spot->SetActive(false);
        node = spot->AddComponent<EventNode>();
        node->randomEvent = false;
        node->specialEventType = SpecialEvent::Twerking;
        data = spot->AddComponent<PoseData>();
        data->rivalPoser = rival;
        SceneObject* library = e.CreateObject("twerkPoses");
        // Pose 1 crouches with the hips tipped forward, pose 2 stands taller and upright.
        data->twerkPoses = {
            Pose(*library, "twerkPoses0", kLow, Quaternion::Euler(30, 0, 0), {0, 1.4f, 0.5f}),
            Pose(*library, "twerkPoses1", kHigh, Quaternion::Euler(5, 0, 0), {0, 1.7f, 0.3f})};

        SceneObject* playerObj = e.CreateObject("playerController");
        playerObj->SetActive(false);  // only its fields are read
        auto* controller = playerObj->AddComponent<PlayerController>();
        controller->pose = player;
        // EventTwerk gets no reference to the poses or the rigs below. What is wired here is a
        // chain: the game manager's player leads to his rig and to the event node, whose object
        // also carries the PoseData with the poses and the rival's rig.
        controller->eventNode = node;
        game->player = controller;

        SceneObject* canvas = e.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        e.CreateObject("EventSystem")->AddComponent<EventSystem>();
        panel = e.CreateObject("eventTwerk", &canvas->transform());
        // Hidden before its components are added, so the race is not set up until Show(), when the
        // fields filled in further down are all in place.
        panel->SetActive(false);
        panel->AddComponent<RectTransform>()->Stretch();
        // Stretched over the whole panel, so a press anywhere on the screen reaches the button.
        SceneObject* touch = e.CreateObject("screenButton", &panel->transform());
        touch->AddComponent<RectTransform>()->Stretch();
        touch->AddComponent<Touchable>();
        button = touch->AddComponent<ScreenButton>();
        // Makes a picture that lets touches through. These images are created after the touch
        // surface and so lie above it; as raycast targets they would take the press away from it.
        auto image = [&](SceneObject* parent, const char* name) {
            SceneObject* o = e.CreateObject(name, &parent->transform());
            o->AddComponent<RectTransform>();
            auto* i = o->AddComponent<Image>();
            i->raycastTarget = false;
            return i;
        };
        Image* playerBar = image(panel, "playerProgressRect");
        Image* rivalBar = image(panel, "rivalProgressRect");
        hand = image(panel, "tutorialHand");
        // A child of the hand, because the hint's fade has to reach the pictures below the hand as
        // well; the hint test reads this one as child 0.
        Image* hint = image(&hand->gameObject(), "finger");
        // Both pop-ups hang on the canvas beside the panel, so hiding the panel at the verdict
        // does not hide them too.
        celebration = e.CreateObject("celebrationPopUp", &canvas->transform());
        failed = e.CreateObject("failedPopUp", &canvas->transform());
        celebration->SetActive(false);
        failed->SetActive(false);

        twerk = panel->AddComponent<EventTwerk>();
        twerk->playerRootImage = image(panel, "playerRootImage");
        // Red and fully transparent, so that finding it opaque white after Show() proves the race
        // set the colour.
        twerk->playerRootImage->color = Color{1, 0, 0, 0};
        twerk->screenButton = button;
        twerk->playerProgressRect = playerBar->gameObject().GetComponent<RectTransform>();
        twerk->playerProgressFill = image(&playerBar->gameObject(), "playerProgressFill");
        twerk->rivalProgressRect = rivalBar->gameObject().GetComponent<RectTransform>();
        twerk->rivalProgressFill = image(&rivalBar->gameObject(), "rivalProgressFill");
        twerk->tutorialHand = hand;
        (void)hint;
        twerk->celebrationPopUp = celebration;
        twerk->failedPopUp = failed;
        // One frame with the panel still hidden lets the scene start up. The pulses are cleared
        // after it, so Pulses() counts only what a test causes.
        Frames(1);
        Services::localHaptics()->Clear();
    }

    // An animated figure at x with its pose rig at the bare figure's places.
    PlayerPose* Figure(const char* name, float x) {
        auto controller = AnimatorController::Create(std::string(name) + "Figure");
        controller->defaultState = "Idle";
        controller->AddState("Idle", 1, true);
        SceneObject* figure = engine->CreateObject(name);
        figure->transform().SetPosition({x, 0, 0});
        auto* animator = figure->AddComponent<Animator>(controller);
        animator->ikPass = true;
        auto* rig = figure->AddComponent<PlayerPose>();
        rig->animator = animator;
        SceneObject* armature = engine->CreateObject("armature", &figure->transform());
        rig->armature = armature;
        // Listed in the order of kRigFields, because the loop below pairs the two by index.
        Ref<SceneObject>* fields[] = {&rig->headNode,    &rig->rootNode,     &rig->leftArmNode,
                                      &rig->leftLegNode, &rig->rightArmNode, &rig->rightLegNode,
                                      &rig->leftArmHint, &rig->leftLegHint,  &rig->rightArmHint,
                                      &rig->rightLegHint};
        // The ten nodes all start at height 0.95, which is neither pose's hip height (0.7 and 1.0)
        // nor the middle between them (0.85). A rig still at 0.95 has therefore not been touched
        // by the race.
        for (int i = 0; i < PoseData::kPoseChildren; ++i) {
            *fields[i] = engine->CreateObject(kRigFields[i], &armature->transform());
            (*fields[i])->transform().SetLocalPosition({0, 0.95f, 0});
        }
        return rig;
    }

    // A twerk pose: the hips at hipsY turned by hips, the head at head, the hands and feet and
    // their hints apart by pose so each blend shows.
    SceneObject* Pose(SceneObject& parent, const char* name, float hipsY, Quaternion hips,
                      Vector3 head) {
        SceneObject* pose = engine->CreateObject(name, &parent.transform());
        const float k = hipsY - kLow;  // 0 for the low pose, 0.3 for the high one
        // Heights and depths that contain k differ by 0.3 between the poses, while the feet stay
        // planted. For example the left hand is at 0.6 in the low pose and 0.9 in the high one.
        const Vector3 at[PoseData::kPoseChildren] = {head,
                                                     {0, hipsY, -0.1f},
                                                     {-0.3f, 0.6f + k, 0.2f},
                                                     {-0.15f, 0, 0},
                                                     {0.3f, 0.6f + k, 0.2f},
                                                     {0.15f, 0, 0},
                                                     {-0.4f, 0.9f + k, 0},
                                                     {-0.15f, 0.4f, 0.4f - k},
                                                     {0.4f, 0.9f + k, 0},
                                                     {0.15f, 0.4f, 0.4f - k}};
        for (int i = 0; i < PoseData::kPoseChildren; ++i) {
            SceneObject* c = engine->CreateObject(kRigFields[i], &pose->transform());
            c->transform().SetLocalPosition(at[i]);
        }
        // Child 1 is the hips. The library and the pose are not turned themselves, so this world
        // rotation is also the local one.
        pose->transform().GetChild(1)->SetRotation(hips);
        return pose;
    }

    // Input fed beforehand is handled by the first of these steps; nothing in the scene moves
    // between calls.
    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) engine->Step(dt);
    }
    // The level manager shows the panel: the race is set up at once and runs every frame.
    void Show() { panel->SetActive(true); }
    // The height comes first because most drags are vertical. The press itself moves nothing: it
    // only sets where the next Drag starts from.
    void Press(float y = 1200, float x = 560) {
        pointer = {x, y};
        Input::FeedPress(pointer);
        Frames(1);
    }
    // Moves the held finger by (dx, dy) pixels in one frame.
    void Drag(float dy, float dx = 0) {
        // Positive dy is up the screen and raises the hips. Since the whole movement falls into
        // one frame, a test can work out the result from a single difference.
        pointer = pointer + Vector2{dx, dy};
        Input::FeedPointer({true, pointer});
        Frames(1);
    }
    void Release() {
        Input::FeedRelease(pointer);
        Frames(1);
    }
    // One full sweep from one pose to the other, past the bound.
    void Sweep(bool up) { Drag((up ? 1 : -1) * (kSweepPixels + 40)); }

    // The figure stands at the origin and its armature is not shifted, so this world height
    // compares directly with the poses' local heights.
    float HipsY() const { return player->rootNode->transform().position().y; }
    Vector3 Local(const Ref<SceneObject>& o) const { return o->transform().localPosition(); }
    // The index counts from 0, while the race's own fields count from 1: PoseChild(0, 1) is what
    // it calls twerkPose1Root.
    SceneObject* PoseChild(int pose, int i) const {
        return &data->twerkPoses[static_cast<size_t>(pose)]
                    ->transform()
                    .GetChild(static_cast<size_t>(i))
                    ->gameObject();
    }
    size_t Pulses() const { return Services::localHaptics()->pulses().size(); }
    static bool Logged(const std::string& fragment) { return LogSearch::Count(fragment) > 0; }

    // Plain pointers to objects of the current scene, assigned anew by each SetUp. A copy kept
    // across a TearDown would point at the old scene.
    Camera* cam = nullptr;
    LevelManager* level = nullptr;
    GameManager* game = nullptr;
    PlayerPose* player = nullptr;
    PlayerPose* rival = nullptr;
    EventNode* node = nullptr;
    PoseData* data = nullptr;
    SceneObject* panel = nullptr;
    ScreenButton* button = nullptr;
    Image* hand = nullptr;
    SceneObject* celebration = nullptr;
    SceneObject* failed = nullptr;
    EventTwerk* twerk = nullptr;
    // The finger's last place in pixels, carried from Press through each Drag to Release.
    Vector2 pointer{};
};

void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// The absolute dot product is 1 for equal rotations; the sign is dropped because q and -q turn the
// same way. A result above 0.9999 means less than about 1.6 degrees apart, while the two poses'
// hips, 25 degrees apart, give only about 0.976.
float QuatMatch(Quaternion a, Quaternion b) {
    return std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
}

TEST_F(EventTwerkTest, ShowingPreparesBothRigsBetweenThePoses) {
    Show();
    EXPECT_TRUE(twerk->twerkingEvent);
    // Difficulty 2 is the generous setting for a player without a win; from the first win on it is
    // 1.
    EXPECT_EQ(twerk->difficulty, 2) << "no twerk won yet";
    EXPECT_EQ(twerk->cam.get(), cam);
    EXPECT_EQ(twerk->playerRootImage->color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(twerk->twerkPose1Root.get(), PoseChild(0, 1));
    EXPECT_EQ(twerk->twerkPose2RHintKnee.get(), PoseChild(1, 9));
    // The hips halfway up, the rest of the body in the low pose.
    EXPECT_NEAR(HipsY(), (kLow + kHigh) / 2, 1e-5f);
    ExpectNear(Local(player->leftArmNode), PoseChild(0, 2)->transform().localPosition(),
               "left hand");
    ExpectNear(Local(player->rightLegHint), PoseChild(0, 9)->transform().localPosition(),
               "right knee hint");
    // The rival's hips start where the player's are.
    ExpectNear(Local(rival->rootNode), Local(player->rootNode), "rival's hips");
    EXPECT_TRUE(player->ikActive);
    EXPECT_TRUE(rival->ikActive);
    // The IK is switched on at once but its strength fades in; a quarter of a second is enough for
    // both rigs to reach exactly 1.
    Frames(15);
    EXPECT_EQ(player->ikStrength, 1.f);
    EXPECT_EQ(rival->ikStrength, 1.f);
}

TEST_F(EventTwerkTest, OnlyAChangeOfTheBlendCountsInEitherDirection) {
    Show();
    Press();
    for (int i = 0; i < 30; ++i) Drag(0);
    EXPECT_NEAR(twerk->pProgress, 0.f, 1e-6f) << "holding still";
    // A sideways drag swings the hips the other way, no further than 0.2 from their parent.
    Drag(0, 50);
    EXPECT_NEAR(player->rootNode->transform().position().x, -0.1f, 1e-5f);
    // From -0.1 the drag would carry the hips by 400 x 0.002 = 0.8 to 0.7, so the limit of 0.2 has
    // to cut it.
    Drag(0, -400);
    EXPECT_NEAR(player->rootNode->transform().position().x, 0.2f, 1e-5f);
    EXPECT_NEAR(twerk->pProgress, 0.f, 1e-6f) << "the height did not change";

    // A third of the way up, then back down: the same amount each way.
    Drag(kSweepPixels / 3);
    const float up = twerk->pProgress;
    // A third of the way is 50 pixels or 0.1 units. A full sweep is worth 0.06 at this difficulty,
    // so this adds 0.02, and the way back brings the total to 0.04.
    EXPECT_NEAR(up, 0.06f / 3, 1e-5f);
    Drag(-kSweepPixels / 3);
    EXPECT_NEAR(twerk->pProgress, 2 * up, 1e-5f);
    EXPECT_NEAR(HipsY(), (kLow + kHigh) / 2, 1e-5f);
}

TEST_F(EventTwerkTest, TheHipsStayWithinThePosesAndPastThemNothingIsAdded) {
    Show();
    Press();
    // 300 pixels are 0.6 units, which would lift the hips from 0.85 to 1.45. They stop at 1.0, and
    // only the half of the way really covered is paid: 0.5 x 0.06 = 0.03.
    Drag(kSweepPixels * 2);  // far past pose 2's height
    EXPECT_NEAR(HipsY(), kHigh, 1e-5f);
    EXPECT_NEAR(twerk->pProgress, 0.5f * 0.06f, 1e-5f);
    // At the top the body is pose 2's.
    EXPECT_GT(QuatMatch(player->rootNode->transform().rotation(), Quaternion::Euler(5, 0, 0)),
              0.9999f);
    ExpectNear(Local(player->headNode), PoseChild(1, 0)->transform().localPosition(), "head");
    ExpectNear(Local(player->leftArmHint), PoseChild(1, 6)->transform().localPosition(),
               "left elbow hint");
    // Compared exactly below: at the bound the blend does not change at all, so not even a
    // rounding error may be added.
    const float atTop = twerk->pProgress;
    for (int i = 0; i < 5; ++i) Drag(300);
    EXPECT_NEAR(HipsY(), kHigh, 1e-5f);
    EXPECT_EQ(twerk->pProgress, atTop) << "pushing on past the bound adds nothing";

    // 450 pixels down are three times the distance, but again just one full sweep counts, giving
    // 0.09 in total.
    Drag(-kSweepPixels * 3);
    EXPECT_NEAR(HipsY(), kLow, 1e-5f);
    EXPECT_NEAR(twerk->pProgress, atTop + 0.06f, 1e-5f);
    ExpectNear(Local(player->rightLegNode), PoseChild(0, 5)->transform().localPosition(),
               "right foot");
    const float atBottom = twerk->pProgress;
    for (int i = 0; i < 5; ++i) Drag(-300);
    EXPECT_NEAR(HipsY(), kLow, 1e-5f);
    EXPECT_EQ(twerk->pProgress, atBottom);
    // Checked at the bounds, where a blend that went wrong in a division would leave NaN in the
    // rig.
    for (const Ref<SceneObject>* n : {&player->rootNode, &player->headNode, &player->leftLegHint})
        EXPECT_FALSE(std::isnan((*n)->transform().position().y));
}

TEST_F(EventTwerkTest, ANewPressStartsFromRestNotFromTheLastDrag) {
    Show();
    Press();
    Drag(kSweepPixels / 2);
    Release();
    EXPECT_FALSE(button->held);
    EXPECT_EQ(button->mousePosition, (Vector3{}));
    EXPECT_NEAR(button->mouseChanged.y, kSweepPixels / 2, 1e-3f) << "kept after the release";
    const float hips = HipsY(), progress = twerk->pProgress;

    // Whoever reads the button before its own update of the frame sees the press's state.
    PointerEventData press;
    // Calls the handler directly, without stepping the engine, so the button's own update has had
    // no chance to tidy up the old drag.
    press.position = {100, 300};
    button->OnPointerDown(press);
    EXPECT_TRUE(button->held);
    EXPECT_EQ(button->mousePosition, (Vector3{100, 300, 0}));
    EXPECT_EQ(button->mouseChanged, (Vector3{}));
    button->OnPointerUp(press);

    // This press is 975 pixels below the place of the release. Taken as a drag it would throw the
    // hips down to the low pose, so the exact comparison below also shows that the jump is not
    // counted.
    Press(300, 100);
    Frames(3);
    EXPECT_EQ(HipsY(), hips) << "the old drag is not applied again";
    EXPECT_EQ(twerk->pProgress, progress);
}

TEST_F(EventTwerkTest, TheTouchSurfaceTakesHitsAndIsNoPicture) {
    Show();
    // A point near the top left corner shows that the surface really reaches the screen's edges.
    // It has to be the front hit, ahead of the pictures above it.
    auto hits = EventSystem::RaycastAll({40, 2400});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject, &button->gameObject());
    EXPECT_EQ(button->gameObject().GetComponent<Image>(), nullptr)
        << "nothing the renderer would draw";
}

TEST_F(EventTwerkTest, AfterTheFirstWinEachSweepAddsHalfAndPulsesComeTwiceAsOften) {
    struct Case {
        int wins, difficulty;
        float perSweep, pulsesPerSweep;
        size_t pulsesIn12Sweeps;  // the count restarts from 0 at each pulse
    };
    // At 0.35 a sweep the count passes its mark on the third sweep (0.70 falls short, 1.05 does
    // not), so 12 sweeps give 4 pulses. At 0.7 it does so on the second (1.4), which gives 6. What
    // goes over the mark is dropped at the restart, which is why doubling the gain does not give
    // 8.
    for (const Case c :
         {Case{0, 2, 0.06f, 0.35f, 4}, Case{1, 1, 0.03f, 0.7f, 6}, Case{5, 1, 0.03f, 0.7f, 6}}) {
        SCOPED_TRACE(c.wins);
        // Written before Show(), since the difficulty is chosen when the panel appears. The panel
        // is hidden first so that showing it sets the race up again.
        Settings::SetInt("twerkWins", c.wins);
        panel->SetActive(false);
        twerk->pProgress = 0;
        twerk->rProgress = 0;
        // The blend is put back to halfway, as in a new race, since the cases share one race
        // object.
        twerk->pStrengthCache = 0.5f;
        Show();
        EXPECT_EQ(twerk->difficulty, c.difficulty);
        Press();
        // Starting from the bottom makes the measured sweeps full ones. What this half sweep
        // earned is wiped right after it.
        Sweep(false);  // down to pose 1 from halfway
        twerk->pProgress = 0;
        twerk->vibrateCount = 0;
        Services::localHaptics()->Clear();
        Sweep(true);
        EXPECT_NEAR(twerk->pProgress, c.perSweep, 1e-5f);
        EXPECT_NEAR(twerk->vibrateCount, c.pulsesPerSweep, 1e-5f);
        // The first sweep ended at the top, so odd ones go down and even ones up. Two in the same
        // direction would add nothing the second time.
        for (int i = 1; i < 12; ++i) Sweep(i % 2 == 0);
        EXPECT_EQ(Pulses(), c.pulsesIn12Sweeps);
        // At most 12 x 0.06 = 0.72, so the bar does not fill and no verdict interrupts the count.
        EXPECT_NEAR(twerk->pProgress, 12 * c.perSweep, 1e-4f);
        Release();
        twerk->rProgress = 0;
    }
}

TEST_F(EventTwerkTest, TheRivalKeepsAPacePerFrameNotPerSecond) {
    for (const float dt : {1.f / 60, 1.f / 30}) {
        SCOPED_TRACE(dt);
        panel->SetActive(false);
        twerk->rProgress = 0;
        twerk->rStrength = 0;
        Show();
        // She works up to her full pace within about 0.21 s.
        Frames(1, dt);
        // Her strength grows with time, unlike her progress: 0.08 in a frame of 1/60 s, 0.16 in
        // one of 1/30 s.
        EXPECT_NEAR(twerk->rStrength, dt * 60 * 0.08f, 1e-5f);
        // With the frame above that makes 14. At the shorter frame time 13 x 0.08 = 1.04 already
        // passes 1, so the strength has been cut to exactly 1 before the pace is measured.
        Frames(13, dt);
        EXPECT_EQ(twerk->rStrength, 1.f);
        const float before = twerk->rProgress;
        // 100 frames last 1.67 s at one rate and 3.33 s at the other, yet both have to add 0.14.
        Frames(100, dt);
        EXPECT_NEAR(twerk->rProgress - before, 100 * 0.0014f, 1e-4f) << "whatever the frame time";
    }
    // 28 sweeps over her bar: a quarter of one puts her hips at pose 2, half at the middle.
    twerk->rStrength = 1;
    // The coming frame adds its 0.0014 before the hips are placed, so the start lies that much
    // short of 1/112, a quarter of one sweep.
    twerk->rProgress = 1.f / (28 * 4) - 0.0014f;
    Frames(1);
    ExpectNear(Local(rival->rootNode), PoseChild(1, 1)->transform().localPosition(), "top");
    ExpectNear(Local(rival->leftArmNode), PoseChild(1, 2)->transform().localPosition(), "hand");
    // Three quarters of a sweep, 3/112, is the opposite end of the swing: pose 1.
    twerk->rProgress = 3.f / (28 * 4) - 0.0014f;
    Frames(1);
    ExpectNear(Local(rival->rootNode), PoseChild(0, 1)->transform().localPosition(), "bottom");
    EXPECT_GT(QuatMatch(rival->rootNode->transform().rotation(), Quaternion::Euler(30, 0, 0)),
              0.9999f);
}

TEST_F(EventTwerkTest, TheBarsFollowTheHipsAndShowTheProgress) {
    Show();
    Press();
    Drag(kSweepPixels / 2);
    // No frame is stepped inside the loop, so the progress values copied into the tuples still
    // match what the bars show.
    for (const auto& [rig, rect, fill, progress] :
         {std::tuple{player, twerk->playerProgressRect, twerk->playerProgressFill,
                     twerk->pProgress},
          std::tuple{rival, twerk->rivalProgressRect, twerk->rivalProgressFill,
                     twerk->rProgress}}) {
        // The offset of 120 to the left and 100 up is in screen pixels, so it is added after the
        // projection and does not depend on the distance to the camera.
        const Vector3 hips = cam->WorldToScreenPoint(rig->rootNode->transform().position());
        const Vector3 at = rect->transform().position();
        EXPECT_NEAR(at.x, hips.x - 120, 1e-2f);
        EXPECT_NEAR(at.y, hips.y + 100, 1e-2f);
        EXPECT_NEAR(fill->fillAmount(), progress, 1e-6f);
    }
    EXPECT_LT(twerk->playerProgressRect->transform().position().x,
              twerk->rivalProgressRect->transform().position().x)
        << "she stands to his right";
}

TEST_F(EventTwerkTest, TheVerdictWhenABarFills) {
    struct Case {
        const char* what;
        float player;      // the player's progress when the rival's bar fills
        bool playerMoves;  // the player's own bar fills in that same frame
        bool win;
    };
    for (const Case c : {Case{"0.98 is close enough", 0.98f, false, true},
                         Case{"0.97 is not", 0.97f, false, false},
                         Case{"both bars in one frame", 0.995f, true, true}}) {
        SCOPED_TRACE(c.what);
        // A verdict ends the race, so each case gets a new scene. The win count has to start from
        // 0 again as well: the second case expects 0 right after a win.
        TearDown();
        SetUp();
        Show();
        // Gives the rival time to reach her full pace; below it, her single frame might not fill
        // the bar.
        Frames(15);
        Press();
        twerk->pProgress = c.player;
        // One frame at full pace adds 0.0014, and 0.999 + 0.0014 passes 1, so the verdict falls in
        // the very next frame.
        twerk->rProgress = 0.999f;
        // The half sweep adds 0.03, taking the player from 0.995 past 1 in the frame in which the
        // rival's bar fills too. The player wins the tie. Without the drag his progress stays at
        // the case's value, and the tolerance decides.
        if (c.playerMoves)
            Drag(kSweepPixels / 2);
        else
            Frames(1);
        EXPECT_FALSE(twerk->twerkingEvent);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_GE(twerk->rProgress, 1.f);
        EXPECT_EQ(c.playerMoves, twerk->pProgress >= 1.f);
        EXPECT_EQ(celebration->activeSelf(), c.win);
        EXPECT_EQ(failed->activeSelf(), !c.win);
        EXPECT_EQ(Settings::GetInt("twerkWins", 0), c.win ? 1 : 0);
        EXPECT_TRUE(Logged(c.win ? "Cleared level_1_1" : "Failed level_1_1"));
        // The verdict closes the panel but does not by itself end the level manager's event.
        EXPECT_TRUE(level->doingEvent);
        EXPECT_FALSE(button->held) << "the panel went from under the finger: let go";
        // Both rigs fade back to the animation.
        Frames(15);
        EXPECT_FALSE(player->ikActive);
        EXPECT_FALSE(rival->ikActive);
        // The button has already let go, but the simulated finger is still down and has to be
        // lifted before the next case.
        Release();
    }
}

TEST_F(EventTwerkTest, TheHintHandFadesOnlyOncePastTheStartWhileHolding) {
    Show();
    // The hand is present from the start but invisible; a quarter of a second later its fade-in is
    // complete.
    EXPECT_EQ(hand->color.a, 0.f);
    Frames(15);
    EXPECT_EQ(hand->color.a, 1.f);
    EXPECT_EQ(twerk->tutTween, nullptr) << "cleared when the fade-in is done";
    EXPECT_EQ(hand->transform().GetChild(0)->gameObject().GetComponent<Image>()->color.a, 1.f);

    // Past 0.14 without a finger on the screen: the hint stays.
    twerk->pProgress = 0.2f;
    // Long enough for a fade-out with its one second wait to have finished, had one begun. The
    // rival gains about 0.14 meanwhile, so the race is still on.
    Frames(100);
    EXPECT_TRUE(twerk->tutorial);
    EXPECT_EQ(hand->color.a, 1.f);
    // Held again: it goes, after a second's wait, hand and finger alike.
    twerk->pProgress = 0.1f;
    Press();
    Drag(0);
    EXPECT_TRUE(twerk->tutorial) << "not past 0.14 yet";
    // Progress is set by hand just above the mark while the finger is down, so the next frame
    // meets both conditions at once.
    twerk->pProgress = 0.15f;
    Drag(0);
    EXPECT_FALSE(twerk->tutorial);
    // With the frame of the drag this is 56 frames, about 0.93 s: still within the wait. The 25
    // after it carry past the second and through the fade.
    Frames(55);
    EXPECT_EQ(hand->color.a, 1.f);
    Frames(25);
    EXPECT_EQ(hand->color.a, 0.f);
    EXPECT_EQ(hand->transform().GetChild(0)->gameObject().GetComponent<Image>()->color.a, 0.f);
    EXPECT_TRUE(hand->gameObject().activeInHierarchy()) << "shown, fully transparent";
}

TEST_F(EventTwerkTest, PoseMaterialItCannotRaceWithEndsTheEventSafely) {
    struct Case {
        const char* what;
        // Runs after SetUp and before Show(). The lambdas capture the fixture and not the poses,
        // so they reach the objects of the scene just built.
        std::function<void()> spoil;
        const char* warning;
    };
    const Case cases[] = {
        {"one twerk pose", [this] { data->twerkPoses.resize(1); }, "needs two twerk poses"},
        {"a missing pose", [this] { data->twerkPoses[1] = nullptr; }, "needs two twerk poses"},
        {"a pose of nine", [this] { PoseChild(0, 9)->transform().SetParent(nullptr); },
         "children instead of ten"},
        {"the poses swapped", [this] { std::swap(data->twerkPoses[0], data->twerkPoses[1]); },
         "must sit lower"},
        {"both hips at one height",
         [this] {
             // Equal heights are refused like swapped ones: with no distance between the hips
             // there is no share of the way to work out.
             PoseChild(1, 1)->transform().SetLocalPosition({0, kLow, 0});
         },
         "must sit lower"},
    };
    // A refused race takes the same way out in each case: a warning, the panel hidden again, and
    // the level counted as cleared so the run goes on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        c.spoil();
        Show();
        EXPECT_TRUE(Logged(c.warning));
        EXPECT_FALSE(twerk->twerkingEvent);
        EXPECT_FALSE(panel->activeSelf());
        // The run is not held up at the stage, and no twerk win is counted.
        EXPECT_TRUE(Logged("Cleared level_1_1"));
        EXPECT_EQ(Settings::GetInt("twerkWins", 0), 0);
        EXPECT_FALSE(player->ikActive);
        // A drag of 200 pixels would move the hips by up to 0.4 units if the race still listened,
        // so the untouched 0.95 from Figure shows that it does not.
        Press();
        Drag(200);
        Frames(30);
        EXPECT_EQ(Local(player->rootNode), (Vector3{0, 0.95f, 0})) << "the rig is left alone";
        EXPECT_EQ(twerk->pProgress, 0.f);
        Release();
    }
}

}  // namespace
