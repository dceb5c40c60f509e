/*
 * Checks the state that rendering reads: blend shape weights, particle counts, constrained
 * positions and the process-wide render settings. The fixture owns an engine and moves time on in
 * fixed steps, so emission and animation come to exact expected numbers. Each test sets its
 * values, steps or resets, and reads the result back. The version counters are compared as well,
 * because they show that a mesh or sky has changed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/ProcessState.h"
#include "platform/animation/Animator.h"
#include "platform/animation/PositionConstraint.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/RenderPipeline.h"
#include "platform/graphics/RenderSettings.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "tests/support/ProcessTest.h"

namespace {

class RenderStateTest : public EngineProcessTest {
  protected:
    // A quarter second is exact in binary, so four steps add up to exactly one second and the
    // emission counts do not drift.
    void Steps(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
    ParticleSystem* MakeParticles(const std::string& name, Transform* parent = nullptr) {
        auto* ps = engine.CreateObject(name, parent)->AddComponent<ParticleSystem>();
        // Off so that playing starts with a test's own Play call, which the emit and play counts
        // rely on.
        ps->playOnAwake = false;
        return ps;
    }
    Engine engine;
};

TEST_F(RenderStateTest, BlendShapeWeightsAreClampedAndFoundByName) {
    auto* body = engine.CreateObject("Body")->AddComponent<SkinnedMeshRenderer>();
    body->SetSharedMesh(Mesh{"Torso", {"Chest", "Waist", "Hips"}});
    ASSERT_EQ(body->blendShapeCount(), 3);
    EXPECT_EQ(body->GetBlendShapeIndex("Waist"), 1);
    EXPECT_EQ(body->GetBlendShapeIndex("Neck"), -1);

    struct Case {
        float in, out;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Weights are held to 0 to 100, and NaN, which no comparison would catch, becomes 0.
    for (Case c : std::vector<Case>{{50, 50}, {-10, 0}, {150, 100}, {100, 100}, {nan, 0}}) {
        body->SetBlendShapeWeight(0, c.in);
        EXPECT_EQ(body->GetBlendShapeWeight(0), c.out) << c.in;
    }
    // With three shapes the last index is 2, so 3 is the first one out of range; the write is
    // dropped with a warning and the read gives 0.
    body->SetBlendShapeWeight(3, 40);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Blend shape index 3 is out of range"));
    EXPECT_EQ(body->GetBlendShapeWeight(3), 0.f);

    // Swapping to a mesh with other shapes keeps the weights of shapes it shares by name.
    body->SetBlendShapeWeight(2, 70);
    unsigned long version = body->meshVersion();
    body->SetSharedMesh(Mesh{"MuscleTorso", {"Hips", "Shoulders"}});
    EXPECT_GT(body->meshVersion(), version);
    // Hips was index 2 in the old mesh and is index 0 in the new one. Index 0 held 0 before the
    // swap, so 70 can only have come across by name.
    EXPECT_EQ(body->GetBlendShapeWeight(0), 70.f);
    EXPECT_EQ(body->GetBlendShapeWeight(1), 0.f);
}

TEST_F(RenderStateTest, ParticlesPlayStopAndCountWhatTheyEmit) {
    ParticleSystem* ps = MakeParticles("PickUp");
    ps->loop = false;
    ps->duration = 1;
    ps->startLifetime = 0.5f;
    ps->rateOverTime = 8;
    // A burst is a time and a count: 20 particles at time 0.
    ps->bursts = {{0, 20}};
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->emitCount(), 20) << "the burst at 0 comes with Play";
    ps->Play();  // already playing: no restart, no second burst
    EXPECT_EQ(ps->emitCount(), 20);
    // Both calls are counted, though the second one started nothing.
    EXPECT_EQ(ps->playCount(), 2);

    Steps(4);  // one second of emission at 8 per second
    // 20 from the burst plus 8 over the one second of its duration.
    EXPECT_EQ(ps->emitCount(), 28);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "playing until the last particle has died";
    // Two steps are half a second, the lifetime of the last particles emitted.
    Steps(2);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());

    // Stop keeps what is in the air until it dies; Clear removes it at once.
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 20);
    ps->Stop();
    // Unlike an effect that has run out by itself, a stopped one does not count as playing while
    // its particles are still in the air.
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 20);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(RenderStateTest, LoopingParticlesBurstEachCycleAndPlayWithChildren) {
    ParticleSystem* parent = MakeParticles("Confetti");
    ParticleSystem* child = MakeParticles("Sparks", &parent->transform());
    parent->rateOverTime = 0;
    parent->duration = 0.5f;
    parent->bursts = {{0, 5}};
    child->rateOverTime = 4;
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    Steps(4);  // a second: bursts at 0, 0.5 and 1.0
    // Three bursts of 5, the one due at exactly 1.0 included; the parent's rate of 0 adds nothing.
    EXPECT_EQ(parent->emitCount(), 15);
    EXPECT_EQ(child->emitCount(), 4);
    parent->Stop();
    EXPECT_FALSE(child->isPlaying());

    // Hiding clears the effect; play-on-awake starts it again when shown.
    parent->playOnAwake = true;
    // The effect was stopped above, so it is play-on-awake and not an earlier Play that starts it
    // when the object is shown again.
    parent->gameObject().SetActive(false);
    EXPECT_EQ(parent->particleCount(), 0);
    parent->gameObject().SetActive(true);
    EXPECT_TRUE(parent->isPlaying());
}

TEST_F(RenderStateTest, PositionConstraintFollowsItsSourceAfterTheAnimationPhase) {
    SceneObject* shoulder = engine.CreateObject("Shoulder");
    SceneObject* strap = engine.CreateObject("Strap");
    auto* pc = strap->AddComponent<PositionConstraint>();
    pc->AddSource(shoulder->transform());
    pc->translationOffset = {0.1f, 0, 0};
    pc->translationAtRest = {0, 5, 0};

    // A clip moves the shoulder in the animation phase; the constraint sees it in the same frame.
    auto c = AnimatorController::Create("Shrug");
    c->AddState("Up", 1, true).motion = [shoulder](Animator&, float t, float) {
        shoulder->transform().SetLocalPosition({0, 1 + t, 0});
    };
    shoulder->AddComponent<Animator>(c);
    Steps(1);
    EXPECT_NEAR(strap->transform().position().x, 0.1f, 1e-6f);
    // After one step t is 0.25, so the shoulder is at y = 1.25. A constraint that ran before the
    // animation would still see the old height.
    EXPECT_NEAR(strap->transform().position().y, 1.25f, 1e-6f);

    pc->weight = 0.5f;
    Steps(1);  // halfway between rest (0, 5) and the constrained (0.1, 1.5)
    EXPECT_NEAR(strap->transform().position().x, 0.05f, 1e-6f);
    EXPECT_NEAR(strap->transform().position().y, 3.25f, 1e-6f);

    engine.Destroy(shoulder);
    Steps(2);
    EXPECT_EQ(pc->GetSource(0), nullptr);
    // With its source gone the strap is back exactly at rest; the weight of 0.5 no longer blends
    // anything in.
    EXPECT_EQ(strap->transform().position(), (Vector3{0, 5, 0}));
}

TEST_F(RenderStateTest, ProcessWideRenderSettingsClampAndReset) {
    struct Case {
        float in, out;
    };
    // The scale is held to 0.1 to 2, so 0.01 is raised and 5 is lowered.
    for (Case c : std::vector<Case>{{0.5f, 0.5f}, {0.01f, 0.1f}, {5, 2}, {1, 1}}) {
        RenderPipeline::SetRenderScale(c.in);
        EXPECT_EQ(RenderPipeline::renderScale(), c.out) << c.in;
    }
    RenderPipeline::SetRenderScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(RenderPipeline::renderScale(), 1.f);
    // Setting through the active pipeline object changes the same value that the static getter
    // reads.
    RenderPipeline::Active().SetRenderScale(0.75f);
    EXPECT_EQ(RenderPipeline::renderScale(), 0.75f);

    Material night("Night", {0.1f, 0.1f, 0.3f});
    night.SetColor("_SkyTint", {0, 0, 0.2f}).SetFloat("_Exposure", 0.6f);
    unsigned long version = RenderSettings::skyboxVersion();
    RenderSettings::SetSkybox(night);
    EXPECT_EQ(RenderSettings::skybox().name, "Night");
    EXPECT_EQ(RenderSettings::skybox().GetFloat("_Exposure"), 0.6f);
    EXPECT_GT(RenderSettings::skyboxVersion(), version);

    // Taken again after the sky was set, so the check below proves that the reset itself raises
    // the version. A counter that went back to its start could match one the renderer had already
    // seen.
    version = RenderSettings::skyboxVersion();
    ProcessState::Reset();
    EXPECT_EQ(RenderPipeline::renderScale(), 1.f);
    EXPECT_TRUE(RenderSettings::skybox().name.empty());
    EXPECT_GT(RenderSettings::skyboxVersion(), version)
        << "a reset sky is a new sky to the renderer";
}

}  // namespace
