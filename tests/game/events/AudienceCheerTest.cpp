/*
 * Checks that spectators jump in a raised mesh after a cheer and then return to their starting
 * place and mesh. The fixture builds stands of figures in an Engine; the tests start a cheer on
 * one stand, around a spot or everywhere, then step the engine, because the motion advances frame
 * by frame. Meshes and positions are read back from the stand's members. The mesh names follow the
 * parity of a figure's index, so the builder and the helper that recognises the rest pose must
 * keep the same naming.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/events/AudienceCheer.h"
#include "platform/core/Engine.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "tests/support/ProcessTest.h"

namespace {

class AudienceCheerTest : public GameProcessTest {
  protected:
    Engine engine;

    // A stand of `n` onlookers one unit apart along z from `z0`, at rest 1 unit up.
    AudienceCheer* Stand(int n, float z0) {
        SceneObject* root = engine.CreateObject("stand");
        auto* stand = root->AddComponent<AudienceCheer>();
        for (int i = 0; i < n; ++i) {
            SceneObject* o = SceneObject::Create("member" + std::to_string(i), &root->transform());
            o->transform().SetLocalPosition({0, 1, z0 + static_cast<float>(i)});
            auto* r = o->AddComponent<MeshRenderer>();
            r->SetSharedMesh("Spectator" + std::to_string(i % 2));
            stand->Add(*r, "Spectator" + std::to_string(i % 2) + "Cheer");
        }
        return stand;
    }
    static bool AtRest(const AudienceCheer::Member& m, int i) {
        return m.figure->sharedMesh().name == "Spectator" + std::to_string(i % 2) &&
               m.figure->transform().localPosition() == m.restPosition;
    }
};

TEST_F(AudienceCheerTest, ACheerJumpsInTheRaisedPoseThenSettlesBackWhereItStood) {
    AudienceCheer* stand = Stand(4, 0);
    engine.Step(1.f / 60);
    ASSERT_FALSE(stand->cheering());
    stand->Cheer();
    EXPECT_TRUE(stand->cheering());
    float highest = 0;
    // Thirty frames are half a second, and the raised mesh must still show in the last of them.
    for (int f = 0; f < 30; ++f) {
        engine.Step(1.f / 60);
        for (int i = 0; i < 4; ++i) {
            const AudienceCheer::Member& m = stand->members[static_cast<size_t>(i)];
            EXPECT_EQ(m.figure->sharedMesh().name, "Spectator" + std::to_string(i % 2) + "Cheer");
            const Vector3 p = m.figure->transform().localPosition();
            EXPECT_EQ(p.x, m.restPosition.x);
            EXPECT_EQ(p.z, m.restPosition.z);
            EXPECT_GE(p.y, m.restPosition.y);
            EXPECT_LE(p.y, m.restPosition.y + stand->jumpHeight + 1e-5f);
            highest = std::max(highest, p.y - m.restPosition.y);
        }
    }
    // Frames sample the jump 60 times a second and can miss its peak, so 80 percent of jumpHeight
    // is enough.
    EXPECT_GT(highest, stand->jumpHeight * 0.8f) << "they leave the ground";
    // Cheering again restarts the cheer; it still ends, every member back in place and pose.
    stand->Cheer();
    // The cap of 200 frames, about 3.3 seconds, keeps a cheer that does not end from hanging the
    // test.
    for (int f = 0; f < 200 && stand->cheering(); ++f) engine.Step(1.f / 60);
    EXPECT_FALSE(stand->cheering());
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(AtRest(stand->members[static_cast<size_t>(i)], i));
}

TEST_F(AudienceCheerTest, CheerAroundMovesOnlyTheOnlookersNearTheSpotAndCheerAllFiresTheConfetti) {
    AudienceCheer* near = Stand(6, 0);  // z 0 .. 5
    AudienceCheer* far = Stand(3, 40);  // z 40 .. 42
    auto* cannon = engine.CreateObject("cannon")->AddComponent<ParticleSystem>();
    cannon->playOnAwake = false;
    near->confetti.emplace_back(cannon);
    // Member 5 loses its figure, so the stand has to cheer with a dead entry. The check below
    // stops at member 4 because AtRest would read the missing figure.
    engine.Destroy(&near->members[5].figure->gameObject());
    engine.Step(1.f / 60);
    // Members stand 1 unit up, so member 3 is sqrt(1 + 4) = 2.24 from the spot and member 4 is
    // sqrt(1 + 9) = 3.16: the same four are in reach with or without the height.
    AudienceCheer::CheerAround(engine, {0, 0, 1}, 2.5f);  // z -1.5 .. 3.5: members 0 to 3
    engine.Step(1.f / 60);
    EXPECT_TRUE(near->cheering());
    EXPECT_FALSE(far->cheering());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(AtRest(near->members[static_cast<size_t>(i)], i), i == 4) << i;
    EXPECT_FALSE(cannon->isPlaying()) << "the confetti waits for the whole stand's cheer";
    AudienceCheer::CheerAll(engine);
    EXPECT_TRUE(far->cheering());
    EXPECT_TRUE(cannon->isPlaying());
    for (int f = 0; f < 200 && (near->cheering() || far->cheering()); ++f) engine.Step(1.f / 60);
    EXPECT_FALSE(near->cheering());
    EXPECT_FALSE(far->cheering());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(AtRest(far->members[static_cast<size_t>(i)], i));
}

}  // namespace
