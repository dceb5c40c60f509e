// The level scene's authored curves where the game plays them: the pop-ins ease from nothing to
// full size (overshooting on the way, which is what makes them elastic), the pop-ups grow from
// nothing and are gone again by the end of their pop, and the stage stars' twist settles back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/events/PopUpText.h"
#include "game/events/Twist.h"
#include "game/flow/UIManager.h"
#include "game/results/LoseController.h"
#include "game/results/WinBonusController.h"
#include "game/runway/PlayerController.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/SceneObject.h"
#include "tests/content/LevelSceneFixture.h"

namespace {

// Each test takes objects out of the scene the base fixture provides, asserts that they and their
// curve keys exist, then evaluates the curves directly at chosen times. No test steps the engine,
// so what is checked is the authored data and the fields' starting values, not a pop or twist in
// motion.
class AuthoredCurvesTest : public LevelSceneFixture {
  protected:
    AuthoredCurvesTest() : LevelSceneFixture("strut-authored-curves") {}
};

// Samples the curve at 101 evenly spaced times, both ends included, and keeps the largest value.
// Over 0 to 2 the step is 0.02, so i = 50 reads time 1. A crest between two samples can be missed,
// so the result is never above the true peak and a lower-bound check on it stays valid.
float Peak(const AnimationCurve& c, float from, float to) {
    float peak = c.Evaluate(from);
    for (int i = 0; i <= 100; ++i)
        peak = std::max(peak, c.Evaluate(from + (to - from) * i / 100.f));
    return peak;
}

TEST_F(AuthoredCurvesTest, PopInsEaseFromNothingToFullSizeOvershooting) {
    UIManager* ui = UIManager::Instance.get();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->winMenu.get(), nullptr);
    ASSERT_NE(ui->loseMenu.get(), nullptr);
    struct Case {
        const char* what;
        const AnimationCurve* curve;
    };
    const Case cases[] = {
        {"win ElasticCurve", &ui->winMenu->ElasticCurve},
        {"lose ElasticCurve", &ui->loseMenu->ElasticCurve},
        {"lose popinCurve", &ui->loseMenu->popinCurve},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fatal assertion leaves the whole test, so the cases after an empty curve are not
        // reached.
        ASSERT_FALSE(c.curve->keys.empty()) << "not authored";
        EXPECT_FLOAT_EQ(c.curve->Evaluate(0), 0);
        EXPECT_FLOAT_EQ(c.curve->Evaluate(1), 1);
        // The curve ends at 1, so a plain ease would peak at 1 and fail here; passing takes a rise
        // of more than 2% past full size.
        EXPECT_GT(Peak(*c.curve, 0, 1), 1.02f);
    }
}

TEST_F(AuthoredCurvesTest, PopUpsGrowAndAreGoneByTheEndOfTheirPop) {
    auto* player = engine.FindObjectOfType<PlayerController>();
    ASSERT_NE(player, nullptr);
    std::vector<std::pair<std::string, PopUpText*>> pops;
    for (SceneObject* o : {player->youWinTextEvent.get(), player->youLoseTextEvent.get()})
        if (o) pops.emplace_back(o->name, o->GetComponent<PopUpText>());
    // Null events were skipped above, so the count is what makes a missing one fail.
    ASSERT_EQ(pops.size(), 2u);
    for (const auto& [name, pop] : pops) {
        SCOPED_TRACE(name);
        ASSERT_NE(pop, nullptr);
        ASSERT_FALSE(pop->animCurve.keys.empty()) << "not authored";
        EXPECT_FLOAT_EQ(pop->curveTimeMax, 2) << "the pop's length as the component starts it";
        EXPECT_FLOAT_EQ(pop->animCurve.Evaluate(0), 0);
        EXPECT_GE(Peak(pop->animCurve, 0, pop->curveTimeMax), 1);
        EXPECT_NEAR(pop->animCurve.Evaluate(pop->curveTimeMax), 0, 1e-4f);
    }
}

TEST_F(AuthoredCurvesTest, StageStarsTwistBackToTheirRest) {
    const std::vector<Twist*> twists = engine.FindObjectsOfType<Twist>();
    // With no twists the loop below would check nothing and the test would pass.
    ASSERT_FALSE(twists.empty());
    for (Twist* twist : twists) {
        ASSERT_FALSE(twist->curve.keys.empty()) << "a twist without a curve never moves";
        EXPECT_FLOAT_EQ(twist->curve.Evaluate(0), 0);
        EXPECT_FLOAT_EQ(twist->curve.Evaluate(1), 1);
        // The sign is dropped so that a star may turn either way.
        EXPECT_FLOAT_EQ(std::abs(twist->rotation), 30);
        EXPECT_FLOAT_EQ(twist->delay, 1.2f);
    }
}

TEST_F(AuthoredCurvesTest, ThePlayerAccelerates) {
    auto* player = engine.FindObjectOfType<PlayerController>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->doAccelerate) << "a playable level's player must speed up by himself";
}

}  // namespace
