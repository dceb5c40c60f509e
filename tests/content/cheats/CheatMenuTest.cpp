// The developer menu as both playable scenes carry it: every field wired to an object named
// after it, its button over the start menu but under the events' touch surfaces, and its
// switches on pieces that the run's own showing does not undo.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "game/cheats/CheatMenu.h"
#include "game/events/EventPoser.h"
#include "game/events/EventSing.h"
#include "game/events/EventTwerk.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/results/IngameController.h"
#include "game/results/LoseController.h"
#include "game/results/WinBonusController.h"
#include "game/runway/LevelManager.h"
#include "game/runway/PlayerController.h"
#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/content/LevelSceneFixture.h"

namespace {

class CheatMenuContentTest : public LevelSceneFixture {
  protected:
    CheatMenuContentTest() : LevelSceneFixture("strut-cheat-content") {}
    void BeforeLoad() override { Screen::SetSize(1125, 2436); }

    CheatMenu* Menu() { return engine.FindObjectOfType<CheatMenu>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.f / 60);
    }
    SceneObject* TopAt(const Ref<SceneObject>& button) {
        const Vector2 at = button->GetComponent<RectTransform>()->GetWorldRect().center();
        auto hits = EventSystem::RaycastAll(at);
        return hits.empty() ? nullptr : hits.front().gameObject;
    }
};

template <class T>
void ExpectNamed(const Ref<T>& ref, const std::string& name) {
    ASSERT_TRUE(ref) << name;
    EXPECT_EQ(ref->gameObject().name, name);
}

void ExpectWired(CheatMenu& m) {
    for (const auto& [ref, name] : {std::pair{&m.cheatButton, "cheatButton"},
                                    {&m.cheatMenuUI, "cheatMenuUI"},
                                    {&m.cheatInputUI, "cheatInputUI"},
                                    {&m.gemCounter, "gemCounter"}}) {
        ASSERT_TRUE(*ref) << name;
        EXPECT_EQ((*ref)->name, name);
    }
    ExpectNamed(m.levelInput, "levelInput");
    ExpectNamed(m.themeInput, "themeInput");
    ExpectNamed(m.outfitUAInput, "outfitUAInput");
    ExpectNamed(m.passwordInputfield, "passwordInputfield");
    ExpectNamed(m.levelInputfield, "levelInputfield");
    ExpectNamed(m.gemsInputfield, "gemsInputfield");
    ExpectNamed(m.glowFXButtonImage, "glowFXButtonImage");
    ExpectNamed(m.thumbFXButtonImage, "thumbFXButtonImage");
    ExpectNamed(m.faceCamButtonImage, "faceCamButtonImage");
    ExpectNamed(m.dragMeterButtonImage, "dragMeterButtonImage");
    ExpectNamed(m.gemCounterButtonImage, "gemCounterButtonImage");
    ExpectNamed(m.overwriteOutfitButtonImage, "overwriteOutfitButtonImage");
    ExpectNamed(m.interstitialStatus, "interstitialStatus");
    ExpectNamed(m.rewardedStatus, "rewardedStatus");
    ExpectNamed(m.bannerStatus, "bannerStatus");
    EXPECT_EQ(m.passwordInputfield->contentType, InputField::ContentType::Password);
    // One option a test level (normal play first) and a fixed outfit; one sky a theme.
    EXPECT_EQ(m.levelInput->options.size(), 5u);
    EXPECT_EQ(m.outfitUAInput->options.size(), 12u);
    EXPECT_EQ(m.themeInput->options.size(), m.skyBoxes.size());
    EXPECT_FALSE(m.cheatMenuUI->activeSelf());
    EXPECT_FALSE(m.cheatInputUI->activeSelf());
}

TEST_F(CheatMenuContentTest, TheLevelSceneCarriesTheMenuOverItsStartMenuAndUnderItsEvents) {
    CheatMenu* menu = Menu();
    ASSERT_NE(menu, nullptr);
    ExpectWired(*menu);
    ASSERT_TRUE(menu->faceCam);
    EXPECT_EQ(menu->faceCam->name, "faceCam");
    ASSERT_TRUE(menu->dragMeter);
    EXPECT_EQ(menu->dragMeter->name, "dragMeter");
    LevelManager* level = engine.FindObjectOfType<LevelManager>();
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->faceCamView->transform().IsChildOf(&menu->faceCam->transform()));
    // The start menu covers the whole screen, yet the corner is the menu's.
    UIManager* ui = UIManager::Instance.get();
    ASSERT_TRUE(ui && ui->menuMain);
    ui->menuMain->SetActive(true);
    EXPECT_EQ(TopAt(menu->cheatButton), menu->cheatButton.get());
    // Among the main canvas's screens it comes after the start menu and the result screens
    // (over them) and before the events' panels (under their whole-screen touch surfaces).
    const auto& screens = ui->transform().children();
    auto at = [&](const Ref<SceneObject>& o) {
        for (size_t i = 0; i < screens.size(); ++i)
            if (&screens[i]->gameObject() == o.get()) return static_cast<int>(i);
        return -1;
    };
    const int button = at(menu->cheatButton);
    ASSERT_GE(button, 0);
    for (const Ref<SceneObject>& below :
         {ui->menuMain, Ref<SceneObject>(&ui->winMenu->gameObject()),
          Ref<SceneObject>(&ui->loseMenu->gameObject())})
        EXPECT_LT(at(below), button) << below->name;
    for (const Ref<SceneObject>& above :
         {level->eventDance, level->eventSing, level->eventPose, level->eventTwerk})
        EXPECT_GT(at(above), button) << above->name;
}

TEST_F(CheatMenuContentTest, ItsSwitchesReachTheThumbEffectsTheGemSparkleAndBothMeters) {
    Frames(2);  // LateStart, 0.01 s after the first frame
    CheatMenu* menu = Menu();
    ASSERT_NE(menu, nullptr);
    LevelManager* level = engine.FindObjectOfType<LevelManager>();
    ASSERT_NE(level, nullptr);
    // The thumb effects: a holder round each event's pointing hand, found though the events'
    // panels are closed.
    const SceneObject* hands[] = {
        level->eventSing->GetComponent<EventSing>()->tutorialFinger.get(),
        &level->eventPose->GetComponent<EventPoser>()->tutorialHand->gameObject(),
        &level->eventTwerk->GetComponent<EventTwerk>()->tutorialHand->gameObject()};
    ASSERT_EQ(menu->thumbFX.size(), std::size(hands));
    for (const SceneObject* hand : hands) {
        SCOPED_TRACE(hand->transform().parent()->parent()->gameObject().name);
        const SceneObject& holder = hand->transform().parent()->gameObject();
        EXPECT_EQ(holder.name, "thumbFX");
        EXPECT_EQ(holder.tag, "ThumbFX");
        EXPECT_TRUE(std::any_of(menu->thumbFX.begin(), menu->thumbFX.end(),
                                [&](const Ref<SceneObject>& o) { return o.get() == &holder; }));
    }
    // The gem particles: the player's sparkle when he picks a gem up.
    PlayerController* player = GameManager::Instance()->player.get();
    ASSERT_TRUE(player && player->pickUpGemParticles);
    EXPECT_EQ(menu->gemParticleTemplate.get(), &player->pickUpGemParticles->gameObject());
    // The meters: the holders round the HUD's pieces, which the run never touches.
    IngameController* hud = UIManager::Instance->ingameMenu.get();
    for (const SceneObject* piece : {&hud->dragMeter->gameObject(), hud->dragMeterBackground.get()})
        EXPECT_EQ(&piece->transform().parent()->gameObject(), menu->dragMeter.get()) << piece->name;
    EXPECT_EQ(&hud->gemCounter->transform().parent()->gameObject(), menu->gemCounter.get());
}

TEST_F(CheatMenuContentTest, SwitchedOffTheyStayHiddenForTheWholeRun) {
    for (const char* key : {"ThumbFX", "DragMeter", "GemCounter"}) Settings::SetInt(key, 0);
    engine.LoadSceneImmediately(2);
    Frames(2);
    LevelManager* level = engine.FindObjectOfType<LevelManager>();
    IngameController* hud = UIManager::Instance->ingameMenu.get();
    PlayerController* player = GameManager::Instance()->player.get();
    // The run as it goes: it starts and shows the drag meter, an event opens with its hand, it
    // ends and shows the meter and the gem counter again, a gem is picked up.
    GameManager::Instance()->StartGame();
    Frames(120);
    EXPECT_TRUE(hud->dragMeter->gameObject().activeSelf()) << "the run showed it";
    auto* song = level->eventSing->GetComponent<EventSing>();
    level->eventSing->SetActive(true);
    song->tutorialFinger->SetActive(true);
    player->EndSpecialEvent();
    player->CollectGem();
    Frames(1);
    for (const SceneObject* hidden :
         {&hud->dragMeter->gameObject(), hud->dragMeterBackground.get(), hud->gemCounter.get(),
          song->tutorialFinger.get(), &player->pickUpGemParticles->gameObject()}) {
        EXPECT_FALSE(hidden->activeInHierarchy()) << hidden->name;
    }
}

TEST_F(CheatMenuContentTest, TheHomeSceneCarriesTheMenuWithoutARunsPieces) {
    engine.LoadSceneImmediately(1);
    engine.Step(1.f / 60);
    CheatMenu* menu = Menu();
    ASSERT_NE(menu, nullptr);
    ExpectWired(*menu);
    EXPECT_FALSE(menu->dragMeter) << "home has no run, so no drag meter to switch";
    EXPECT_FALSE(menu->faceCam);
    EXPECT_FALSE(menu->gemParticleTemplate);
    IngameController* hud = UIManager::Instance->ingameMenu.get();
    EXPECT_EQ(&hud->gemCounter->transform().parent()->gameObject(), menu->gemCounter.get());
    EXPECT_EQ(TopAt(menu->cheatButton), menu->cheatButton.get());
}

}  // namespace
