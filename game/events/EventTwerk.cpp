/*
 * Runs a race between two progress bars: the player fills one by dragging the hips up and down
 * between two poses, the rival's fills by itself. OnEnable has PreparePose check the pose
 * material, put both rigs in their starting stance and start their IK; if something essential is
 * missing, StepAside passes the event instead. Each Update turns the drag into a blend strength
 * from 0 (pose 1, hips low) to 1 (pose 2, hips high), bends the body to it and adds the change in
 * strength to the player's progress. The first full bar leads to EndResult, which releases the
 * rigs and hands over the verdict.
 */
#include "game/events/EventTwerk.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/events/PerformanceVerdict.h"
#include "game/events/PlayerPose.h"
#include "game/events/PoseData.h"
#include "game/events/ScreenButton.h"
#include "game/flow/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/runway/EventNode.h"
#include "game/runway/LevelManager.h"
#include "game/runway/PlayerController.h"
#include "game/tween/EventTween.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/Services.h"

namespace {
// Settings key of the number of wins: EndResult raises it and OnEnable reads it to choose the
// difficulty.
constexpr const char* kWinsKey = "twerkWins";
// A drag moves the hips by this much per pixel.
constexpr float kUnitsPerPixel = 0.002f;
// How far the hips may swing sideways from their parent.
constexpr float kSideReach = 0.2f;
// Progress for one full move between the poses, multiplied by the difficulty. At difficulty 1 a
// full bar takes about 33 moves, at 2 about 17.
constexpr float kProgressPerSweep = 0.03f;
// Share of a haptic pulse earned by one full move, divided by the difficulty. At difficulty 1 the
// pulse comes after about 1.4 moves, at 2 after about 2.9.
constexpr float kPulsesPerSweep = 0.7f;
// Player progress above which the tutorial hand goes away: a little over two full moves at
// difficulty 2, under five at difficulty 1.
constexpr float kHintDismissProgress = 0.14f;

// The index must be below the pose's child count, which PreparePose checks before calling this.
SceneObject* Child(SceneObject& pose, int i) {
    return &pose.transform().GetChild(static_cast<size_t>(i))->gameObject();
}
}  // namespace

void EventTwerk::OnEnable() {
    // A larger number makes the race easier, as it multiplies the player's progress. Until the
    // first win is stored the player gets 2, afterwards 1.
    difficulty = Settings::GetInt(kWinsKey, 0) <= 0 ? 2 : 1;
    twerkingEvent = true;
    cam = Camera::main();
    PreparePose();
    // PreparePose reports failure only by clearing twerkingEvent through StepAside, which has also
    // switched this object off by now.
    if (!twerkingEvent) return;  // stepped aside
    if (Image* image = playerRootImage.get()) image->color = Color{1, 1, 1, 1};

    SetHandAlpha(0);
    tutorial = true;
    // The callbacks hold a Ref and test it, so a tween that outlives this component does nothing.
    Ref<EventTwerk> self(this);
    auto fadeIn = EventTween::Create();
    fadeIn->SetStart(0)
        .SetEnd(1)
        .SetTime(0.2f)
        .SetEase(Ease::OutQuad)
        .SetOnUpdate([self](float v, float) {
            if (self) self->SetHandAlpha(v);
        })
        .SetOnComplete([self] {
            if (self) self->tutTween.reset();
        });
    // Kept so that Update can stop the fade-in if the player makes enough progress before it ends.
    tutTween = fadeIn;
}

void EventTwerk::Start() {
    if (AudioManager* audio = AudioManager::Existing()) {
        audio->OnPlaySound(audio->twerking);
        audio->OnStopBackground();
    }
}

void EventTwerk::PreparePose() {
    // Stays false until every check has passed and both rigs are posed, as Update reads the pose
    // nodes without testing them when this is true.
    raceReady_ = false;
    GameManager* game = GameManager::Existing();
    PlayerController* player = game ? game->player.get() : nullptr;
    if (!player) return StepAside("no player");
    playerPose = player->pose;
    EventNode* node = player->eventNode.get();
    eventData = node ? node->gameObject().GetComponent<PoseData>() : nullptr;
    if (!playerPose || !playerPose->rootNode) return StepAside("the player has no pose rig");
    if (!eventData) return StepAside("the event spot has no pose data");
    rivalPose = eventData->rivalPoser;

    const auto& poses = eventData->twerkPoses;
    if (poses.size() < 2 || !poses[0] || !poses[1])
        return StepAside("the event spot needs two twerk poses, it has " +
                         std::to_string(std::count_if(poses.begin(), poses.end(),
                                                      [](const auto& p) { return bool(p); })));
    for (const auto& pose : {poses[0], poses[1]})
        if (pose->transform().childCount() < PoseData::kPoseChildren)
            return StepAside("twerk pose '" + pose->name + "' has " +
                             std::to_string(pose->transform().childCount()) +
                             " children instead of ten");
    twerkPose1 = poses[0];
    twerkPose2 = poses[1];
    // This order is the child order a pose object must have: head, hips, left arm, left leg, right
    // arm, right leg, then the left elbow, left knee, right elbow and right knee hints. Both
    // arrays must list the parts alike, or one limb would blend towards another's place.
    Ref<SceneObject>* ones[] = {&twerkPose1Head,       &twerkPose1Root,      &twerkPose1LArm,
                                &twerkPose1LLeg,       &twerkPose1RArm,      &twerkPose1RLeg,
                                &twerkPose1LHintElbow, &twerkPose1LHintKnee, &twerkPose1RHintElbow,
                                &twerkPose1RHintKnee};
    Ref<SceneObject>* twos[] = {&twerkPose2Head,       &twerkPose2Root,      &twerkPose2LArm,
                                &twerkPose2LLeg,       &twerkPose2RArm,      &twerkPose2RLeg,
                                &twerkPose2LHintElbow, &twerkPose2LHintKnee, &twerkPose2RHintElbow,
                                &twerkPose2RHintKnee};
    for (int i = 0; i < PoseData::kPoseChildren; ++i) {
        *ones[i] = Child(*twerkPose1, i);
        *twos[i] = Child(*twerkPose2, i);
    }
    // The hips' height is clamped between the two poses' and the blend divides by the gap.
    const float low = twerkPose1Root->transform().position().y;
    const float high = twerkPose2Root->transform().position().y;
    // Written as a negated comparison so that heights that are not numbers are turned away too.
    // Equal heights would make SetRootIK divide by zero.
    if (!(low < high))
        return StepAside("twerk pose 1's hips (" + std::to_string(low) +
                         ") must sit lower than pose 2's (" + std::to_string(high) + ")");
    if (!rivalPose)
        Log::Warning(
            "EventTwerk: the event spot has no rival rig; the rival's bar fills, "
            "her body does not move");

    // Puts the limbs and hints in pose 1 but the hips halfway between the poses, leaving the
    // player room to move both up and down. Update brings the limbs in line with the hips once
    // blending begins. Positions are copied in local space, rotations in world space.
    auto pose = [this](PlayerPose& rig, bool rival) {
        auto local = [](const Ref<SceneObject>& node, const Ref<SceneObject>& from) {
            if (node) node->transform().SetLocalPosition(from->transform().localPosition());
        };
        auto world = [](const Ref<SceneObject>& node, Quaternion q) {
            if (node) node->transform().SetRotation(q);
        };
        local(rig.headNode, twerkPose1Head);
        if (rig.rootNode) {
            if (rival && playerPose->rootNode)
                rig.rootNode->transform().SetLocalPosition(
                    playerPose->rootNode->transform().localPosition());
            else
                rig.rootNode->transform().SetLocalPosition(
                    (twerkPose1Root->transform().localPosition() +
                     twerkPose2Root->transform().localPosition()) *
                    0.5f);
        }
        local(rig.leftArmNode, twerkPose1LArm);
        local(rig.leftLegNode, twerkPose1LLeg);
        local(rig.rightArmNode, twerkPose1RArm);
        local(rig.rightLegNode, twerkPose1RLeg);
        local(rig.leftArmHint, twerkPose1LHintElbow);
        local(rig.leftLegHint, twerkPose1LHintKnee);
        local(rig.rightArmHint, twerkPose1RHintElbow);
        local(rig.rightLegHint, twerkPose1RHintKnee);
        world(rig.headNode, twerkPose1Head->transform().rotation());
        world(rig.rootNode, rival && playerPose->rootNode
                                ? playerPose->rootNode->transform().rotation()
                                : Quaternion::Slerp(twerkPose1Root->transform().rotation(),
                                                    twerkPose2Root->transform().rotation(), 0.5f));
        world(rig.leftArmNode, twerkPose1LArm->transform().rotation());
        world(rig.leftLegNode, twerkPose1LLeg->transform().rotation());
        world(rig.rightArmNode, twerkPose1RArm->transform().rotation());
        world(rig.rightLegNode, twerkPose1RLeg->transform().rotation());
    };
    // The player's rig goes first because the rival's hips are copied from where the player's were
    // just put.
    pose(*playerPose, false);
    if (rivalPose) pose(*rivalPose, true);
    // IK starts only after the nodes and hints have been placed, so the bodies begin from the
    // starting stance.
    playerPose->startIK();
    if (rivalPose) rivalPose->startIK();
    raceReady_ = true;
}

// Called before any IK has been started, so there is nothing to release here.
void EventTwerk::StepAside(const std::string& why) {
    Log::Warning("EventTwerk: " + why + "; the twerk cannot run and is passed");
    twerkingEvent = false;
    // Broken pose material must not stop the run at the stage: the player goes on as after a
    // won event (not counted as a twerk win).
    if (LevelManager* level = LevelManager::Existing()) level->DoCorrectPerformance();
    gameObject().SetActive(false);
}

// Moves the hips from where they stand now by the given pixel offset and returns the blend
// strength of their new height. With pose heights of 0.8 and 1.0 and hips at 0.8, dragging up 50
// pixels adds 0.1, giving a height of 0.9 and a strength of 1 - 0.1 / 0.2 = 0.5.
float EventTwerk::SetRootIK(Vector3 offset, SceneObject& node, SceneObject& low,
                            SceneObject& high) {
    Transform& t = node.transform();
    const Vector3 p = t.position();
    // Without a parent the sideways limits are centred on the world origin.
    const Vector3 parent = t.parent() ? t.parent()->position() : Vector3{};
    const float lowY = low.transform().position().y;
    const float highY = high.transform().position().y;
    // A horizontal drag swings the hips the other way; a vertical one lifts or drops them.
    const float x =
        std::clamp(p.x - offset.x * kUnitsPerPixel, parent.x - kSideReach, parent.x + kSideReach);
    const float y = std::clamp(p.y + offset.y * kUnitsPerPixel, lowY, highY);
    t.SetPosition({x, y, p.z});
    // The height is already clamped between the poses, so the result stays within 0 to 1.
    const float s = 1 - std::abs(y - highY) / std::abs(lowY - highY);
    t.SetRotation(Quaternion::Slerp(low.transform().rotation(), high.transform().rotation(), s));
    return s;
}

// Blends the position in local space and the rotation in world space, the same way PreparePose
// sets them. A missing node or pose part leaves that part of the body where it is.
void EventTwerk::SetIKStrenght(float strength, SceneObject* node, SceneObject* low,
                               SceneObject* high) {
    if (!node || !low || !high) return;
    const float s = std::clamp(strength, 0.f, 1.f);
    node->transform().SetLocalPosition(
        Vector3::Lerp(low->transform().localPosition(), high->transform().localPosition(), s));
    node->transform().SetRotation(
        Quaternion::Slerp(low->transform().rotation(), high->transform().rotation(), s));
}

void EventTwerk::SetIKStrenght(float strength, SceneObject* node, SceneObject* low,
                               SceneObject* high, SceneObject* hint, SceneObject* lowHint,
                               SceneObject* highHint) {
    SetIKStrenght(strength, node, low, high);
    // The limb itself has been blended by now, so missing hints cost only the bend direction's
    // update. Hints get a position but no rotation.
    if (!hint || !lowHint || !highHint) return;
    hint->transform().SetLocalPosition(Vector3::Lerp(lowHint->transform().localPosition(),
                                                     highHint->transform().localPosition(),
                                                     std::clamp(strength, 0.f, 1.f)));
}

// Leaves out the hips, which the caller has to place: the player's follow the drag, the rival's
// follow a sine wave. Both bodies use the same two poses.
void EventTwerk::BlendBody(PlayerPose& rig, float s) {
    SetIKStrenght(s, rig.headNode.get(), twerkPose1Head.get(), twerkPose2Head.get());
    SetIKStrenght(s, rig.leftArmNode.get(), twerkPose1LArm.get(), twerkPose2LArm.get(),
                  rig.leftArmHint.get(), twerkPose1LHintElbow.get(), twerkPose2LHintElbow.get());
    SetIKStrenght(s, rig.leftLegNode.get(), twerkPose1LLeg.get(), twerkPose2LLeg.get(),
                  rig.leftLegHint.get(), twerkPose1LHintKnee.get(), twerkPose2LHintKnee.get());
    SetIKStrenght(s, rig.rightArmNode.get(), twerkPose1RArm.get(), twerkPose2RArm.get(),
                  rig.rightArmHint.get(), twerkPose1RHintElbow.get(), twerkPose2RHintElbow.get());
    SetIKStrenght(s, rig.rightLegNode.get(), twerkPose1RLeg.get(), twerkPose2RLeg.get(),
                  rig.rightLegHint.get(), twerkPose1RHintKnee.get(), twerkPose2RHintKnee.get());
}

void EventTwerk::Update() {
    if (!twerkingEvent) return;

    ScreenButton* button = screenButton.get();
    // Progress is earned only while the button is held; releasing it leaves the hips and the
    // stored strength as they are.
    if (raceReady_ && button && button->held && playerPose && playerPose->rootNode) {
        const float s = SetRootIK(button->mouseChanged, *playerPose->rootNode, *twerkPose1Root,
                                  *twerkPose2Root);
        BlendBody(*playerPose, s);

        // Movement counts in both directions, so going up and back down earns two full moves.
        // Swinging sideways earns nothing, as the strength depends on height alone.
        const float change = std::abs(s - pStrengthCache);
        pProgress += change * kProgressPerSweep * static_cast<float>(difficulty);
        vibrateCount += change * kPulsesPerSweep / static_cast<float>(difficulty);
        pStrengthCache = s;
        if (vibrateCount > 1) {
            // Starts again from zero and drops the excess, so one fast drag gives at most one
            // pulse per frame.
            vibrateCount = 0;
            Services::haptics().Pop();
        }

        if (tutorial && pProgress > kHintDismissProgress) {
            tutorial = false;
            if (tutTween) {
                // The fade-in is stopped first, or both tweens would set the hand's alpha at once.
                tutTween->Stop();
                tutTween.reset();
            }
            Ref<EventTwerk> self(this);
            // Fades from the current alpha, which may be below 1 if the fade-in was cut short;
            // starting at 1 would make the hand flash.
            const float from = tutorialHand ? tutorialHand->color.a : 1.f;
            EventTween::Create()
                ->SetStart(from)
                .SetEnd(0)
                .SetDelay(1)
                .SetTime(0.2f)
                .SetEase(Ease::InQuad)
                .SetOnUpdate([self](float v, float) {
                    if (self) self->SetHandAlpha(v);
                });
        }
    }

    // Eases the rival in: the strength grows by 4.8 a second, so a climb from 0 to the cap of 1
    // takes about a fifth of a second.
    rStrength = std::min(1.f, rStrength + Time::deltaTime() * 60 * 0.08f);
    rProgress += rStrength * kRivalPacePerFrame;
    if (raceReady_ && rivalPose) {
        // Maps the sine from -1..1 to a blend of 0..1, with kRivalSweeps full swings over the
        // whole bar. At zero progress it gives 0.5, matching the halfway hips of the starting
        // stance; a quarter swing later it is 1, pose 2, and after three quarters 0, pose 1.
        const float f =
            std::sin(rProgress * kRivalSweeps * 2 * std::numbers::pi_v<float>) * 0.5f + 0.5f;
        if (SceneObject* root = rivalPose->rootNode.get()) {
            root->transform().SetLocalPosition(
                Vector3::Lerp(twerkPose1Root->transform().localPosition(),
                              twerkPose2Root->transform().localPosition(), f));
            root->transform().SetRotation(Quaternion::Slerp(
                twerkPose1Root->transform().rotation(), twerkPose2Root->transform().rotation(), f));
        }
        BlendBody(*rivalPose, f);
    }

    // Done after both rigs have moved, so the bars sit at this frame's hip positions. A missing
    // rival rig only leaves her bar where it is.
    FollowHips(playerProgressRect.get(), playerPose.get());
    FollowHips(rivalProgressRect.get(), rivalPose.get());
    if (Image* fill = playerProgressFill.get())
        fill->SetFillAmount(std::clamp(pProgress, 0.f, 1.f));
    if (Image* fill = rivalProgressFill.get()) fill->SetFillAmount(std::clamp(rProgress, 0.f, 1.f));

    // Either full bar ends the race, but the verdict looks at the player's progress alone: if the
    // rival finishes first, the player still wins with progress of at least kWinTolerance.
    if (pProgress >= 1 || rProgress >= 1) EndResult(pProgress >= kWinTolerance);
}

void EventTwerk::FollowHips(RectTransform* bar, PlayerPose* rig) {
    Camera* camera = cam.get();
    if (!bar || !rig || !rig->rootNode || !camera) return;
    const Vector3 screen = camera->WorldToScreenPoint(rig->rootNode->transform().position());
    // UI positions are screen pixels; the projection's depth is no place on the screen.
    Transform& t = bar->transform();
    // The bar keeps its own depth and takes only x and y from the projected hips, shifted by
    // progressOffset.
    t.SetPosition({screen.x + progressOffset.x, screen.y + progressOffset.y, t.position().z});
}

void EventTwerk::SetHandAlpha(float alpha) {
    Image* hand = tutorialHand.get();
    if (!hand) return;
    // The hand is drawn in a few pieces (palm, finger, hint): they fade together.
    for (Image* image : hand->gameObject().GetComponentsInChildren<Image>(true))
        image->color.a = alpha;
    for (Text* text : hand->gameObject().GetComponentsInChildren<Text>(true)) text->color.a = alpha;
}

// Releases both rigs before the verdict is handed over. The win is stored for the next OnEnable to
// read, and clearing twerkingEvent keeps Update from ending the race a second time.
void EventTwerk::EndResult(bool win) {
    if (playerPose) playerPose->exitIK();
    if (rivalPose) rivalPose->exitIK();
    if (win) Settings::SetInt(kWinsKey, Settings::GetInt(kWinsKey, 0) + 1);
    PerformanceVerdict::Hand(win, celebrationPopUp.get(), failedPopUp.get());
    twerkingEvent = false;
    gameObject().SetActive(false);
}
