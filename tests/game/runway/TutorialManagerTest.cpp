// The first-purchase tutorial over the real home scene: who sees it, its four stages with the
// locks they put on the shop, the hand's loop and its mirroring, and the clean-up.
#include <gtest/gtest.h>

#include "game/runway/TutorialManager.h"
#include "tests/game/shop/HomeFixture.h"

namespace hometest {
namespace {

using Stage = TutorialManager::Type;

class TutorialManagerTest : public HomeTest {
  protected:
    TutorialManager* Tutorial() const {
        auto found = engine->FindObjectsOfType<TutorialManager>();
        return found.empty() ? nullptr : found.front();
    }
    void StartTutorial(int gems = 0) {
        GameData::gems = gems;
        GameData::level = 0;
        UIManager::doTutorial = true;
        Launch();
        tutorial = Tutorial();
        ASSERT_NE(tutorial, nullptr);
    }
    Vector3 HandAt() const { return tutorial->hand->transform().localPosition(); }
    float HandScaleX() const { return tutorial->hand->transform().localScale().x; }
    TutorialManager* tutorial = nullptr;
};

TEST_F(TutorialManagerTest, APlayerWhoOwnsAWigNeverSeesItAndTutIsWritten) {
    GameData::hairsUnlocked.Add(3);
    UIManager::doTutorial = true;
    Launch();
    Frames(1);
    EXPECT_EQ(Tutorial(), nullptr);
    EXPECT_EQ(Settings::GetInt("tut"), 1);
    EXPECT_FALSE(UIManager::doTutorial);
    EXPECT_FALSE(home->doingTutorial);
    EXPECT_TRUE(Shown(home->startButton)) << "nothing of the home screen is locked";
    EXPECT_TRUE(home->topButton->interactable);
}

TEST_F(TutorialManagerTest, TheBalanceIsRaisedTo200AndALargerOneIsKept) {
    const std::pair<int, int> cases[] = {{0, 200}, {150, 200}, {200, 200}, {500, 500}};
    for (const auto& [before, after] : cases) {
        SCOPED_TRACE(before);
        TearDown();
        SetUp();
        StartTutorial(before);
        EXPECT_EQ(GameData::gems, after);
        EXPECT_TRUE(home->doingTutorial);
        EXPECT_EQ(tutorial->currentStage, Stage::OpenShop);
        EXPECT_FALSE(Shown(home->startButton));
        EXPECT_TRUE(home->hairButton->interactable);
        EXPECT_FALSE(home->makeupButton->interactable);
        EXPECT_FALSE(home->heelButton->interactable);
    }
}

TEST_F(TutorialManagerTest, TheFourStagesLeadThroughTheFirstPurchase) {
    StartTutorial(150);
    EXPECT_FALSE(tutorial->textMesh->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(tutorial->highlighterCanvasGroup->alpha, 0.5f);
    home->hairButton->Press();
    Frames(2);
    ASSERT_EQ(tutorial->currentStage, Stage::Buy);
    EXPECT_TRUE(ShopItem::isShowingAd) << "only paying while buying";
    EXPECT_FALSE(home->hairScroll->horizontal);
    EXPECT_TRUE(tutorial->textMesh->gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(tutorial->highlighter->sizeDelta().x, 400);

    // While buying: the back button does nothing, nor does an advertisement entry.
    home->backButton->Press();
    Frames(1);
    EXPECT_TRUE(Shown(home->shopBar));
    Tap(Entry("hair", 1));
    EXPECT_EQ(sdk->Count("show rv"), 0);
    EXPECT_TRUE(Shown(Entry("hair", 1)->noAdLabel));

    Tap(Entry("hair", 0));
    Frames(1);
    ASSERT_EQ(tutorial->currentStage, Stage::CloseShop);
    EXPECT_FALSE(ShopItem::isShowingAd) << "bought: advertisement unlocks are back";
    EXPECT_EQ(GameData::gems, 0);
    EXPECT_EQ(GameData::hair, 0);
    EXPECT_TRUE(home->backButton->interactable);
    EXPECT_FALSE(tutorial->textMesh->gameObject().activeSelf());
    home->backButton->Press();
    Frames(2);
    ASSERT_EQ(tutorial->currentStage, Stage::Play);
    EXPECT_EQ(Settings::GetInt("tut"), 1);
    EXPECT_FALSE(UIManager::doTutorial);
    EXPECT_TRUE(Shown(home->startButton));
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(tutorial->highlighterCanvasGroup->alpha, 0);
    EXPECT_TRUE(Saved().hairsUnlocked.Contains(0));

    // For the rest of the visit an advertisement entry offers its advertisement.
    home->OpenShop("hair");
    Frames(1);
    EXPECT_FALSE(ShopItem::isShowingAd);
    EXPECT_TRUE(Shown(Entry("hair", 1)->adLabel));
    EXPECT_FALSE(Shown(Entry("hair", 1)->noAdLabel));
    Tap(Entry("hair", 1));
    EXPECT_EQ(sdk->Count("show rv"), 1);
    ASSERT_TRUE(ShopItem::isShowingAd) << "the shop's own: its advertisement is pending";
    home->CloseShop();
    Frames(1);

    // Leaving home in Play gives the home screen back; the pending advertisement keeps its
    // flag until it answers.
    engine->Destroy(&tutorial->gameObject());
    Frames(1);
    EXPECT_TRUE(ShopItem::isShowingAd);
    FinishRewarded(true);
    EXPECT_FALSE(ShopItem::isShowingAd);
    EXPECT_TRUE(GameData::hairsUnlocked.Contains(1));
    EXPECT_FALSE(home->doingTutorial);
    EXPECT_TRUE(home->hairScroll->horizontal);
    EXPECT_TRUE(home->makeupButton->interactable && home->heelButton->interactable);
}

TEST_F(TutorialManagerTest, TheHandIsMirroredOnTheHairAndBackButtonsOnly) {
    StartTutorial();
    Frames(1);
    EXPECT_LT(HandScaleX(), 0) << "hair button";
    Seconds(0.8f);  // past the first squash, which sizes the highlighter by highlighterSize
    EXPECT_NEAR(tutorial->highlighter->sizeDelta().x, 230, 1e-3) << "the hair button's size kept";
    home->OpenShop("hair");
    Frames(2);
    EXPECT_GT(HandScaleX(), 0) << "first wig";
    Tap(Entry("hair", 0));
    Frames(2);
    EXPECT_LT(HandScaleX(), 0) << "back button";
    home->CloseShop();
    Frames(2);
    EXPECT_GT(HandScaleX(), 0) << "start button";
}

TEST_F(TutorialManagerTest, OneTapCycleTakes119SecondsAndAStageChangeLeavesOneLoop) {
    StartTutorial();
    const Vector3 target{0, 0, 0}, rest{80, -100, 0};
    // A loop of our own on a known point, not mirrored.
    tutorial->TapLocation(target, false);
    EXPECT_NEAR(HandAt().x, rest.x, 1e-3);
    Seconds(0.45f);  // the approach has ended, the squash runs
    EXPECT_NEAR(HandAt().x, target.x, 1e-3);
    EXPECT_NEAR(HandAt().y, target.y, 1e-3);
    Seconds(0.6f);  // 1.05 s: back at rest, waiting
    EXPECT_NEAR(HandAt().x, rest.x, 1e-3);
    Seconds(0.35f);  // 1.4 s: the second approach is on its way
    EXPECT_LT(HandAt().x, rest.x - 1);
    EXPECT_GT(HandAt().x, target.x + 1);

    // Restarted in every phase of the old loop: each time the hand follows one loop only, the
    // new one from its rest point.
    for (float phase : {0.1f, 0.45f, 0.7f, 1.0f}) {
        SCOPED_TRACE(phase);
        tutorial->TapLocation(target, false);
        Seconds(phase);
        tutorial->TapLocation({300, 300, 0}, true);
        EXPECT_NEAR(HandAt().x, 300 - 80, 1e-3);
        Seconds(0.45f);
        EXPECT_NEAR(HandAt().x, 300, 1e-3) << "no old loop pulls it away";
        EXPECT_NEAR(HandAt().y, 300, 1e-3);
        Seconds(0.6f);
        EXPECT_NEAR(HandAt().x, 300 - 80, 1e-3);
        EXPECT_NEAR(HandAt().y, 300 - 100, 1e-3);
    }
}

TEST_F(TutorialManagerTest, LeavingHomeWhileBuyingFreesTheAdvertisementUnlocks) {
    StartTutorial();
    home->OpenShop("hair");
    Frames(2);
    ASSERT_TRUE(ShopItem::isShowingAd);
    engine->LoadSceneImmediately(2);
    Frames(1);
    EXPECT_FALSE(ShopItem::isShowingAd) << "a level's shop must not stay locked";
    EXPECT_EQ(Settings::GetInt("tut"), 0) << "not finished: it runs again next time";
}

}  // namespace
}  // namespace hometest
