// The lose screen as the scenes author it: every part the screen animates is there, named after
// its field, the ring is a radial fill, the panel waits hidden, and its two buttons are bound to
// the second chance and the decline.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "content/GameScenes.h"
#include "game/flow/ScreenTransition.h"
#include "game/flow/UIManager.h"
#include "game/results/LoseController.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/LocalHaptics.h"
#include "services/Services.h"
#include "tests/support/ProcessTest.h"

namespace {

class LoseScreenTest : public GameProcessTest, public ::testing::WithParamInterface<int> {
  protected:
    LoseScreenTest() : GameProcessTest("strut-lose-screen") {}
    void SetUp() override {
        GameProcessTest::SetUp();
        GameScenes::Register(engine);
        engine.LoadSceneImmediately(GetParam());
        engine.Step(1.f / 60);
        UIManager* ui = UIManager::Instance.get();
        lose = ui ? ui->loseMenu.get() : nullptr;
    }
    int Wipes() const {
        return static_cast<int>(engine.FindObjectsOfType<ScreenTransition>().size());
    }

    Engine engine;
    LoseController* lose = nullptr;
};

TEST_P(LoseScreenTest, EveryPartIsThereNamedAfterItsFieldAndThePanelWaitsHidden) {
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(lose->gameObject().name, "loseMenu");
    EXPECT_FALSE(lose->gameObject().activeSelf());
    const std::pair<const char*, SceneObject*> parts[] = {
        {"overlay", lose->overlay ? &lose->overlay->gameObject() : nullptr},
        {"FailTextTransform",
         lose->FailTextTransform ? &lose->FailTextTransform->gameObject() : nullptr},
        {"rvGroup", lose->rvGroup ? &lose->rvGroup->gameObject() : nullptr},
        {"rvButton", lose->rvButton ? &lose->rvButton->gameObject() : nullptr},
        {"continueBoxRect", lose->continueBoxRect ? &lose->continueBoxRect->gameObject() : nullptr},
        {"countdownCircle", lose->countdownCircle ? &lose->countdownCircle->gameObject() : nullptr},
        {"countdownText", lose->countdownText ? &lose->countdownText->gameObject() : nullptr},
        {"bribeText", lose->bribeText.get()},
        {"reviveText", lose->reviveText.get()},
        {"noThanksText", lose->noThanksText ? &lose->noThanksText->gameObject() : nullptr},
        {"noThanksButton", lose->noThanksButton ? &lose->noThanksButton->gameObject() : nullptr},
    };
    for (const auto& [name, obj] : parts) {
        ASSERT_NE(obj, nullptr) << name;
        EXPECT_EQ(obj->name, name);
        EXPECT_TRUE(obj->transform().IsChildOf(&lose->transform())) << name;
    }
    EXPECT_FALSE(lose->bribeText->activeSelf());
    EXPECT_FALSE(lose->reviveText->activeSelf());
    EXPECT_EQ(lose->countdownCircle->type, Image::Type::Filled);
    EXPECT_EQ(lose->countdownCircle->fillMethod, Image::FillMethod::Radial360);
    // The curves open to full size.
    EXPECT_FLOAT_EQ(lose->ElasticCurve.Evaluate(1), 1);
    EXPECT_FLOAT_EQ(lose->popinCurve.Evaluate(1), 1);
    EXPECT_EQ(lose->countDownTime, 9);
    // The opening's tweens touch only these; the screen reports nothing missing.
    lose->ResetUI();
    EXPECT_FALSE(Log::Contains(LogLevel::Warning, "LoseController"));
}

TEST_P(LoseScreenTest, TheButtonsAskForTheSecondChanceAndDecline) {
    ASSERT_NE(lose, nullptr);
    lose->ResetUI();
    lose->bribeText->SetActive(true);
    lose->Show();
    for (int i = 0; i < 120; ++i) engine.Step(1.f / 60);
    ASSERT_TRUE(lose->noThanksButton->gameObject().activeInHierarchy());
    auto& pulses = Services::localHaptics()->pulses();
    const size_t before = pulses.size();
    // No ad manager in a scene loaded on its own: the button pulses and the countdown goes on.
    lose->rvButton->Press();
    EXPECT_EQ(pulses.size(), before + 1);
    EXPECT_TRUE(lose->isActive);
    EXPECT_EQ(Wipes(), 0);
    lose->noThanksButton->Press();
    EXPECT_EQ(pulses.size(), before + 2);
    EXPECT_FALSE(lose->isActive);
    EXPECT_EQ(Wipes(), 1) << "the decline reloads the level behind the wipe";
}

// The level scenes and the home scene, whose lose menu is never opened but complete all the same.
INSTANTIATE_TEST_SUITE_P(Scenes, LoseScreenTest, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Scene" + std::to_string(info.param);
                         });

}  // namespace
