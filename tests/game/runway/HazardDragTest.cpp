// The rival walker: when she starts her walk animation, when she starts moving, how fast, when
// a walker behind the event spot may start, and when she goes.
#include <string>

#include "game/runway/EventNode.h"
#include "game/runway/HazardDrag.h"
#include "tests/game/runway/RivalFixture.h"

namespace {

using namespace rivaltest;

class HazardDragTest : public RunwayTest {
  protected:
    HazardDrag* MakeWalker(float z) {
        SceneObject* obj = engine.CreateObject("RivalHazard(Clone)");
        obj->transform().SetPosition({0.5f, 0, z});
        auto* w = obj->AddComponent<HazardDrag>();
        Dress(*w);
        animator = obj->AddComponent<Animator>(WalkController());
        w->anim = animator;
        return w;
    }
    SceneObject* MakeEventSpot(float z) {
        SceneObject* spot = engine.CreateObject("EventSpot");
        spot->transform().SetPosition({0, 0, z});
        spot->AddComponent<EventNode>();
        return spot;
    }
    int Walks() const { return animator->TriggerCount("Walk"); }
    float Z(const HazardDrag* w) const { return w->transform().position().z; }

    Animator* animator = nullptr;
};

// Ahead by more than 40.25 she waits; within it she starts the walk animation but stands; within
// 40 she moves from the next frame on.
TEST_F(HazardDragTest, WalkAnimationAt40Point25AndMovingBelow40) {
    struct Case {
        float ahead;
        bool animates, moves;
    };
    for (Case c : {Case{41, false, false}, Case{40.26f, false, false}, Case{40.2f, true, false},
                   Case{40.0f, true, false}, Case{39.9f, true, true}, Case{10, true, true}}) {
        SCOPED_TRACE(c.ahead);
        AddPlayingGame(5);
        HazardDrag* w = MakeWalker(5 + c.ahead);
        Frames(20);
        EXPECT_EQ(Walks(), c.animates ? 1 : 0);
        EXPECT_EQ(w->activeSection, c.animates);
        EXPECT_EQ(w->active, c.moves);
        if (c.moves)
            EXPECT_LT(Z(w), 5 + c.ahead - 0.5f);
        else
            EXPECT_FLOAT_EQ(Z(w), 5 + c.ahead);
        engine.Destroy(&w->gameObject());
        engine.Destroy(&game->gameObject());
        engine.Destroy(&player->gameObject());
        Frames(1);
    }
}

// Speeds are per frame: 0.007 more each frame up to 0.07, straight towards the runway's start.
TEST_F(HazardDragTest, AcceleratesPerFrameToTopSpeed) {
    AddPlayingGame(0);
    HazardDrag* w = MakeWalker(30);
    Frames(1);  // dressed, walk animation started and set to walk, not moved yet
    ASSERT_TRUE(w->active);
    ASSERT_FLOAT_EQ(Z(w), 30);
    float z = Z(w), expectedSpeed = 0;
    for (int frame = 1; frame <= 15; ++frame) {
        Frames(1);
        expectedSpeed = std::min(expectedSpeed + 0.007f, 0.07f);
        EXPECT_NEAR(w->speedZ, expectedSpeed, 1e-6f) << "frame " << frame;
        EXPECT_NEAR(z - Z(w), expectedSpeed, 1e-5f) << "frame " << frame;
        z = Z(w);
    }
    EXPECT_FLOAT_EQ(w->transform().position().x, 0.5f);
}

// She stands still while the run is not on, while the cheat menu is open, and without a player.
TEST_F(HazardDragTest, WaitsUnlessTheRunIsOn) {
    for (const char* what : {"not playing", "cheats open", "no player"}) {
        SCOPED_TRACE(what);
        AddPlayingGame(0);
        const std::string w = what;
        if (w == "not playing") game->playing = false;
        if (w == "cheats open") game->cheatsOpened = true;
        if (w == "no player") game->player.reset();
        HazardDrag* walker = MakeWalker(20);
        Frames(10);
        EXPECT_EQ(Walks(), 0);
        EXPECT_FALSE(walker->active);
        EXPECT_FLOAT_EQ(Z(walker), 20);
        engine.Destroy(&walker->gameObject());
        engine.Destroy(&game->gameObject());
        engine.Destroy(&player->gameObject());
        Frames(1);
    }
}

// A walker placed further down the runway than the event spot stays put while the player is at
// the event and until he is 5 units past the spot.
TEST_F(HazardDragTest, WalkerBehindTheEventSpotWaitsUntilThePlayerIsFivePastIt) {
    AddPlayingGame(12);
    SceneObject* spot = MakeEventSpot(20);
    HazardDrag* w = MakeWalker(50);
    Frames(1);
    EXPECT_EQ(w->stageSection.get(), spot);
    for (float playerZ : {12.f, 20.f, 24.9f}) {
        MovePlayerTo(playerZ);
        Frames(5);
        EXPECT_EQ(Walks(), 0) << playerZ;
        EXPECT_FALSE(w->active) << playerZ;
        EXPECT_FLOAT_EQ(Z(w), 50) << playerZ;
    }
    MovePlayerTo(25.1f);
    Frames(1);
    EXPECT_EQ(Walks(), 1);
    EXPECT_TRUE(w->active);
    Frames(1);
    EXPECT_LT(Z(w), 50);
}

// A spot further down the runway than the walker is met after her: she does not wait for it.
TEST_F(HazardDragTest, WalkerBeforeTheEventSpotDoesNotWaitForIt) {
    AddPlayingGame(0);
    MakeEventSpot(60);
    HazardDrag* w = MakeWalker(30);
    Frames(2);
    EXPECT_FALSE(w->stageSection);
    EXPECT_EQ(Walks(), 1);
    EXPECT_TRUE(w->active);
}

// She goes once she is more than 15 units behind the player, not before.
TEST_F(HazardDragTest, DestroysItselfFifteenBehindThePlayer) {
    AddPlayingGame(0);
    HazardDrag* w = MakeWalker(30);
    Frames(2);
    ASSERT_TRUE(w->active);
    Ref<HazardDrag> ref = w;
    MovePlayerTo(Z(w) + 14.5f);
    Frames(3);
    ASSERT_TRUE(ref);
    MovePlayerTo(Z(w) + 15.2f);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.FindObjectOfType<HazardDrag>(), nullptr);
}

}  // namespace
