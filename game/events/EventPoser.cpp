/*
 * Runs a timed puzzle in which handles on the screen pull a figure from a neutral pose into a goal
 * pose. OnEnable sets the difficulty and calls PreparePose, which finds the player's rig and the
 * spot's PoseData, locks some limbs and lays out handles and markers. Update then turns each
 * handle's position into a place for its limb, counts the limbs in range and calls EndResult on
 * five of them or on a spent countdown. A spot that cannot be set up goes through Skip instead,
 * and Update finishes it.
 */
#include "game/events/EventPoser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "game/events/PerformanceVerdict.h"
#include "game/events/Photographer.h"
#include "game/events/PlayerPose.h"
#include "game/events/PoseData.h"
#include "game/events/PoseHandle.h"
#include "game/flow/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/runway/EventNode.h"
#include "game/runway/LevelManager.h"
#include "game/runway/PlayerController.h"
#include "game/tween/EventTween.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/Services.h"

namespace {
constexpr float kBaseSeconds = 10;       // the first photoshoot's countdown
constexpr float kSecondsPerLevel = 4;    // added per difficulty step after it
constexpr float kPhotographerIn = 0.5f;  // seconds to walk in
constexpr float kPhotographerStay = 4;
constexpr float kPhotographerOut = 0.8f;
constexpr float kHandFadeDelay = 1;
constexpr float kHandFadeTime = 0.14f;

float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

// The shorter way between two rotations, blended and normalised.
Quaternion Nlerp(Quaternion a, Quaternion b, float t) {
    t = Clamp01(t);
    // A quaternion and its negative are the same rotation. A negative dot product means the blend
    // would take the long way round, so one end is negated first.
    if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .Normalized();
}

SceneObject* Get(const Ref<SceneObject>& r) {
    return r.get();
}

// World position. There is no null check here, so callers test the object first.
Vector3 Position(const SceneObject* o) {
    return o->transform().position();
}
}  // namespace

// ---------------------------------------------------------------- showing

void EventPoser::OnEnable() {
    const float height = static_cast<float>(Screen::height());
    screenRatio = height / kReferenceHeight;
    SnapDistance *= screenRatio;
    // Without a stored win this is the easy photoshoot, difficulty 1. Once EndResult has stored a
    // win it is 2, and it goes no higher.
    difficulty = Settings::GetInt(kWinsKey, 0) <= 0 ? 1 : 2;
    // Set before PreparePose, because Skip clears it in there and that has to last: Update must
    // not go on to a rig that was not found.
    posingEvent = true;
    cam = Camera::main();
    PreparePose();
    // 10 s at difficulty 1 and 10 + 4 = 14 s at difficulty 2. countDownTime keeps the full length,
    // against which Update measures the timer fill.
    countDownTime = countDown =
        kBaseSeconds + kSecondsPerLevel * static_cast<float>(difficulty - 1);
    if (Image* fill = timerFill.get()) fill->SetFillAmount(1);
}

void EventPoser::Start() {
    if (AudioManager* audio = AudioManager::Existing()) {
        audio->OnPlaySound(audio->posing);
        audio->OnStopBackground();
    }
}

// Only marks the event as skipped. PreparePose calls this while OnEnable is still running; telling
// the level and switching the object off are left to the next Update.
void EventPoser::Skip(const std::string& why) {
    Log::Warning("EventPoser: " + why + "; the photoshoot is skipped");
    posingEvent = false;
    skipPending_ = true;
}

// Reads a list such as "1,3" into {1, 3}. One bad piece discards the whole list, also when the
// pieces before it were good: a trailing comma, a space before a number or a number too large for
// an int all give an empty result. A negative number is accepted here and ignored later, as a code
// that names no limb.
std::vector<int> EventPoser::ConvertStringToList(const std::string& str) {
    std::vector<int> out;
    size_t begin = 0;
    while (true) {
        const size_t end = std::min(str.find(',', begin), str.size());
        const char* first = str.data() + begin;
        const char* last = str.data() + end;
        int value = 0;
        const auto [stop, error] = std::from_chars(first, last, value);
        // Each piece must be one whole decimal integer: "", "a", "1a" and "1,,2" are refused.
        if (first == last || error != std::errc{} || stop != last) {
            Log::Warning("EventPoser: limb list \"" + str +
                         "\" is not a list of decimal integers separated by commas; it names no "
                         "limb");
            return {};
        }
        out.push_back(value);
        if (end == str.size()) return out;
        begin = end + 1;
    }
}

// The string lists in PoseData run parallel to its poses, so the index of the chosen pose selects
// the entry. A list that is too short counts as naming no limb, and the photoshoot goes on.
std::vector<int> EventPoser::PoseCodes(const std::vector<std::string>& list, size_t index,
                                       const char* field) const {
    if (index >= list.size()) {
        Log::Warning(std::string("EventPoser: PoseData has no ") + field + " entry for pose " +
                     std::to_string(index) + "; it names no limb");
        return {};
    }
    return ConvertStringToList(list[index]);
}

// Stores the pose's children in the given fields by position, so the order of the children in the
// scene decides which limb each one describes. A missing child, or a missing pose, sets the field
// to null, which the later steps test for; children beyond the expected number are ignored.
void EventPoser::TakeChildren(SceneObject* pose, Ref<SceneObject>* const* fields,
                              const char* what) {
    const size_t count = pose ? pose->transform().childCount() : 0;
    if (count != static_cast<size_t>(PoseData::kPoseChildren))
        Log::Warning(std::string("EventPoser: ") + what + " '" + (pose ? pose->name : "") +
                     "' has " + std::to_string(count) + " children instead of " +
                     std::to_string(PoseData::kPoseChildren) + "; its missing parts stay unposed");
    for (int i = 0; i < PoseData::kPoseChildren; ++i) {
        Transform* child = pose ? pose->transform().GetChild(static_cast<size_t>(i)) : nullptr;
        *fields[i] = child ? &child->gameObject() : nullptr;
    }
}

// Builds the whole photoshoot in an order that matters: the poses are read, the rig takes the
// neutral pose, the limb handles are shown, some limbs are locked, and only then are handles and
// markers placed from where the limbs ended up. Each early return goes through Skip.
void EventPoser::PreparePose() {
    GameManager* game = GameManager::Existing();
    PlayerController* player = game ? game->player.get() : nullptr;
    playerPose = player ? player->pose.get() : nullptr;
    EventNode* node = player ? player->eventNode.get() : nullptr;
    eventData = node ? node->gameObject().GetComponent<PoseData>() : nullptr;
    PoseData* data = eventData.get();
    if (!player || !data || !playerPose || !cam) {
        Skip(!player       ? "no player at an event spot"
             : !data       ? "the event spot has no PoseData"
             : !playerPose ? "the player has no pose rig"
                           : "no main camera");
        return;
    }
    SetShown(Get(data->poseObject), true);

    defaultPose = data->defaultPose;
    if (data->poses.empty()) {
        Skip("PoseData has no goal poses");
        return;
    }
    const int count = static_cast<int>(data->poses.size());
    // The easy photoshoot uses the first pose. The clamp keeps a drawn index inside the list even
    // if the draw could return its upper bound.
    const int index = difficulty < 2 ? 0 : std::clamp(Random::Range(0, count), 0, count - 1);
    gotoPose = data->poses[static_cast<size_t>(index)];

    // Child order of a pose object: head, root, left arm, left leg, right arm, right leg, then the
    // hints for left elbow, left knee, right elbow and right knee. The goal list and the rig
    // lambda below must keep the same order, because strike pairs them by index.
    Ref<SceneObject>* const neutral[] = {
        &defaultPoseHead,       &defaultPoseRoot,     &defaultPoseLArm,       &defaultPoseLLeg,
        &defaultPoseRArm,       &defaultPoseRLeg,     &defaultPoseLHintElbow, &defaultPoseLHintKnee,
        &defaultPoseRHintElbow, &defaultPoseRHintKnee};
    Ref<SceneObject>* const goal[] = {&gotoPoseHead,       &gotoPoseRoot,      &gotoPoseLArm,
                                      &gotoPoseLLeg,       &gotoPoseRArm,      &gotoPoseRLeg,
                                      &gotoPoseLHintElbow, &gotoPoseLHintKnee, &gotoPoseRHintElbow,
                                      &gotoPoseRHintKnee};
    TakeChildren(Get(defaultPose), neutral, "neutral pose");
    TakeChildren(Get(gotoPose), goal, "goal pose");

    // The rig's ten transforms in the pose objects' order; the first six are the nodes.
    auto rig = [](PlayerPose& p) {
        return std::array<SceneObject*, PoseData::kPoseChildren>{
            Get(p.headNode),     Get(p.rootNode),     Get(p.leftArmNode), Get(p.leftLegNode),
            Get(p.rightArmNode), Get(p.rightLegNode), Get(p.leftArmHint), Get(p.leftLegHint),
            Get(p.rightArmHint), Get(p.rightLegHint)};
    };
    // Every transform takes the pose's place; the nodes take its turn as well.
    auto strike = [&rig](PlayerPose& p, Ref<SceneObject>* const(&pose)[PoseData::kPoseChildren]) {
        const auto parts = rig(p);
        for (int i = 0; i < PoseData::kPoseChildren; ++i)
            if (parts[i] && *pose[i])
                parts[i]->transform().SetLocalPosition((*pose[i])->transform().localPosition());
        for (int i = 0; i < 6; ++i)
            if (parts[i] && *pose[i])
                parts[i]->transform().SetRotation((*pose[i])->transform().rotation());
    };
    strike(*playerPose, neutral);

    if (PlayerPose* figure = data->playerPoser.get()) {
        SetShown(&figure->gameObject(), true);
        strike(*figure, goal);
    }

    const std::vector<int> blocked =
        PoseCodes(data->blockHandles, static_cast<size_t>(index), "blockHandles");

    if (PoseHandle* head = playerHeadHandle.get()) SetShown(&head->gameObject(), false);
    SetShown(Get(targetHeadHandle), false);
    for (int code = kRootCode; code <= kRightLegCode; ++code) ShowLimbHandles(code, true);

    // Has to follow the loop that shows the handles, since Lock hides those of its limb again.
    for (int code : blocked) Lock(code);

    const std::vector<int> taught =
        PoseCodes(data->poseHandles, static_cast<size_t>(index), "poseHandles");
    // The first code in poseHandles is the limb the tutorial hand demonstrates; the second is
    // locked on an easy photoshoot. With "1,3" the hand shows limb 1 and limb 3 is already solved.
    if (difficulty == 1) {
        if (taught.size() >= 2)
            Lock(taught[1]);
        else
            Log::Warning("EventPoser: poseHandles of pose " + std::to_string(index) +
                         " names no limb to lock on an easy photoshoot");
    }

    // Each handle on its limb, each marker on the goal's place.
    SceneObject* const nodes[] = {Get(playerPose->rootNode), Get(playerPose->leftArmNode),
                                  Get(playerPose->rightArmNode), Get(playerPose->leftLegNode),
                                  Get(playerPose->rightLegNode)};
    // Indexed by limb code, like the nodes above: root, left arm, right arm, left leg, right leg.
    // This is not the child order of the pose objects, where the left leg comes before the right
    // arm.
    SceneObject* const goals[] = {Get(gotoPoseRoot), Get(gotoPoseLArm), Get(gotoPoseRArm),
                                  Get(gotoPoseLLeg), Get(gotoPoseRLeg)};
    for (int code = kRootCode; code <= kRightLegCode; ++code) {
        // Handles and markers are positioned in screen coordinates, so world places are projected
        // first. A locked limb has already been moved by Lock; its hidden handle lands on that
        // place, and Update goes on measuring from there.
        if (PoseHandle* h = PlayerHandle(code); h && nodes[code])
            h->transform().SetPosition(cam->WorldToScreenPoint(Position(nodes[code])));
        if (SceneObject* t = TargetHandle(code); t && goals[code])
            t->transform().SetPosition(cam->WorldToScreenPoint(Position(goals[code])));
    }

    // Reads the positions set in the loop above, so it cannot move before it. When no limb is
    // named, the hand's path is left unchanged.
    if (!taught.empty()) {
        PoseHandle* from = PlayerHandle(taught[0]);
        SceneObject* to = TargetHandle(taught[0]);
        if (from && to) {
            const Vector3 a = from->transform().position(), b = to->transform().position();
            tutorialStart = {a.x, a.y};
            tutorialEnd = {b.x, b.y};
        }
    }
    tutorial = true;
    // Paired with exitIK in EndResult. The skipped cases return before this point and so have
    // nothing to undo.
    playerPose->startIK();
}

// Null for a code that names no limb, so a stray number from a pose list finds no handle to show
// or move.
PoseHandle* EventPoser::PlayerHandle(int code) const {
    switch (code) {
        case kRootCode:
            return playerRootHandle.get();
        case kLeftArmCode:
            return playerLeftArmHandle.get();
        case kRightArmCode:
            return playerRightArmHandle.get();
        case kLeftLegCode:
            return playerLeftLegHandle.get();
        case kRightLegCode:
            return playerRightLegHandle.get();
        default:
            return nullptr;
    }
}

SceneObject* EventPoser::TargetHandle(int code) const {
    switch (code) {
        case kRootCode:
            return targetRootHandle.get();
        case kLeftArmCode:
            return targetLeftArmHandle.get();
        case kRightArmCode:
            return targetRightArmHandle.get();
        case kLeftLegCode:
            return targetLeftLegHandle.get();
        case kRightLegCode:
            return targetRightLegHandle.get();
        default:
            return nullptr;
    }
}

void EventPoser::ShowLimbHandles(int code, bool shown) {
    if (PoseHandle* h = PlayerHandle(code)) SetShown(&h->gameObject(), shown);
    SetShown(TargetHandle(code), shown);
}

// Solves one limb in advance: the rig's part takes the goal's local place and rotation, and its
// handle and marker disappear. Setting the snapped flag keeps Count from reporting the limb as
// newly snapped, so the player feels no pulse for it. The root brings the head along, as it also
// does in Update.
void EventPoser::Lock(int code) {
    PlayerPose* rig = playerPose.get();
    if (!rig) return;
    auto place = [](const Ref<SceneObject>& node, const Ref<SceneObject>& goal) {
        if (!node || !goal) return;
        node->transform().SetLocalPosition(goal->transform().localPosition());
        node->transform().SetRotation(goal->transform().rotation());
    };
    // A limb goes to its goal, its elbow or knee hint to the goal's, and it counts as snapped.
    auto limb = [&place](const Ref<SceneObject>& node, const Ref<SceneObject>& goal,
                         const Ref<SceneObject>& hint, const Ref<SceneObject>& goalHint,
                         bool& snapped) {
        place(node, goal);
        if (hint && goalHint)
            hint->transform().SetLocalPosition(goalHint->transform().localPosition());
        snapped = true;
    };
    switch (code) {
        case kRootCode:
            place(rig->headNode, gotoPoseHead);
            place(rig->rootNode, gotoPoseRoot);
            rootSnapped = true;
            break;
        case kLeftArmCode:
            limb(rig->leftArmNode, gotoPoseLArm, rig->leftArmHint, gotoPoseLHintElbow, lArmSnapped);
            break;
        case kRightArmCode:
            limb(rig->rightArmNode, gotoPoseRArm, rig->rightArmHint, gotoPoseRHintElbow,
                 rArmSnapped);
            break;
        case kLeftLegCode:
            limb(rig->leftLegNode, gotoPoseLLeg, rig->leftLegHint, gotoPoseLHintKnee, lLegSnapped);
            break;
        case kRightLegCode:
            limb(rig->rightLegNode, gotoPoseRLeg, rig->rightLegHint, gotoPoseRHintKnee,
                 rLegSnapped);
            break;
        default:
            return;  // names no limb
    }
    ShowLimbHandles(code, false);
}

// ---------------------------------------------------------------- handle to rig

EventPoser::Mapping EventPoser::SetIKFromNode(PoseHandle* handle, SceneObject* node,
                                              SceneObject* from, SceneObject* to) {
    Camera* view = cam.get();
    // An infinite distance is never in range, so a limb with a missing part is not counted and a
    // win is out of reach until the countdown ends. Progress 0 stands for the neutral pose.
    if (!handle || !node || !from || !to || !view)
        return {std::numeric_limits<float>::infinity(), 0};
    const Vector3 h = handle->transform().position();
    const Vector3 pD = view->WorldToScreenPoint(Position(from));
    const Vector3 pG = view->WorldToScreenPoint(Position(to));
    const float dD = Vector3::Distance(h, pD), dG = Vector3::Distance(h, pG);
    // Neutral and goal on one screen point leave no way between them: the handle is at both.
    const float sum = dD + dG;
    // Progress is the share of the two distances, not a projection onto the line between them. A
    // handle 300 from neutral and 100 from the goal gives p = 0.75 and w = 0.25; one that is
    // equally far from both gives 0.5, however far off to the side it is.
    const float p = sum > 0 ? dD / sum : 1;
    const float w = 1 - p;
    const float depthD = view->WorldToCameraPoint(Position(from)).z;
    const float depthG = view->WorldToCameraPoint(Position(to)).z;
    // Outside the snap range the limb stays under the handle on screen, while its depth slides
    // from neutral to goal: depths of 4 and 8 with p = 0.75 give 7. Inside the range it jumps onto
    // the goal, but the rotation below still uses p.
    if (dG >= SnapDistance)
        node->transform().SetPosition(
            view->ScreenToWorldPoint({h.x, h.y, w * depthD + p * depthG}));
    else
        node->transform().SetPosition(Position(to));
    node->transform().SetRotation(
        Nlerp(from->transform().rotation(), to->transform().rotation(), p));
    return {dG, p};
}

float EventPoser::SetIKFromNode(PoseHandle* handle, SceneObject* node, SceneObject* from,
                                SceneObject* to, SceneObject* hint, SceneObject* fromHint,
                                SceneObject* toHint) {
    // The limb's end follows the handle as the root does; its elbow or knee hint goes with it.
    const Mapping end = SetIKFromNode(handle, node, from, to);
    // The mapping above did nothing in this case. Without this return its progress of 0 would
    // still move the hint back to the neutral pose.
    if (!handle || !node || !from || !to || !cam) return end.goalDistance;
    float p = end.progress;
    // In range the limb sits in the goal pose outright.
    if (end.goalDistance < SnapDistance) {
        // The first mapping left the rotation at a p just short of 1. Raising p to 1 completes the
        // turn and also carries the hint below all the way to the goal.
        p = 1;
        node->transform().SetRotation(
            Nlerp(from->transform().rotation(), to->transform().rotation(), p));
    }
    if (hint && fromHint && toHint)
        hint->transform().SetLocalPosition(fromHint->transform().localPosition() * (1 - p) +
                                           toHint->transform().localPosition() * p);
    return end.goalDistance;
}

// ---------------------------------------------------------------- every frame

void EventPoser::Count(bool inRange, int code, bool& flag, bool& newlySnapped) {
    if (!inRange) return;
    // Nothing in Update shows the pair again, so a limb that has come into range keeps its handle
    // and marker hidden for the rest of the photoshoot.
    ShowLimbHandles(code, false);
    ++correctPositions;
    // The count is made afresh each frame, but the flag stays set, so a limb asks for its pulse
    // only the first time it arrives.
    if (!flag) {
        flag = true;
        newlySnapped = true;
    }
}

void EventPoser::Update() {
    // Second half of Skip. The level hears of a correct performance, so a spot with faulty data
    // does not count against the player, and the object switches itself off last.
    if (skipPending_) {
        skipPending_ = false;
        if (LevelManager* level = LevelManager::Existing()) level->DoCorrectPerformance();
        if (PoseData* data = eventData.get()) SetShown(Get(data->poseObject), false);
        gameObject().SetActive(false);
        return;
    }
    if (!posingEvent) return;
    countDown -= Time::deltaTime();
    // Starts from zero each frame, so a win needs all five limbs in range in the same frame, not
    // one after another.
    correctPositions = 0;
    bool newlySnapped = false;
    PlayerPose* rig = playerPose.get();

    const Mapping root = SetIKFromNode(playerRootHandle.get(), Get(rig->rootNode),
                                       Get(defaultPoseRoot), Get(gotoPoseRoot));
    // The root counts at twice the distance the limbs are allowed, yet is placed on the goal only
    // within one. At 1.5 times SnapDistance it is counted while it still follows its handle.
    Count(root.goalDistance < 2 * SnapDistance, kRootCode, rootSnapped, newlySnapped);

    // The head has no handle of its own: it moves from neutral to goal by the root's progress, so
    // a root halfway there puts the head halfway too.
    if (SceneObject* head = Get(rig->headNode); head && defaultPoseHead && gotoPoseHead) {
        const float s = Clamp01(root.progress);
        head->transform().SetPosition(
            Vector3::Lerp(Position(Get(defaultPoseHead)), Position(Get(gotoPoseHead)), s));
        head->transform().SetRotation(Nlerp(defaultPoseHead->transform().rotation(),
                                            gotoPoseHead->transform().rotation(), s));
    }

    const float lArm = SetIKFromNode(playerLeftArmHandle.get(), Get(rig->leftArmNode),
                                     Get(defaultPoseLArm), Get(gotoPoseLArm), Get(rig->leftArmHint),
                                     Get(defaultPoseLHintElbow), Get(gotoPoseLHintElbow));
    Count(lArm < SnapDistance, kLeftArmCode, lArmSnapped, newlySnapped);
    const float lLeg = SetIKFromNode(playerLeftLegHandle.get(), Get(rig->leftLegNode),
                                     Get(defaultPoseLLeg), Get(gotoPoseLLeg), Get(rig->leftLegHint),
                                     Get(defaultPoseLHintKnee), Get(gotoPoseLHintKnee));
    Count(lLeg < SnapDistance, kLeftLegCode, lLegSnapped, newlySnapped);
    const float rArm = SetIKFromNode(
        playerRightArmHandle.get(), Get(rig->rightArmNode), Get(defaultPoseRArm), Get(gotoPoseRArm),
        Get(rig->rightArmHint), Get(defaultPoseRHintElbow), Get(gotoPoseRHintElbow));
    Count(rArm < SnapDistance, kRightArmCode, rArmSnapped, newlySnapped);
    const float rLeg = SetIKFromNode(
        playerRightLegHandle.get(), Get(rig->rightLegNode), Get(defaultPoseRLeg), Get(gotoPoseRLeg),
        Get(rig->rightLegHint), Get(defaultPoseRHintKnee), Get(gotoPoseRHintKnee));
    Count(rLeg < SnapDistance, kRightLegCode, rLegSnapped, newlySnapped);

    // Tested before the countdown, so a pose completed in the very frame the time runs out still
    // wins. The win has its own pulse, which replaces the one for a newly snapped limb.
    if (correctPositions == 5) {
        EndResult(true);
        Services::haptics().Peek();
    } else if (countDown <= 0) {
        EndResult(false);
    } else if (newlySnapped) {
        Services::haptics().Pop();
    }

    // The countdown can drop below zero in its last frame, hence the clamp. With 7 of 14 s left
    // the fill is 0.5.
    if (Image* fill = timerFill.get()) fill->SetFillAmount(Clamp01(countDown / countDownTime));
    UpdateTutorialHand();
}

void EventPoser::UpdateTutorialHand() {
    Image* hand = tutorialHand.get();
    if (!hand || !hand->gameObject().activeInHierarchy()) return;
    // The factor 60 turns a step of 0.035 per frame at 60 frames a second into a rate of 2.1 per
    // second, scaled by tutorialSpeed, whatever the frame rate.
    tutorialMovement += tutorialSpeed * Time::deltaTime() * 60 * 0.035f;
    // A phase of 0 gives t = 0, the start; half a turn later t = 1, the end; then the hand glides
    // back. At a tutorialSpeed of 1 the round trip takes about 3 s.
    const float t = Clamp01(std::cos(tutorialMovement + 3.1415f) * 0.5f + 0.5f);
    Transform& at = tutorialHandRect ? tutorialHandRect->transform() : hand->transform();
    at.SetPosition({tutorialStart.x + (tutorialEnd.x - tutorialStart.x) * t,
                    tutorialStart.y + (tutorialEnd.y - tutorialStart.y) * t, 0});
    // Clearing the flag lets the first press start the fade once. Later presses would otherwise
    // start further fades while the hand is still active.
    if (tutorial && Input::GetMouseButtonDown(0)) {
        tutorial = false;
        FadeTutorialHand();
    }
}

void EventPoser::FadeTutorialHand() {
    // The callbacks hold their own Ref instead of this object and test it each time, because the
    // hand may be gone before the delay and the fade are over. Switching it off at the end also
    // stops UpdateTutorialHand.
    Ref<Image> hand = tutorialHand;
    EventTween::Create()
        ->SetStart(hand->color.a)
        .SetEnd(0)
        .SetEase(Ease::InQuad)
        .SetDelay(kHandFadeDelay)
        .SetTime(kHandFadeTime)
        .SetOnUpdate([hand](float v, float) {
            if (!hand) return;
            // The pieces drawn on the hand fade with it.
            for (Image* piece : hand->gameObject().GetComponentsInChildren<Image>(true))
                piece->color.a = v;
        })
        .SetOnComplete([hand] {
            if (hand) hand->gameObject().SetActive(false);
        });
}

// ---------------------------------------------------------------- the verdict

void EventPoser::EndResult(bool win) {
    if (PlayerPose* rig = playerPose.get()) rig->exitIK();
    // Only a win is stored, so after a loss the difficulty of the next photoshoot is unchanged.
    if (win) Settings::SetInt(kWinsKey, Settings::GetInt(kWinsKey, 0) + 1);
    PerformanceVerdict::Hand(win, Get(celebrationPopUp), Get(failedPopUp));

    PoseData* data = eventData.get();
    Photographer* shooter = data ? data->photographer.get() : nullptr;
    Ref<SceneObject> from = data ? (win ? data->winFrom : data->loseFrom) : Ref<SceneObject>{};
    Ref<SceneObject> to = data ? (win ? data->winTarget : data->loseTarget) : Ref<SceneObject>{};
    if (shooter && from && to) {
        // Keeps hold of the photographer in a Ref of its own. The walk takes 0.5 + 4 + 0.8 = 5.3
        // s, while this object is switched off at the end of this method, so the callbacks capture
        // Refs and not this object.
        Ref<SceneObject> man(&shooter->gameObject());
        man->transform().SetPosition(Position(Get(from)));
        man->SetActive(true);
        // One path serves both directions: v runs from 0 to 1 each time, and walking out swaps the
        // two ends. The ends are read again at each step, so the path follows them if they move.
        auto walk = [man, from, to](bool in) {
            return [man, from, to, in](float v, float) {
                if (!man || !from || !to) return;
                const Vector3 a = Position(Get(from)), b = Position(Get(to));
                man->transform().SetPosition(in ? Vector3::Lerp(a, b, v) : Vector3::Lerp(b, a, v));
            };
        };
        EventTween::Create()
            ->SetStart(0)
            .SetEnd(1)
            .SetTime(kPhotographerIn)
            .SetEase(Ease::OutQuad)
            .SetOnUpdate(walk(true))
            .SetOnComplete([man, walk] {
                // Created only when the walk in has completed, so the 4 s stay counts from his
                // arrival.
                EventTween::Create()
                    ->SetStart(0)
                    .SetEnd(1)
                    .SetDelay(kPhotographerStay)
                    .SetTime(kPhotographerOut)
                    .SetEase(Ease::InQuad)
                    .SetOnUpdate(walk(false))
                    .SetOnComplete([man] {
                        if (man) man->SetActive(false);
                    });
            });
    } else if (data) {
        Log::Warning("EventPoser: PoseData has no photographer or no path for him");
    }

    // Clears the flag, so that Update does no more posing, and hides the pose object that
    // PreparePose showed.
    posingEvent = false;
    if (data) SetShown(Get(data->poseObject), false);
    gameObject().SetActive(false);
}
