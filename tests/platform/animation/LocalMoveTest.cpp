/*
 * Checks LocalMove, which slides an object's local position to a target over a given time and then
 * calls a landing callback. The object sits under an offset parent and the engine runs in steps of
 * an eighth of a second, so an expected position is the elapsed share of the distance.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/animation/LocalMove.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "tests/support/ProcessTest.h"

namespace {

constexpr float kDt = 0.125f;  // exact in binary, so the steps land on round fractions

class LocalMoveTest : public EngineProcessTest {
  protected:
    void SetUp() override {
        EngineProcessTest::SetUp();
        parent = engine.CreateObject("parent");
        parent->transform().SetLocalPosition({100, 100, 0});
        obj = engine.CreateObject("icon", &parent->transform());
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kDt);
    }
    Vector3 Local() const { return obj->transform().localPosition(); }

    Engine engine;
    SceneObject* parent = nullptr;
    SceneObject* obj = nullptr;
    int landings = 0;
};

TEST_F(LocalMoveTest, MovesInLocalSpaceFromWhereTheFirstStepFindsItAndLandsOnceExactly) {
    obj->transform().SetLocalPosition({50, 50, 0});
    LocalMove::Begin(*obj, {40, 80, 0}, 0.5f, [this] { ++landings; });
    // Placed after the move was asked for, in the same frame: the move starts from here.
    obj->transform().SetLocalPosition({0, 0, 0});
    // One step is 0.125 of 0.5 seconds, a quarter of the way from (0, 0) to (40, 80). Starting
    // from the earlier (50, 50) would give x = 47.5.
    Steps(1);
    EXPECT_FLOAT_EQ(Local().x, 10);
    EXPECT_FLOAT_EQ(Local().y, 20);
    Steps(2);
    EXPECT_FLOAT_EQ(Local().x, 30);
    EXPECT_EQ(landings, 0);
    Steps(1);
    // Exact, unlike the checks on the way: the last step must leave the target itself.
    EXPECT_EQ(Local().x, 40);
    EXPECT_EQ(Local().y, 80);
    EXPECT_EQ(landings, 1);
    // Local, not world: the parent's offset is kept.
    EXPECT_FLOAT_EQ(obj->transform().position().x, 140);
    Steps(4);
    EXPECT_EQ(landings, 1);
    EXPECT_FALSE(obj->GetComponent<LocalMove>()->moving());
}

TEST_F(LocalMoveTest, FollowsScaledTimeUnlessToldToIgnoreIt) {
    LocalMove* move = LocalMove::Begin(*obj, {80, 0, 0}, 1, [this] { ++landings; });
    Time::SetTimeScale(0);
    Steps(4);
    EXPECT_EQ(Local().x, 0);
    move->ignoreTimeScale = true;
    Steps(4);
    EXPECT_FLOAT_EQ(Local().x, 40);
    Time::SetTimeScale(1);
    move->ignoreTimeScale = false;
    // Half the second is already done; at double scale each step counts 0.25, so two steps finish
    // the move.
    Time::SetTimeScale(2);
    Steps(2);
    EXPECT_EQ(Local().x, 80);
    EXPECT_EQ(landings, 1);
}

TEST_F(LocalMoveTest, ARestartReplacesTheMoveWithoutTheOldLandingAndALandingMayStartTheNext) {
    std::vector<int> landed;
    LocalMove::Begin(*obj, {100, 0, 0}, 1, [&] { landed.push_back(1); });
    Steps(2);
    LocalMove::Begin(*obj, {0, 0, 0}, 0.25f, [&] {
        landed.push_back(2);
        // Begun from inside the landing of the move it replaces, so the new move and its callback
        // must survive this one returning.
        LocalMove::Begin(*obj, {0, 60, 0}, 0, [&] { landed.push_back(3); });
    });
    EXPECT_EQ(obj->GetComponents<LocalMove>().size(), 1u);
    Steps(2);
    EXPECT_EQ(landed, (std::vector<int>{2}));
    EXPECT_EQ(Local().x, 0);
    Steps(1);  // a zero-length move lands on its first step
    EXPECT_EQ(landed, (std::vector<int>{2, 3}));
    EXPECT_EQ(Local().y, 60);
}

TEST_F(LocalMoveTest, HoldsWhileHiddenAndCancelDropsTheLanding) {
    LocalMove* move = LocalMove::Begin(*obj, {80, 0, 0}, 1, [this] { ++landings; });
    Steps(2);
    parent->SetActive(false);
    // Hidden time adds nothing: x stays at the 20 reached after two steps, and two more steps
    // after showing bring it to 40.
    Steps(8);
    EXPECT_FLOAT_EQ(Local().x, 20);
    parent->SetActive(true);
    Steps(2);
    EXPECT_FLOAT_EQ(Local().x, 40);
    move->Cancel();
    // Only four steps were left, so eight would have landed the move had it not been cancelled.
    Steps(8);
    EXPECT_FLOAT_EQ(Local().x, 40);
    EXPECT_EQ(landings, 0);
}

}  // namespace
