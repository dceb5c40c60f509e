/*
 * Checks the humanoid IK pass by building a small figure in code, stepping the engine and reading
 * where its bones end up. A test stores a callback in Targets; the pass calls it to set goals,
 * hints, body pose or look-at on the Animator, and the solved pose can be read from the bone
 * transforms once engine.Step returns. The callback stays installed until it is replaced, so a
 * test that wants a fresh pass clears it first. Expected positions come from the figure's bone
 * offsets, so changing a length in SetUp changes numbers throughout the tests.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/HumanoidIK.h"
#include "platform/animation/HumanoidRig.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "tests/support/ProcessTest.h"

namespace {

constexpr float kDt = 1.f / 60;

// Sets the IK targets a test asks for, every pass.
class Targets : public Component {
  public:
    // Runs again on every IK pass while it is set; empty means the pass gets no targets at all.
    std::function<void(Animator&)> set;
    void OnAnimatorIK(int) override {
        // The Animator is looked up at call time, so Targets may be added to the figure before the
        // Animator is, as SetUp does.
        if (set) set(*gameObject().GetComponent<Animator>());
    }
};

// Indexed by the HumanBone value, so the order here must match the enum.
const char* const kBoneNames[kHumanBoneCount] = {
    "Hips",         "Spine",    "Chest",         "Neck",          "Head",      "LeftUpperArm",
    "LeftLowerArm", "LeftHand", "RightUpperArm", "RightLowerArm", "RightHand", "LeftUpperLeg",
    "LeftLowerLeg", "LeftFoot", "RightUpperLeg", "RightLowerLeg", "RightFoot"};

// A figure standing at the origin facing +z, its rig on a child: hips 1 up, legs of 0.45 + 0.45
// straight down, arms of 0.3 + 0.25 straight out sideways. Its clip puts every bone back at rest
// each frame, as a real clip poses the whole figure.
class HumanoidIKTest : public EngineProcessTest {
  protected:
    void SetUp() override {
        EngineProcessTest::SetUp();
        auto controller = AnimatorController::Create("Figure");
        controller->defaultState = "Idle";
        // The motion reads rig through this when it runs, so it can be written before rig is
        // assigned, but rig must be set before the first engine step. The null check lets a test
        // remove bones and keep stepping.
        controller->AddState("Idle", 1, true).motion = [this](Animator&, float, float) {
            if (!clipPoses) return;
            for (std::size_t i = 0; i < kHumanBoneCount; ++i)
                if (Transform* b = rig->Bone(static_cast<HumanBone>(i))) {
                    b->SetLocalPosition(rig->RestPosition(static_cast<HumanBone>(i)));
                    b->SetLocalRotation(rig->RestRotation(static_cast<HumanBone>(i)));
                }
        };
        figure = engine.CreateObject("figure");
        targets = figure->AddComponent<Targets>();
        animator = figure->AddComponent<Animator>(controller);
        animator->ikPass = true;
        SceneObject* rigObject = engine.CreateObject("rig", &figure->transform());
        rig = rigObject->AddComponent<HumanoidRig>();
        // Creates one bone and files it in the rig. The parent is looked up in the rig's own
        // table, so parents must be made before their children. Hips has no parent bone: it hangs
        // on the rig object and its parent argument is ignored.
        auto bone = [&](HumanBone role, HumanBone parent, Vector3 at) {
            Transform* p = role == HumanBone::Hips ? &rigObject->transform() : rig->Bone(parent);
            SceneObject* o = engine.CreateObject(kBoneNames[static_cast<int>(role)], p);
            o->transform().SetLocalPosition(at);
            rig->bones[static_cast<std::size_t>(role)] = o;
        };
        using B = HumanBone;
        bone(B::Hips, B::Hips, {0, 1, 0});
        bone(B::Spine, B::Hips, {0, 0.1f, 0});
        bone(B::Chest, B::Spine, {0, 0.2f, 0});
        bone(B::Neck, B::Chest, {0, 0.2f, 0});
        bone(B::Head, B::Neck, {0, 0.1f, 0});
        // Left is negative x. The offsets add up to the rest positions that later tests quote: the
        // left hand lies at x = -(0.2 + 0.3 + 0.25) = -0.75 and y = 1 + 0.1 + 0.2 + 0.15 = 1.45,
        // and the left foot at (-0.1, 1 - 0.45 - 0.45 = 0.1, 0).
        for (float side : {-1.f, 1.f}) {
            const bool left = side < 0;
            bone(left ? B::LeftUpperArm : B::RightUpperArm, B::Chest, {0.2f * side, 0.15f, 0});
            bone(left ? B::LeftLowerArm : B::RightLowerArm,
                 left ? B::LeftUpperArm : B::RightUpperArm, {0.3f * side, 0, 0});
            bone(left ? B::LeftHand : B::RightHand, left ? B::LeftLowerArm : B::RightLowerArm,
                 {0.25f * side, 0, 0});
            bone(left ? B::LeftUpperLeg : B::RightUpperLeg, B::Hips, {0.1f * side, 0, 0});
            bone(left ? B::LeftLowerLeg : B::RightLowerLeg,
                 left ? B::LeftUpperLeg : B::RightUpperLeg, {0, -0.45f, 0});
            bone(left ? B::LeftFoot : B::RightFoot, left ? B::LeftLowerLeg : B::RightLowerLeg,
                 {0, -0.45f, 0});
        }
        // The rest pose is recorded only once every bone is in place, because the clip restores
        // from it. The step that follows lets a test read the clip's pose before it sets any goal.
        rig->RecordRest();
        engine.Step(kDt);
    }
    Vector3 At(HumanBone role) const { return rig->Bone(role)->position(); }
    // Adds a goal on top of the callback already stored: the old one is copied into the new lambda
    // and run first, so several calls build up and the latest wins for the same limb.
    void Goal(AvatarIKGoal goal, Vector3 at, float weight = 1) {
        targets->set = [=, old = targets->set](Animator& a) {
            if (old) old(a);
            a.SetIKPosition(goal, at);
            a.SetIKPositionWeight(goal, weight);
        };
    }
    void Hint(AvatarIKHint hint, Vector3 at, float weight = 1) {
        targets->set = [=, old = targets->set](Animator& a) {
            if (old) old(a);
            a.SetIKHintPosition(hint, at);
            a.SetIKHintPositionWeight(hint, weight);
        };
    }
    static void ExpectNear(Vector3 a, Vector3 b, float tolerance, const std::string& what) {
        EXPECT_NEAR(Vector3::Distance(a, b), 0.f, tolerance)
            << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
            << ", " << b.z << ")";
    }

    Engine engine;
    SceneObject* figure = nullptr;
    Targets* targets = nullptr;
    Animator* animator = nullptr;
    HumanoidRig* rig = nullptr;
    // When false the clip's motion returns at once and no longer writes the bones.
    bool clipPoses = true;
};

// The three bones run from the root of the limb to its tip. The length of a segment is the rest
// offset of the bone at its far end.
struct LimbCase {
    const char* name;
    AvatarIKGoal goal;
    HumanBone upper, lower, end;
    Vector3 target;
};

TEST_F(HumanoidIKTest, EachLimbReachesAReachableGoalAndKeepsItsLengths) {
    using B = HumanBone;
    // Each target lies within the limb's reach from its root. The left foot's is sqrt(0.7² + 0.4²)
    // ≈ 0.81 from the hip joint against a leg of 0.9, and the left hand's is 0.45 from the
    // shoulder against an arm of 0.55.
    const LimbCase cases[] = {
        {"left foot forward",
         AvatarIKGoal::LeftFoot,
         B::LeftUpperLeg,
         B::LeftLowerLeg,
         B::LeftFoot,
         {-0.1f, 0.3f, 0.4f}},
        {"right foot to the side",
         AvatarIKGoal::RightFoot,
         B::RightUpperLeg,
         B::RightLowerLeg,
         B::RightFoot,
         {0.5f, 0.4f, -0.1f}},
        {"left hand up",
         AvatarIKGoal::LeftHand,
         B::LeftUpperArm,
         B::LeftLowerArm,
         B::LeftHand,
         {-0.4f, 1.8f, 0.2f}},
        {"right hand in front",
         AvatarIKGoal::RightHand,
         B::RightUpperArm,
         B::RightLowerArm,
         B::RightHand,
         {0.1f, 1.3f, 0.35f}},
    };
    for (const LimbCase& c : cases) {
        // Without this, Goal would chain onto the previous case and that limb would go on being
        // solved too.
        targets->set = nullptr;
        Goal(c.goal, c.target);
        engine.Step(kDt);
        ExpectNear(At(c.end), c.target, 1e-4f, c.name);
        // Reaching the goal is not enough: a solver that moved the joints instead of turning them
        // would pass the check above but change these distances.
        const float upper = Vector3::Distance(At(c.upper), At(c.lower));
        const float lower = Vector3::Distance(At(c.lower), At(c.end));
        EXPECT_NEAR(upper, rig->RestPosition(c.lower).Magnitude(), 1e-4f) << c.name;
        EXPECT_NEAR(lower, rig->RestPosition(c.end).Magnitude(), 1e-4f) << c.name;
    }
}

TEST_F(HumanoidIKTest, AnUnreachableGoalStretchesTheLimbStraightTowardsIt) {
    const Vector3 hip = At(HumanBone::LeftUpperLeg);
    // About 3.6 from the hip joint, four times the leg's length.
    const Vector3 goal{-0.1f, -2.f, 2.f};
    Goal(AvatarIKGoal::LeftFoot, goal);
    engine.Step(kDt);
    const Vector3 way = (goal - hip).Normalized();
    // Both segments lie along the same direction, about (0, -0.83, 0.55), so the knee is 0.45
    // along it and the foot 0.9, near (-0.1, 0.25, 0.5).
    ExpectNear(At(HumanBone::LeftLowerLeg), hip + way * 0.45f, 1e-4f, "knee on the line");
    ExpectNear(At(HumanBone::LeftFoot), hip + way * 0.9f, 1e-4f, "foot at full reach");
}

TEST_F(HumanoidIKTest, TheHintChoosesTheSideTheKneeBends) {
    const Vector3 goal{-0.1f, 0.4f, 0};  // straight below the hip, so the knee must bend
    for (float side : {1.f, -1.f}) {
        targets->set = nullptr;
        Goal(AvatarIKGoal::LeftFoot, goal);
        Hint(AvatarIKHint::LeftKnee, {-0.1f, 0.6f, side});
        engine.Step(kDt);
        ExpectNear(At(HumanBone::LeftFoot), goal, 1e-4f, "foot");
        // Hip joint and goal are 0.6 apart, so the knee sits 0.3 down that line and sqrt(0.45² -
        // 0.3²) ≈ 0.335 away from it. Multiplying by side lets one bound serve both directions.
        EXPECT_GT(At(HumanBone::LeftLowerLeg).z * side, 0.2f) << "hint side " << side;
        // Hip joint, goal and hint all have x = -0.1, so a knee bent towards the hint has no
        // reason to leave that plane.
        EXPECT_NEAR(At(HumanBone::LeftLowerLeg).x, -0.1f, 1e-4f) << "knee in the hint's plane";
    }
}

TEST_F(HumanoidIKTest, PositionWeightBlendsBetweenTheClipAndTheGoal) {
    const Vector3 clipHand = At(HumanBone::RightHand);
    const Vector3 goal{0.3f, 1.25f, 0.3f};
    Goal(AvatarIKGoal::RightHand, goal, 0.5f);
    engine.Step(kDt);
    // The blend is of positions: halfway between (0.75, 1.45, 0) and the goal is (0.525, 1.35,
    // 0.15), which the arm can still reach, so the hand lands on it.
    ExpectNear(At(HumanBone::RightHand), (clipHand + goal) * 0.5f, 1e-4f, "halfway");

    // Weight 0 leaves every bone as the clip posed it.
    targets->set = nullptr;
    Goal(AvatarIKGoal::RightHand, goal, 0);
    // The hint keeps its full weight, which shows that a hint by itself does not bend a limb whose
    // goal weighs nothing.
    Hint(AvatarIKHint::RightElbow, {0.5f, 2, 0});
    engine.Step(kDt);
    for (HumanBone b : {HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand}) {
        // Compared exactly, because at weight 0 the bones must hold the clip's own values and not
        // a solved pose that merely comes close.
        EXPECT_EQ(rig->Bone(b)->localRotation(), rig->RestRotation(b));
        EXPECT_EQ(rig->Bone(b)->localPosition(), rig->RestPosition(b));
    }
}

TEST_F(HumanoidIKTest, GoalRotationTurnsTheEndBoneByItsWeight) {
    const Quaternion goal = Quaternion::Euler(0, 90, 0);
    targets->set = [&](Animator& a) {
        a.SetIKRotation(AvatarIKGoal::LeftHand, goal);
        a.SetIKRotationWeight(AvatarIKGoal::LeftHand, 1);
    };
    engine.Step(kDt);
    const Quaternion q = rig->Bone(HumanBone::LeftHand)->rotation();
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(q.x * goal.x + q.y * goal.y + q.z * goal.z + q.w * goal.w), 1.f, 1e-5f);
    // No position weight was set, so only the hand's rotation may change.
    ExpectNear(At(HumanBone::LeftHand), {-0.75f, 1.45f, 0}, 1e-5f, "the hand stays put");
}

TEST_F(HumanoidIKTest, GoalsLastOnePass) {
    Goal(AvatarIKGoal::LeftFoot, {-0.1f, 0.3f, 0.4f});
    engine.Step(kDt);
    // With no callback nothing sets the goal again, so a goal that was kept would still pull the
    // foot forward here.
    targets->set = nullptr;
    engine.Step(kDt);
    ExpectNear(At(HumanBone::LeftFoot), {-0.1f, 0.1f, 0}, 1e-5f, "back to the clip's pose");
}

// A clip that leaves the bones alone must not build on the last frame's solve.
TEST_F(HumanoidIKTest, TheSolveDoesNotOutliveItsPassWhenTheClipLeavesTheBonesAlone) {
    clipPoses = false;
    targets->set = [](Animator& a) {
        // The offset is added to what bodyPosition reports in this pass. If the last pass's result
        // were still in the bones, the hips would sink to 0.9, 0.8 and then 0.7.
        a.SetBodyPosition(a.bodyPosition() + Vector3{0, -0.1f, 0});
        a.SetIKPosition(AvatarIKGoal::LeftFoot, {-0.1f, 0, 0.3f});
        // Half weight matters here: a blend that started from the last solved pose would creep
        // closer to the goal each frame.
        a.SetIKPositionWeight(AvatarIKGoal::LeftFoot, 0.5f);
    };
    for (int i = 0; i < 3; ++i) {
        engine.Step(kDt);
        ExpectNear(At(HumanBone::Hips), {0, 0.9f, 0}, 1e-5f, "lowered once, not each frame");
    }
    const Vector3 foot = At(HumanBone::LeftFoot);
    targets->set = nullptr;
    engine.Step(kDt);
    ExpectNear(At(HumanBone::Hips), {0, 1, 0}, 1e-5f, "hips back");
    ExpectNear(At(HumanBone::LeftFoot), {-0.1f, 0.1f, 0}, 1e-5f, "foot back");
    // Proves that the solve had really moved the foot, so coming back to rest means something.
    EXPECT_GT(Vector3::Distance(foot, At(HumanBone::LeftFoot)), 0.1f);
}

TEST_F(HumanoidIKTest, AMissingBoneLeavesItsLimbAloneAndTheRestSolved) {
    // Covers two ways for a bone to be missing: its object is destroyed, or its slot in the rig is
    // empty.
    engine.Destroy(rig->bones[static_cast<std::size_t>(HumanBone::LeftLowerLeg)].get());
    rig->bones[static_cast<std::size_t>(HumanBone::Head)] = nullptr;
    Goal(AvatarIKGoal::LeftFoot, {-0.1f, 0.3f, 0.4f});
    Goal(AvatarIKGoal::RightFoot, {0.1f, 0.3f, 0.4f});
    // The old callback is called without a check because the two Goal calls above have set it.
    // Look-at is asked for as well, so the pass also meets the empty head slot.
    targets->set = [old = targets->set](Animator& a) {
        old(a);
        a.SetLookAtPosition({0, 1.6f, 2});
        a.SetLookAtWeight(1);
    };
    engine.Step(kDt);
    engine.Step(kDt);
    ExpectNear(At(HumanBone::RightFoot), {0.1f, 0.3f, 0.4f}, 1e-4f, "the other leg still reaches");
    // For a destroyed object Bone gives null, not a stale pointer, and the clip's null check
    // relies on that.
    EXPECT_EQ(rig->Bone(HumanBone::LeftLowerLeg), nullptr);
}

TEST_F(HumanoidIKTest, LookAtTurnsTheHeadToFaceTheTarget) {
    const Vector3 target{1.5f, 2.5f, 1.5f};
    targets->set = [&](Animator& a) {
        a.SetLookAtPosition(target);
        a.SetLookAtWeight(1, 0, 1, 0, 0);
    };
    engine.Step(kDt);
    Transform* head = rig->Bone(HumanBone::Head);
    const Vector3 facing = head->rotation() * Vector3{0, 0, 1};
    // Taken after the step, since turning the neck also moves the head's position.
    const Vector3 wanted = (target - head->position()).Normalized();
    // A dot product of 0.9999 allows an error of about 0.8 degrees.
    EXPECT_GT(Vector3::Dot(facing, wanted), 0.9999f);
    EXPECT_NE(rig->Bone(HumanBone::Neck)->localRotation(), rig->RestRotation(HumanBone::Neck))
        << "the neck takes a little of the turn";

    // Half the weight turns the head only some of the way.
    targets->set = [&](Animator& a) {
        a.SetLookAtPosition(target);
        a.SetLookAtWeight(0.5f, 0, 1, 0, 0);
    };
    engine.Step(kDt);
    const float dot =
        Vector3::Dot(head->rotation() * Vector3{0, 0, 1}, (target - head->position()).Normalized());
    EXPECT_LT(dot, 0.999f);
    // The lower bound is how well the untouched head, facing +z, already points at the target,
    // about 0.65.
    EXPECT_GT(dot, Vector3::Dot(Vector3{0, 0, 1}, wanted));
}

TEST_F(HumanoidIKTest, BodyPoseMovesTheHipsAndTheLimbsSolveFromThere) {
    EXPECT_EQ(animator->bodyPosition(), (Vector3{0, 1, 0})) << "the hips as the clip left them";
    const Quaternion turn = Quaternion::Euler(0, 30, 0);
    targets->set = [&](Animator& a) {
        a.SetBodyPosition(a.bodyPosition() + Vector3{0, -0.2f, 0.1f});
        a.SetBodyRotation(turn);
        a.SetIKPosition(AvatarIKGoal::LeftFoot, {-0.1f, 0, 0});
        a.SetIKPositionWeight(AvatarIKGoal::LeftFoot, 1);
    };
    engine.Step(kDt);
    // From (0, 1, 0) the offset gives (0, 0.8, 0.1).
    ExpectNear(At(HumanBone::Hips), {0, 0.8f, 0.1f}, 1e-5f, "hips");
    const Quaternion q = rig->Bone(HumanBone::Hips)->rotation();
    EXPECT_NEAR(std::abs(q.x * turn.x + q.y * turn.y + q.z * turn.z + q.w * turn.w), 1.f, 1e-5f);
    // The goal is in world space. A leg solved before the hips moved would be carried away with
    // them and miss it.
    ExpectNear(At(HumanBone::LeftFoot), {-0.1f, 0, 0}, 1e-4f, "foot planted under lowered hips");
}

// The kept turned rest must be the very rotation computed afresh, to the bit, whatever turns
// come and go: a repeat, a sign-only change of zero, a new rest pose.
TEST_F(HumanoidIKTest, TurnedRestIsTheFreshRotationToTheBit) {
    // Comparing the raw bits tells -0 from 0, which == on floats does not.
    auto bits = [](Quaternion q) {
        return std::array<std::uint32_t, 4>{
            std::bit_cast<std::uint32_t>(q.x), std::bit_cast<std::uint32_t>(q.y),
            std::bit_cast<std::uint32_t>(q.z), std::bit_cast<std::uint32_t>(q.w)};
    };
    const HumanBone role = HumanBone::LeftUpperArm;
    // {} and {-0.f, 0, 0} compare equal as floats, so a kept value looked up by plain comparison
    // could return zeros of the wrong sign. {10, 20, 31} changes a single axis after a repeat.
    const Vector3 turns[] = {{},           {},           {-0.f, 0, 0}, {0, -0.f, -0.f},
                             {10, 20, 30}, {10, 20, 30}, {10, 20, 31}, {},
                             {-45, 0, 170}};
    for (int rest = 0; rest < 2; ++rest) {
        if (rest == 1) {
            rig->Bone(role)->SetLocalRotation(Quaternion::Euler(5, -40, 12));
            rig->RecordRest();
        }
        for (const Vector3& turn : turns)
            EXPECT_EQ(bits(rig->TurnedRest(role, turn)),
                      bits(Quaternion::Euler(turn) * rig->RestRotation(role)))
                << "turn " << turn.x << "," << turn.y << "," << turn.z << " rest " << rest;
    }
}

TEST(HumanoidIKFromTo, TurnsOneDirectionOntoAnother) {
    // The pairs are a right angle, the same direction at different lengths, exact opposites, where
    // the cross product is zero and gives no axis to turn about, and a general case.
    const Vector3 pairs[][2] = {{{1, 0, 0}, {0, 1, 0}},
                                {{0, 0, 2}, {0, 0, 5}},
                                {{1, 0, 0}, {-1, 0, 0}},
                                {{0.3f, -1, 0.2f}, {-0.5f, 0.1f, 0.9f}}};
    for (const auto& p : pairs) {
        const Vector3 r = HumanoidIK::FromToRotation(p[0], p[1]) * p[0].Normalized();
        EXPECT_NEAR(Vector3::Distance(r, p[1].Normalized()), 0.f, 1e-5f);
    }
    // A zero vector has no direction to turn from, so the result must be exactly no rotation.
    EXPECT_EQ(HumanoidIK::FromToRotation({}, {0, 1, 0}), Quaternion::Identity());
}

}  // namespace
