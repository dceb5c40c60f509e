// The developer menu as both playable scenes carry it: every field wired to an object named
// after it, and its button over the start menu but under the events' touch surfaces.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "game/cheats/CheatMenu.h"
#include "game/flow/UIManager.h"
#include "game/results/LoseController.h"
#include "game/results/WinBonusController.h"
#include "game/runway/LevelManager.h"
#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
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

TEST_F(CheatMenuContentTest, TheHomeSceneCarriesTheMenuWithoutARunsPieces) {
    engine.LoadSceneImmediately(1);
    engine.Step(1.f / 60);
    CheatMenu* menu = Menu();
    ASSERT_NE(menu, nullptr);
    ExpectWired(*menu);
    EXPECT_FALSE(menu->dragMeter) << "home has no run, so no drag meter to switch";
    EXPECT_FALSE(menu->faceCam);
    EXPECT_EQ(TopAt(menu->cheatButton), menu->cheatButton.get());
}

}  // namespace
