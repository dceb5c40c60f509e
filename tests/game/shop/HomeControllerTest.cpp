// The home panel and the home camera in the real home scene: sections and their camera moves,
// the start button, the kept selection and the badges.
#include <gtest/gtest.h>

#include "platform/ui/EventSystem.h"
#include "tests/game/shop/HomeFixture.h"

namespace hometest {
namespace {

// Drives the home panel through OpenShop, CloseShop and its buttons, then steps the engine in
// sixtieths of a second and reads back which objects are shown, what is selected and how high the
// camera stands. Each test calls Launch before it uses home, because Launch loads scene 1 and
// fills that pointer. Section visibility is read straight after a call, while camera moves, badges
// and the selected look get frames to settle first.
class HomeControllerTest : public HomeTest {};

TEST_F(HomeControllerTest, TheHomeCameraClearsTheAutomaticStartAndAMissingOneDoesNot) {
    GameManager::autoStartGame = true;
    Launch();
    EXPECT_FALSE(GameManager::autoStartGame) << "home waits for its start button";
    EXPECT_FLOAT_EQ(HomeManager::Instance->defaultHeight, CamY());

    // Without a camera: the sections still open and close, nothing moves, the flag stays.
    GameManager::autoStartGame = true;
    // Adding a second HomeManager makes it the Instance in place of the scene's. CamY reads
    // Instance->cam, so it must not be called from here to the end of the test.
    SceneObject* bare = engine->CreateObject("bareHome");
    auto* manager = bare->AddComponent<HomeManager>();
    EXPECT_EQ(HomeManager::Instance.get(), manager);
    EXPECT_TRUE(GameManager::autoStartGame);
    home->OpenShop("skirt");
    home->CloseShop();
    Frames(30);
    EXPECT_FALSE(manager->currentTween);
}

TEST_F(HomeControllerTest, OpeningSkirtFromHairSwapsTheSectionAndLowersTheCameraIn024Seconds) {
    Launch();
    home->OpenShop("hair");
    // Lets the move to the hair height finish, so that the descent below starts from a known
    // 1.608.
    Seconds(0.5f);
    EXPECT_NEAR(CamY(), 1.608f, 1e-4);
    EXPECT_TRUE(Shown(home->hairSectionIcon) && Shown(home->hairShop));
    home->OpenShop("skirt");
    EXPECT_FALSE(Shown(home->hairSectionIcon));
    EXPECT_FALSE(Shown(home->hairShop));
    EXPECT_TRUE(Shown(home->skirtSectionIcon) && Shown(home->skirtShop));
    EXPECT_EQ(home->openShop.get(), home->skirtShop.get());
    Frames(7);  // 0.117 s: on the way
    EXPECT_LT(CamY(), 1.608f - 0.1f);
    EXPECT_GT(CamY(), 0.895f + 0.01f);
    // Seven and eight frames make 15, or 0.25 s, the first whole frame past 0.24 s; 14 frames
    // would be 0.233 s and too early.
    Frames(8);  // 0.25 s
    EXPECT_NEAR(CamY(), 0.895f, 1e-4);
    EXPECT_FALSE(HomeManager::Instance->currentTween) << "a finished move is forgotten";
}

TEST_F(HomeControllerTest, TopAndClosingGoBackToTheStartHeightAndAnUnknownSectionOpensHair) {
    Launch();
    // Read before a section has moved the camera, so it is the height that top and closing must
    // return to.
    const float start = CamY();
    home->OpenShop("heel");
    Seconds(0.1f);
    home->OpenShop("top");  // stops the move down where it is
    Seconds(0.35f);
    EXPECT_NEAR(CamY(), start, 1e-4);
    EXPECT_TRUE(Shown(home->topShop));
    home->OpenShop("sunglasses");
    EXPECT_TRUE(Shown(home->hairShop));
    EXPECT_FALSE(Shown(home->topShop));
    Seconds(0.3f);
    EXPECT_NEAR(CamY(), 1.608f, 1e-4);
    home->CloseShop();
    EXPECT_FALSE(Shown(home->shopBar));
    EXPECT_TRUE(Shown(home->startButtonVisual));
    EXPECT_EQ(home->openShop.get(), home->hairShop.get()) << "the open section stays recorded";
    Seconds(0.35f);
    EXPECT_NEAR(CamY(), start, 1e-4);
}

TEST_F(HomeControllerTest, AStartTapWhileTheShopIsOpenOnlyClosesItAndTheNextStartsTheLevel) {
    Launch();
    home->OpenShop("makeup");
    home->startButton->GetComponent<Button>()->Press();
    Frames(2);
    EXPECT_FALSE(Shown(home->shopBar));
    EXPECT_FALSE(GameManager::autoStartGame);
    EXPECT_EQ(engine->activeScene().buildIndex, 1);
    home->startButton->GetComponent<Button>()->Press();
    EXPECT_TRUE(GameManager::autoStartGame);
    // The level in the message below comes from SetUp, which puts GameData::level at 3.
    Seconds(2);
    EXPECT_EQ(engine->activeScene().buildIndex, 2) << "level 3 plays in the level scene";
}

TEST_F(HomeControllerTest, TheOpenSectionsButtonKeepsItsSelectedLookWhateverIsTapped) {
    Launch();
    EventSystem* events = EventSystem::current();
    ASSERT_NE(events, nullptr);
    home->OpenShop("skirt");
    Frames(1);
    EXPECT_EQ(events->currentSelectedGameObject(), &home->skirtButton->gameObject());
    events->SetSelectedGameObject(nullptr);  // a tap on the bar's empty space
    Frames(1);
    EXPECT_EQ(events->currentSelectedGameObject(), &home->skirtButton->gameObject());
    home->CloseShop();
    Frames(1);
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr) << "closed: the look goes";
}

TEST_F(HomeControllerTest, BadgesFollowTheBalanceWithin32Frames) {
    GameData::gems = 0;
    Launch();
    home->checkUnlocks = 0;
    // Forty frames exceed the 32 a badge may take to follow, so the hidden badges below are the
    // result of a check at 0 gems and not of a check still to come.
    Frames(40);
    EXPECT_FALSE(Shown(home->hairBadge));
    EXPECT_FALSE(Shown(home->makeupBadge));
    GameData::gems = 500;  // the cheapest piece of every section
    Frames(32);
    for (const Ref<SceneObject>* badge : {&home->hairBadge, &home->makeupBadge, &home->topBadge,
                                          &home->skirtBadge, &home->heelBadge})
        EXPECT_TRUE(Shown(*badge)) << (*badge)->name;
    GameData::gems = 499;  // the tutorial's wig still, nothing else
    Frames(32);
    EXPECT_TRUE(Shown(home->hairBadge));
    EXPECT_FALSE(Shown(home->skirtBadge));
    // Back to a balance that showed all five badges above, which leaves doingTutorial as the only
    // reason for the heel badge to be hidden.
    GameData::gems = 500;
    home->doingTutorial = true;
    Frames(32);
    EXPECT_TRUE(Shown(home->hairBadge));
    EXPECT_FALSE(Shown(home->heelBadge)) << "only the hair badge while the tutorial runs";
}

TEST_F(HomeControllerTest, SectionButtonsAreSwitchedByKeyAndAnyOtherKeyDoesNothing) {
    Launch();
    home->ActivateShopButton("top", false);
    EXPECT_FALSE(home->topButton->interactable);
    // Keys are matched by case, so "Top" is not "top". The top button is already off here; the
    // four others staying on shows that neither unknown key reached one of them.
    home->ActivateShopButton("Top", false);
    home->ActivateShopButton("", false);
    EXPECT_TRUE(home->hairButton->interactable && home->makeupButton->interactable &&
                home->skirtButton->interactable && home->heelButton->interactable);
    home->ActivateShopButton("top", true);
    EXPECT_TRUE(home->topButton->interactable);
    home->VisibleStartButton(false);
    EXPECT_FALSE(Shown(home->startButton));
}

}  // namespace
}  // namespace hometest
