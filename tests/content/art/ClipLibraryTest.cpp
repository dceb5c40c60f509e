// The characters' clips on a small rig: what each move does to the bones, that the loops meet
// themselves, that the runs' feet keep pace with the runway, how weights and cross-fades blend,
// and that every state of every character's controller has a clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/GameScenes.h"
#include "content/art/ClipLibrary.h"
#include "content/runway/Hazards.h"
#include "game/state/GameData.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/HumanoidRig.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "tests/content/LevelSceneFixture.h"
#include "tests/support/ProcessTest.h"
#include "tests/support/TempDataFolder.h"

namespace {

using B = HumanBone;
constexpr float kDegToRad = 3.14159265f / 180;

// A figure 1.8 tall facing +Z, left on -X, every bone at rest with no turn.
struct RigFixture {
    struct Joint {
        B role;
        int parent;  // index into this table; -1: the figure's root
        Vector3 at;
    };
    static constexpr Joint kJoints[] = {
        {B::Hips, -1, {0, 0.95f, 0}},
        {B::Spine, 0, {0, 0.1f, 0}},
        {B::Chest, 1, {0, 0.2f, 0}},
        {B::Neck, 2, {0, 0.25f, 0}},
        {B::Head, 3, {0, 0.1f, 0}},
        {B::LeftUpperArm, 2, {-0.2f, 0.2f, 0}},
        {B::LeftLowerArm, 5, {0, -0.3f, 0}},
        {B::LeftHand, 6, {0, -0.28f, 0}},
        {B::RightUpperArm, 2, {0.2f, 0.2f, 0}},
        {B::RightLowerArm, 8, {0, -0.3f, 0}},
        {B::RightHand, 9, {0, -0.28f, 0}},
        {B::LeftUpperLeg, 0, {-0.12f, -0.05f, 0}},
        {B::LeftLowerLeg, 11, {0, -0.45f, 0}},
        {B::LeftFoot, 12, {0, -0.45f, 0}},
        {B::RightUpperLeg, 0, {0.12f, -0.05f, 0}},
        {B::RightLowerLeg, 14, {0, -0.45f, 0}},
        {B::RightFoot, 15, {0, -0.45f, 0}},
    };

    explicit RigFixture(Engine& engine, bool rigOnChild = false) {
        root = engine.CreateObject("figure");
        SceneObject* holder = rigOnChild ? SceneObject::Create("body", &root->transform()) : root;
        std::vector<SceneObject*> made;
        for (const Joint& j : kJoints) {
            Transform& parent = j.parent < 0 ? holder->transform() : made[j.parent]->transform();
            SceneObject* bone = SceneObject::Create("bone" + std::to_string(made.size()), &parent);
            bone->transform().SetLocalPosition(j.at);
            made.push_back(bone);
        }
        rig = holder->AddComponent<HumanoidRig>();
        for (size_t i = 0; i < made.size(); ++i)
            rig->bones[static_cast<size_t>(kJoints[i].role)] = made[i];
        rig->RecordRest();
    }
    Vector3 At(B role) const { return rig->Bone(role)->position(); }
    void Play(const std::string& state, float t, const std::string& controller = "") const {
        ClipLibrary::Apply(*rig, ClipLibrary::Find(controller, state)(*rig, t), 1);
    }
    // Every bone's local rotation and the hips' position, for comparing poses.
    std::vector<float> Snapshot() const {
        std::vector<float> out;
        for (const Joint& j : kJoints) {
            Quaternion q = rig->Bone(j.role)->localRotation();
            if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
            out.insert(out.end(), {q.x, q.y, q.z, q.w});
        }
        Vector3 h = rig->Bone(B::Hips)->localPosition();
        out.insert(out.end(), {h.x, h.y, h.z});
        return out;
    }

    SceneObject* root = nullptr;
    HumanoidRig* rig = nullptr;
};

float MaxDifference(const std::vector<float>& a, const std::vector<float>& b) {
    float d = 0;
    for (size_t i = 0; i < a.size(); ++i) d = std::max(d, std::fabs(a[i] - b[i]));
    return d;
}

float Correlation(const std::vector<float>& a, const std::vector<float>& b) {
    const size_t n = a.size();
    double ma = 0, mb = 0;
    for (size_t i = 0; i < n; ++i) ma += a[i] / n, mb += b[i] / n;
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < n; ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    return aa > 0 && bb > 0 ? static_cast<float>(ab / std::sqrt(aa * bb)) : 0.f;
}

class ClipLibraryTest : public EngineProcessTest {
  protected:
    Engine engine;
};

// What each move must visibly do, checked over its pass.
TEST_F(ClipLibraryTest, EachMoveTurnsTheBonesItShould) {
    RigFixture f(engine);
    struct Case {
        const char* state;
        std::function<void(const RigFixture&)> check;
    };
    auto overPass = [&](const char* state, auto&& each) {
        for (int i = 0; i <= 20; ++i) {
            f.Play(state, i / 20.f);
            SCOPED_TRACE("t = " + std::to_string(i / 20.f));
            each();
        }
    };
    // Over a pass the feet move against each other, and each hand against its own foot.
    auto legsSwingOpposite = [&](const char* state) {
        std::vector<float> left, right, hand;
        overPass(state, [&] {
            const float hipsZ = f.At(B::Hips).z;
            left.push_back(f.At(B::LeftFoot).z - hipsZ);
            right.push_back(f.At(B::RightFoot).z - hipsZ);
            hand.push_back(f.At(B::LeftHand).z - hipsZ);
        });
        EXPECT_LT(Correlation(left, right), -0.7f);
        EXPECT_LT(Correlation(left, hand), -0.7f);
        EXPECT_GT(*std::max_element(left.begin(), left.end()), 0.2f) << "a stride, not a shuffle";
        EXPECT_LT(*std::min_element(left.begin(), left.end()), -0.2f);
    };
    auto handsMeet = [&](const char* state) {
        float nearest = 10, farthest = 0;
        overPass(state, [&] {
            const float d = Vector3::Distance(f.At(B::LeftHand), f.At(B::RightHand));
            nearest = std::min(nearest, d);
            farthest = std::max(farthest, d);
            EXPECT_GT(f.At(B::LeftHand).z, f.At(B::Chest).z + 0.2f) << "clapping in front";
        });
        EXPECT_LT(nearest, 0.08f);
        EXPECT_GT(farthest, 0.25f);
    };
    const Case cases[] = {
        {"MaleRun", [&](auto&) { legsSwingOpposite("MaleRun"); }},
        {"DragRun", [&](auto&) { legsSwingOpposite("DragRun"); }},
        {"Dance",
         [&](auto&) {
             overPass("Dance", [&] {
                 EXPECT_GT(f.At(B::LeftHand).y, f.At(B::Head).y);
                 EXPECT_GT(f.At(B::RightHand).y, f.At(B::Head).y);
             });
         }},
        {"EventEndGood",
         [&](auto&) {
             overPass("EventEndGood", [&] { EXPECT_GT(f.At(B::LeftHand).y, f.At(B::Head).y); });
         }},
        {"Sit Clap", [&](auto&) { handsMeet("Sit Clap"); }},
        {"Stand Clap", [&](auto&) { handsMeet("Stand Clap"); }},
        {"Cry",
         [&](auto&) {
             overPass("Cry", [&] {
                 const Vector3 face = f.rig->Bone(B::Head)->forward();
                 EXPECT_LT(face.y, -0.5f) << "looking down";
                 EXPECT_LT(Vector3::Distance(f.At(B::LeftHand), f.At(B::Head)), 0.35f);
             });
         }},
        {"Sit",
         [&](auto&) {
             overPass("Sit", [&] {
                 EXPECT_LT(f.At(B::Hips).y, 0.6f);
                 EXPECT_GT(f.At(B::LeftLowerLeg).z, f.At(B::Hips).z + 0.3f) << "knees ahead";
             });
         }},
        {"Hold Score",
         [&](auto&) {
             overPass("Hold Score", [&] {
                 EXPECT_GT(f.At(B::LeftHand).y, f.At(B::Chest).y + 0.2f) << "card up";
                 EXPECT_GT(f.At(B::LeftHand).z, f.At(B::Head).z + 0.2f) << "in front";
             });
         }},
        {"Fall",
         [&](auto&) {
             // A stagger on his feet, not a sink through the floor: the soles stay on it, the
             // hips stay over the bent legs, and in the thick of it every bone is turned.
             overPass("Fall", [&] {
                 EXPECT_GT(f.At(B::LeftFoot).y, -0.02f) << "a foot through the floor";
                 EXPECT_GT(f.At(B::RightFoot).y, -0.02f) << "a foot through the floor";
                 EXPECT_GT(f.At(B::Hips).y, 0.7f) << "sunk";
             });
             for (float t : {0.2f, 0.33f, 0.45f, 0.6f}) {
                 SCOPED_TRACE("t = " + std::to_string(t));
                 f.Play("Fall", t);
                 for (const RigFixture::Joint& j : RigFixture::kJoints) {
                     const Quaternion q = f.rig->Bone(j.role)->localRotation();
                     const Quaternion r = f.rig->RestRotation(j.role);
                     EXPECT_LT(std::fabs(q.x * r.x + q.y * r.y + q.z * r.z + q.w * r.w),
                               std::cos(1.f / 2 * kDegToRad))
                         << "bone " << static_cast<int>(j.role) << " left at its rest";
                 }
             }
             f.Play("Fall", 0.33f);
             EXPECT_LT(f.At(B::Hips).y, 0.92f) << "the knees give";
             EXPECT_GT(Vector3::Distance(f.At(B::LeftHand), f.At(B::RightHand)), 0.8f)
                 << "arms out";
             EXPECT_LT(f.At(B::Head).z, f.At(B::Hips).z - 0.03f) << "tipped back";
             f.Play("Fall", 1);
             EXPECT_NEAR(f.At(B::Hips).y, 0.95f, 0.01f) << "back up at the end";
             EXPECT_NEAR(Vector3::Distance(f.At(B::LeftHand), f.At(B::RightHand)), 0.4f, 0.05f);
         }},
        {"Shoot",
         [&](auto&) {
             f.Play("Shoot", 0.45f);
             EXPECT_GT(f.At(B::RightHand).y, f.At(B::Neck).y) << "camera up at the eye";
             f.Play("Idle", 0.45f, "Photographer");
             EXPECT_LT(f.At(B::RightHand).y, f.At(B::Neck).y - 0.2f) << "lowered";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        c.check(f);
    }
}

// While a foot is down it travels back under the hips at the figure's speed, so it stays put on
// the floor as the figure moves on.
TEST_F(ClipLibraryTest, RunningFeetKeepPaceWithTheRunway) {
    RigFixture f(engine);
    struct Case {
        const char* state;
        float speed, passSeconds;
    };
    for (const Case& c : {Case{"MaleRun", ClipLibrary::kRunSpeed, 0.8f},
                          Case{"DragRun", ClipLibrary::kRunSpeed, 0.8f},
                          Case{"Walk", ClipLibrary::kWalkSpeed, 0.8f}}) {
        SCOPED_TRACE(c.state);
        const int n = 400;
        std::vector<Vector3> foot(n + 1), hips(n + 1);
        float floor = 1e9f;
        for (int i = 0; i <= n; ++i) {
            f.Play(c.state, i / float(n));
            foot[i] = f.At(B::LeftFoot);
            hips[i] = f.At(B::Hips);
            floor = std::min(floor, foot[i].y);
        }
        // The foot's pace under the hips while it is on the floor, sample by sample; the median,
        // so the instant it lands (reaching out to the floor) does not count as a slide.
        std::vector<float> pace;
        for (int i = 0; i < n; ++i) {
            if (foot[i].y > floor + 0.02f || foot[i + 1].y > floor + 0.02f) continue;
            const float dz = (foot[i + 1].z - hips[i + 1].z) - (foot[i].z - hips[i].z);
            pace.push_back(-dz / (c.passSeconds / n));
        }
        ASSERT_GT(pace.size(), n / 10u) << "the foot is hardly ever down";
        std::nth_element(pace.begin(), pace.begin() + pace.size() / 2, pace.end());
        EXPECT_NEAR(pace[pace.size() / 2], c.speed, 0.1f * c.speed);
    }
}

// Weight 0 leaves the bones as they are, 1 sets the clip's pose whatever was there, and a
// weight between lands between.
TEST_F(ClipLibraryTest, WeightBlendsOverTheCurrentPose) {
    RigFixture f(engine);
    const ClipLibrary::Pose dance = ClipLibrary::Find("", "Dance")(*f.rig, 0.3f);
    ClipLibrary::Apply(*f.rig, dance, 1);
    const std::vector<float> dancing = f.Snapshot();
    f.Play("Cry", 0.6f);
    const std::vector<float> crying = f.Snapshot();

    ClipLibrary::Apply(*f.rig, dance, 0);
    EXPECT_EQ(f.Snapshot(), crying);
    ClipLibrary::Apply(*f.rig, dance, 0.5f);
    const std::vector<float> half = f.Snapshot();
    EXPECT_GT(MaxDifference(half, crying), 0.05f);
    EXPECT_GT(MaxDifference(half, dancing), 0.05f);
    ClipLibrary::Apply(*f.rig, dance, 1);
    EXPECT_LT(MaxDifference(f.Snapshot(), dancing), 1e-5f);
}

// Through the animator: a cross-fade from one state to another passes through poses between the
// two, and ends on the new one; a figure without a rig falls back to its old motion.
TEST_F(ClipLibraryTest, ACrossFadeCarriesOneMoveIntoTheNext) {
    RigFixture f(engine, /*rigOnChild=*/true);
    auto c = AnimatorController::Create("Player");
    c->AddState("Idle", 2, true);
    c->AddState("Dance", 3, true);
    EXPECT_TRUE(ClipLibrary::Attach(*c).empty());
    auto* animator = f.root->AddComponent<Animator>(c);
    engine.Step(0.1f);
    const float idleY = f.At(B::LeftHand).y;
    animator->CrossFade("Dance", 0.2f);
    engine.Step(0.1f);
    const float midY = f.At(B::LeftHand).y;
    for (int i = 0; i < 5; ++i) engine.Step(0.1f);
    const float danceY = f.At(B::LeftHand).y;
    EXPECT_GT(midY, idleY + 0.1f);
    EXPECT_LT(midY, danceY - 0.1f);

    // No rig: the state's old motion plays instead, and nothing breaks.
    int oldCalls = 0;
    auto bare = AnimatorController::Create("Bare");
    bare->AddState("Walk", 1, true).motion = [&](Animator&, float, float) { ++oldCalls; };
    bare->AddState("Nothing Like It", 1, true);
    EXPECT_EQ(ClipLibrary::Attach(*bare), std::vector<std::string>{"Nothing Like It"});
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Nothing Like It"));
    engine.CreateObject("stick")->AddComponent<Animator>(bare);
    engine.Step(0.1f);
    EXPECT_GT(oldCalls, 0);
}

// The characters in a level with an event and at home: every state of their controllers has a
// clip, and every looping clip ends where it starts.
void ExpectEveryStateAnimated(Engine& engine, std::set<std::string>& seen) {
    static const std::set<std::string> kCharacters = {
        "Player", "RivalWalker", "EventRival", "Judge", "Photographer", "PoseFigure", "Dressup"};
    RigFixture f(engine);
    std::vector<Animator*> animators;
    for (SceneObject* root : engine.RootObjects())
        for (Animator* a : root->GetComponentsInChildren<Animator>(true)) animators.push_back(a);
    for (Animator* a : animators) {
        const auto& c = a->runtimeAnimatorController();
        if (!c || !kCharacters.contains(c->name) || !seen.insert(c->name).second) continue;
        for (const AnimatorState& s : c->states()) {
            SCOPED_TRACE(c->name + " / " + s.name);
            EXPECT_TRUE(s.motion);
            ClipLibrary::Clip clip = ClipLibrary::Find(c->name, s.name);
            ASSERT_TRUE(clip);
            if (!s.loop) continue;
            ClipLibrary::Apply(*f.rig, clip(*f.rig, 0), 1);
            const std::vector<float> start = f.Snapshot();
            ClipLibrary::Apply(*f.rig, clip(*f.rig, 1), 1);
            EXPECT_LT(MaxDifference(start, f.Snapshot()), 1e-3f) << "the loop jumps";
        }
    }
}

class CharacterClipsTest : public LevelSceneFixture {
  protected:
    CharacterClipsTest() : LevelSceneFixture("strut-character-clips") {}
    void BeforeLoad() override { GameData::level = 3; }
};

TEST_F(CharacterClipsTest, EveryCharacterStateHasALoopingClip) {
    std::set<std::string> seen;
    // The walkers come from their template.
    for (const Template& t : HazardTemplates())
        if (t.name == "RivalHazard") engine.Instantiate(t, {0, 0, -50}, {});
    ExpectEveryStateAnimated(engine, seen);
    for (const char* name : {"Player", "RivalWalker", "EventRival", "Judge", "Photographer"})
        EXPECT_TRUE(seen.contains(name)) << name << " not found in the level";
}

TEST(HomeClipsTest, TheHomeModelHasHisClips) {
    TempDataFolder folder;
    folder.Create("strut-home-clips");
    GameProcess::Reset();
    Log::SetEcho(false);
    {
        Engine engine;
        GameScenes::Register(engine);
        engine.LoadSceneImmediately(1);
        engine.Step(1.f / 60);
        std::set<std::string> seen;
        ExpectEveryStateAnimated(engine, seen);
        EXPECT_TRUE(seen.contains("Dressup"));
    }
    GameProcess::Reset();
    folder.Remove();
}

}  // namespace
