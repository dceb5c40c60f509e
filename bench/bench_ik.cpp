// The IK pass on posed figures: 10 rigged figures, each frame a clip poses every bone and the IK
// pass moves the hips, turns the head and bends all four limbs to goals with hints, as the
// photoshoot does for the player (and more figures than any scene holds). Goal: within 5 us per
// rig on the release build, clip included. "per_rig" is the whole engine frame per figure; the
// clip-only case (solve:0) shows what the IK adds.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "game/boot/GameProcess.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/HumanoidRig.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace {

constexpr int kRigs = 10;
constexpr const char* kNames[kHumanBoneCount] = {
    "Hips",         "Spine",    "Chest",         "Neck",          "Head",      "LeftUpperArm",
    "LeftLowerArm", "LeftHand", "RightUpperArm", "RightLowerArm", "RightHand", "LeftUpperLeg",
    "LeftLowerLeg", "LeftFoot", "RightUpperLeg", "RightLowerLeg", "RightFoot"};

// Sets every target each pass, moving so no frame repeats the last.
class Poser : public Component {
  public:
    bool solve = true;
    float phase = 0;
    void OnAnimatorIK(int) override {
        if (!solve) return;
        Animator* a = gameObject().GetComponent<Animator>();
        const Vector3 base = transform().position();
        phase += 0.05f;
        const float s = std::sin(phase) * 0.1f;
        a->SetBodyPosition(a->bodyPosition() + Vector3{0, -0.1f + s, 0});
        a->SetBodyRotation(Quaternion::Euler(0, 20 * s, 0));
        a->SetLookAtPosition(base + Vector3{1 + s, 1.7f, 2});
        a->SetLookAtWeight(1);
        const AvatarIKGoal goals[] = {AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot,
                                      AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand};
        const AvatarIKHint hints[] = {AvatarIKHint::LeftKnee, AvatarIKHint::RightKnee,
                                      AvatarIKHint::LeftElbow, AvatarIKHint::RightElbow};
        const Vector3 at[] = {{-0.15f, 0.1f, 0.2f + s},
                              {0.15f, 0.2f, -0.1f},
                              {-0.4f, 1.7f + s, 0.2f},
                              {0.3f, 1.2f, 0.3f + s}};
        const Vector3 hint[] = {
            {-0.1f, 0.6f, 1}, {0.1f, 0.6f, 1}, {-0.6f, 1.4f, -1}, {0.6f, 1.4f, -1}};
        for (int i = 0; i < 4; ++i) {
            a->SetIKPosition(goals[i], base + at[i]);
            a->SetIKPositionWeight(goals[i], 1);
            a->SetIKRotation(goals[i], Quaternion::Euler(10 * s, 0, 0));
            a->SetIKRotationWeight(goals[i], 0.5f);
            a->SetIKHintPosition(hints[i], base + hint[i]);
            a->SetIKHintPositionWeight(hints[i], 1);
        }
    }
};

struct Crowd {
    Engine engine;
    std::vector<Poser*> posers;
    explicit Crowd(bool solve) {
        auto controller = AnimatorController::Create("Figure");
        controller->defaultState = "Idle";
        controller->AddState("Idle", 1, true).motion = [](Animator& a, float t, float) {
            // A small sway on every bone from rest, as a clip poses the figure.
            auto* rig = a.gameObject().GetComponentInChildren<HumanoidRig>();
            for (std::size_t i = 0; i < kHumanBoneCount; ++i)
                if (Transform* b = rig->Bone(static_cast<HumanBone>(i))) {
                    const HumanBone role = static_cast<HumanBone>(i);
                    b->SetLocalRotation(rig->RestRotation(role) *
                                        Quaternion::Euler(5 * std::sin(6.28f * t + i), 0, 0));
                    b->SetLocalPosition(rig->RestPosition(role));
                }
        };
        for (int n = 0; n < kRigs; ++n) {
            SceneObject* figure = engine.CreateObject("figure");
            figure->transform().SetPosition({2.f * n, 0, 0});
            auto* poser = figure->AddComponent<Poser>();
            poser->solve = solve;
            posers.push_back(poser);
            auto* animator = figure->AddComponent<Animator>(controller);
            animator->ikPass = true;
            auto* rig = figure->AddComponent<HumanoidRig>();
            auto bone = [&](HumanBone role, HumanBone parent, Vector3 at) {
                Transform* p = role == HumanBone::Hips ? &figure->transform() : rig->Bone(parent);
                SceneObject* o = engine.CreateObject(kNames[static_cast<int>(role)], p);
                o->transform().SetLocalPosition(at);
                rig->bones[static_cast<std::size_t>(role)] = o;
            };
            using B = HumanBone;
            bone(B::Hips, B::Hips, {0, 1, 0});
            bone(B::Spine, B::Hips, {0, 0.1f, 0});
            bone(B::Chest, B::Spine, {0, 0.2f, 0});
            bone(B::Neck, B::Chest, {0, 0.2f, 0});
            bone(B::Head, B::Neck, {0, 0.1f, 0});
            bone(B::LeftUpperArm, B::Chest, {-0.2f, 0.15f, 0});
            bone(B::LeftLowerArm, B::LeftUpperArm, {-0.3f, 0, 0});
            bone(B::LeftHand, B::LeftLowerArm, {-0.25f, 0, 0});
            bone(B::RightUpperArm, B::Chest, {0.2f, 0.15f, 0});
            bone(B::RightLowerArm, B::RightUpperArm, {0.3f, 0, 0});
            bone(B::RightHand, B::RightLowerArm, {0.25f, 0, 0});
            bone(B::LeftUpperLeg, B::Hips, {-0.1f, 0, 0});
            bone(B::LeftLowerLeg, B::LeftUpperLeg, {0, -0.45f, 0});
            bone(B::LeftFoot, B::LeftLowerLeg, {0, -0.45f, 0});
            bone(B::RightUpperLeg, B::Hips, {0.1f, 0, 0});
            bone(B::RightLowerLeg, B::RightUpperLeg, {0, -0.45f, 0});
            bone(B::RightFoot, B::RightLowerLeg, {0, -0.45f, 0});
            rig->RecordRest();
        }
        for (int i = 0; i < 3; ++i) engine.Step(1.f / 60);
    }
};

// One engine frame of ten figures; solve = 0 poses them by the clip alone.
void BM_IKFrame(benchmark::State& state) {
    Log::SetEcho(false);
    GameProcess::Reset();
    Crowd crowd(state.range(0) != 0);
    for (auto _ : state) crowd.engine.Step(1.f / 60);
    // Seconds per figure, printed with its unit (u = microseconds).
    state.counters["per_rig"] = benchmark::Counter(
        kRigs, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    GameProcess::Reset();
}
BENCHMARK(BM_IKFrame)->ArgName("solve")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
