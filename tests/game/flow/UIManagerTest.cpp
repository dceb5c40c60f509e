/*
 * Checks which panels a UIManager shows as its scene starts, when it spawns the tutorial, and how
 * the shop opens and closes. Scenes come from BuildLevel or are put together by hand; fields that
 * the manager reads on starting are set between BeginConstruction and EndConstruction. The flags
 * autoStartGame and doTutorial are static and outlive a scene, so a test that varies them sets
 * them before it builds.
 */
#include <gtest/gtest.h>

#include "game/runway/TutorialManager.h"
#include "tests/game/flow/FlowFixture.h"

namespace flowtest {
namespace {

using UIManagerTest = FlowTest;

Template TutorialTemplate() {
    return {"Tutorial", [](SceneObject& root) { root.AddComponent<TutorialManager>(); }};
}

TEST_F(UIManagerTest, LevelSceneShowsTheStartMenuOnlyWhenWaitingForATap) {
    for (bool autoStart : {false, true}) {
        SCOPED_TRACE(autoStart);
        GameManager::autoStartGame = autoStart;
        Level l = BuildLevel(engine);
        EXPECT_EQ(UIManager::Instance.get(), l.ui);
        EXPECT_EQ(l.menuMain->activeSelf(), !autoStart);
        EXPECT_FALSE(l.ui->homeMenu->gameObject().activeSelf());
        EXPECT_FALSE(l.ui->winMenu->gameObject().activeSelf());
        EXPECT_FALSE(l.ui->loseMenu->gameObject().activeSelf());
        EXPECT_EQ(l.hud->calls, std::vector<std::string>{"SetGemCounter(true)"});
        // Destroying takes effect as the engine steps, so one frame is run to clear the old canvas
        // before the next pass builds its own.
        for (auto* root : engine.RootObjects()) engine.Destroy(root);
        engine.Step(1.f / 60);
    }
}

TEST_F(UIManagerTest, HomeSceneShowsHomeAndOnlyTheGemCounter) {
    GameManager::autoStartGame = false;
    engine.BeginConstruction();
    Level l = BuildLevel(engine, {.startFromHome = true});
    // The menu is switched on before the manager starts, so finding it off below means the manager
    // hid it, not that it began hidden.
    l.menuMain->SetActive(true);
    engine.EndConstruction();
    EXPECT_TRUE(l.ui->homeMenu->gameObject().activeSelf());
    EXPECT_FALSE(l.menuMain->activeSelf());
    // The order matters: hideUI switches the gem counter off too, so showing the counter has to
    // come after it.
    EXPECT_EQ(l.hud->calls, (std::vector<std::string>{"hideUI", "SetGemCounter(true)"}));
}

// The tutorial comes only with the request, a template and the home screen on show.
TEST_F(UIManagerTest, TutorialSpawnsOnlyOnTheShownHomeScreen) {
    struct Case {
        const char* name;
        bool doTutorial;
        bool withTemplate;
        bool startFromHome;
        bool spawns;
    };
    // The first row meets all three conditions and each later row drops exactly one, so a failing
    // row names the condition that no longer counts.
    const Case cases[] = {
        {"requested at home", true, true, true, true},
        {"not requested", false, true, true, false},
        {"no template", true, false, true, false},
        {"level scene hides home", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIManager::doTutorial = c.doTutorial;
        engine.BeginConstruction();
        Level l = BuildLevel(engine, {.startFromHome = c.startFromHome});
        if (c.withTemplate) l.ui->tutorialTemplate = TutorialTemplate();
        engine.EndConstruction();
        EXPECT_EQ(engine.FindObjectOfType<TutorialManager>() != nullptr, c.spawns);
        // A tutorial left over from the first row would be found again in the rows that expect
        // none.
        for (auto* root : engine.RootObjects()) engine.Destroy(root);
        engine.Step(1.f / 60);
    }
}

TEST_F(UIManagerTest, ScenesWithoutPanelsStillStart) {
    UIManager::doTutorial = true;
    for (bool home : {false, true}) {
        engine.BeginConstruction();
        // None of the panel fields is filled, so starting, opening and closing all have to cope
        // with empty references.
        auto* ui = engine.CreateObject("Canvas")->AddComponent<UIManager>();
        ui->startFromHome = home;
        ui->tutorialTemplate = TutorialTemplate();
        engine.EndConstruction();
        ui->OpenShop();
        ui->CloseShop();
    }
    // Two scenes with one opening and one closing each make 2 x 2 = 4 pulses, so no call gave up
    // before its pulse.
    EXPECT_EQ(Pulses().size(), 4u);
}

TEST_F(UIManagerTest, ShopOpensAndClosesWithTheCamera) {
    Level l = BuildLevel(engine);
    SceneObject* button = l.ui->shopButton.get();
    SceneObject* progress = l.ui->levelProgress.get();

    l.ui->OpenShop();
    EXPECT_EQ(Pulses(), std::vector<std::string>{"pop"});
    EXPECT_EQ(l.camera->TriggerCount("OpenShop"), 1);
    EXPECT_TRUE(l.shop->activeSelf());
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FALSE(progress->activeSelf());

    l.ui->CloseShop();
    EXPECT_EQ(Pulses().size(), 2u);
    EXPECT_EQ(l.camera->TriggerCount("CloseShop"), 1);
    EXPECT_FALSE(l.shop->activeSelf());
    EXPECT_TRUE(progress->activeSelf());
    EXPECT_FALSE(button->activeSelf()) << "the shop button is the home screen's to show again";
}

TEST_F(UIManagerTest, InstanceReadsEmptyOnceItsSceneIsGone) {
    engine.RegisterScene(1, "Home", [](Engine& e) { BuildLevel(e, {.startFromHome = true}); });
    // This scene has no UIManager that could take over the reference; it has to turn empty by
    // itself when the first scene's objects go.
    engine.RegisterScene(2, "Empty", [](Engine& e) { e.CreateObject("Nothing"); });
    engine.LoadSceneImmediately(1);
    ASSERT_TRUE(UIManager::Instance);
    engine.LoadSceneImmediately(2);
    EXPECT_FALSE(UIManager::Instance);
}

}  // namespace
}  // namespace flowtest
