/*
 * Calls the cheat menu's handlers directly and checks what is shown, what reaches the settings and
 * the save, and how the game manager's flags change. The way in has stages: seven taps open the
 * code panel, the right code opens the menu and stores "cheatsObtained", and with that stored the
 * seventh tap skips the code. The scene is made by a registered builder, so a reload runs Build
 * again and points the fixture's members at new objects. Stored switches are applied in LateStart,
 * so a test that reloads has to run a few frames before it looks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cheats/CheatMenu.h"
#include "game/flow/GameManager.h"
#include "game/state/GameData.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/Outline.h"
#include "platform/graphics/RenderSettings.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tests/support/GameTest.h"

namespace {

// A test code, set by the tests; the shipped one comes from the build's settings.
constexpr const char* kCode = "t3stc0de9x7q";

// A scene with a game manager and a menu wired to plain objects: two outlines and two "ThumbFX"
// objects (one in a hidden panel) for the switches, dropdowns with a few options, the three fields
// and the six images.
class CheatMenuTest : public GameTest {
  protected:
    CheatMenuTest() : GameTest("strut-cheat") {}
    void SetUp() override {
        GameTest::SetUp();
        GameData::Initialize();
        // The builder captures the fixture and is kept by the engine, because each later load of
        // scene 2 calls it again.
        engine->RegisterScene(2, "Level", [this](Engine& e) { Build(e); });
        engine->LoadSceneImmediately(2);
        Frames(3);  // the first frame, then LateStart 0.01 s later
    }

    // Runs on every load of the scene, so anything it stores in the fixture must replace what the
    // previous load left there.
    void Build(Engine& e) {
        game = e.CreateObject("GameManager")->AddComponent<GameManager>();
        // The old entries point into the scene that was replaced; without clearing, index 0 would
        // still name one of its objects.
        outlines.clear();
        thumbs.clear();
        // The second thumb effect in a panel that is not open yet, as the events' hands are.
        SceneObject* panel = e.CreateObject("eventPanel");
        panel->SetActive(false);
        for (int i = 0; i < 2; ++i) {
            outlines.push_back(e.CreateObject("outlined")->AddComponent<Outline>());
            // Only the second thumb gets the hidden panel as its parent. Its own active flag can
            // be on while it is not visible, which is why the tests read activeSelf for thumbs and
            // not Shown.
            SceneObject* thumb = e.CreateObject("thumb", i == 1 ? &panel->transform() : nullptr);
            thumb->tag = "ThumbFX";
            thumbs.push_back(thumb);
        }
        SceneObject* root = e.CreateObject("cheatCanvas");
        menu = root->AddComponent<CheatMenu>();
        auto child = [&](const char* name) { return e.CreateObject(name, &root->transform()); };
        menu->cheatButton = child("cheatButton");
        menu->cheatMenuUI = child("cheatMenuUI");
        // Both panels start hidden, so a later check that one is shown proves that the menu opened
        // it.
        menu->cheatMenuUI->SetActive(false);
        menu->cheatInputUI = child("cheatInputUI");
        menu->cheatInputUI->SetActive(false);
        auto dropdown = [&](const char* name, int options) {
            auto* d = child(name)->AddComponent<Dropdown>();
            // Each option is labelled with its index. The counts passed below have to stay above
            // the highest value a test selects: 3 of 5 for the level, 2 of 3 for the theme and 7
            // of 12 for the outfit.
            for (int i = 0; i < options; ++i) d->options.push_back({std::to_string(i), ""});
            return d;
        };
        menu->levelInput = dropdown("levelInput", 5);
        menu->themeInput = dropdown("themeInput", 3);
        menu->outfitUAInput = dropdown("outfitUAInput", 12);
        menu->passwordInputfield = child("passwordInputfield")->AddComponent<InputField>();
        menu->levelInputfield = child("levelInputfield")->AddComponent<InputField>();
        menu->gemsInputfield = child("gemsInputfield")->AddComponent<InputField>();
        menu->faceCam = child("faceCam");
        menu->dragMeter = child("dragMeter");
        menu->gemCounter = child("gemCounter");
        menu->gemParticleTemplate = child("gemParticleTemplate");
        // One sky for each of the three theme options, in the same order, since the theme's value
        // is the index into this list.
        menu->skyBoxes = {Material("SkyZero"), Material("SkyOne"), Material("SkyTwo")};
        // Pointers to members let one loop give every button image an object. The tests read the
        // colours of several of them without a null check, so a new image field they use belongs
        // in this list.
        for (Ref<Image> CheatMenu::*image :
             {&CheatMenu::glowFXButtonImage, &CheatMenu::thumbFXButtonImage,
              &CheatMenu::faceCamButtonImage, &CheatMenu::dragMeterButtonImage,
              &CheatMenu::gemCounterButtonImage, &CheatMenu::overwriteOutfitButtonImage})
            menu->*image = child("image")->AddComponent<Image>();
        for (Ref<Text> CheatMenu::*text :
             {&CheatMenu::interstitialStatus, &CheatMenu::rewardedStatus, &CheatMenu::bannerStatus})
            menu->*text = child("status")->AddComponent<Text>();
    }

    // Takes a number of frames and not seconds: 3 frames are 0.05 s, enough to pass a delay of
    // 0.01 s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(1 / 60.f);
    }
    // Taps add up in the menu's own counter across calls, so Taps(6) followed by one more call
    // counts as seven.
    void Taps(int n) {
        for (int i = 0; i < n; ++i) menu->OpenCheatMenu();
    }
    // An empty reference counts as not shown, and so does an object that is active itself but sits
    // under an inactive parent.
    bool Shown(const Ref<SceneObject>& o) { return o && o->activeInHierarchy(); }
    // Opens the code panel and types into it.
    void EnterCode(const std::string& typed) {
        // Relies on the tap count being at zero and "cheatsObtained" not being stored; otherwise
        // the code panel is not what the seventh tap opens. A failed ASSERT here leaves only this
        // helper, and the calling test carries on.
        Taps(7);
        ASSERT_TRUE(Shown(menu->cheatInputUI));
        menu->passwordInputfield->SetText(typed);
        menu->AcceptInput();
    }

    // These pointers own nothing. Build sets them, and after a reload they refer to the new
    // scene's objects, so a copy kept from before it must not be used.
    GameManager* game = nullptr;
    CheatMenu* menu = nullptr;
    std::vector<Outline*> outlines;
    std::vector<SceneObject*> thumbs;
};

// ------------------------------------------------------------------ opening and the code

TEST_F(CheatMenuTest, SixTapsDoNothingTheSeventhOpensTheCodePanelAndTheFourteenthAgain) {
    // Playing starts as true so that the opening has something to clear.
    game->playing = true;
    // The second round passes only if the seventh tap put the count back to zero and cancelling
    // brought the button back, which makes tap 14 behave like tap 7.
    for (int round = 0; round < 2; ++round) {
        for (int tap = 1; tap <= 6; ++tap) {
            menu->OpenCheatMenu();
            EXPECT_EQ(menu->timesTapped, tap);
            EXPECT_FALSE(Shown(menu->cheatInputUI)) << "tap " << tap;
            EXPECT_FALSE(game->cheatsOpened);
        }
        menu->OpenCheatMenu();
        EXPECT_EQ(menu->timesTapped, 0);
        EXPECT_TRUE(Shown(menu->cheatInputUI));
        EXPECT_FALSE(Shown(menu->cheatMenuUI)) << "the code comes first";
        EXPECT_TRUE(game->cheatsOpened);
        EXPECT_FALSE(game->playing);
        EXPECT_FALSE(Shown(menu->cheatButton));
        menu->CancelInput();
        EXPECT_FALSE(Shown(menu->cheatInputUI));
        EXPECT_TRUE(Shown(menu->cheatButton));
        EXPECT_FALSE(game->cheatsOpened);
    }
}

TEST_F(CheatMenuTest, AWrongCodeClosesThePanelWithAnEmptyFieldAndTheCountAtZero) {
    Settings::SetString(CheatMenu::kAccessCodeKey, kCode);
    const std::string code = kCode;
    // The right code has 12 characters. The wrong ones are nothing at all, its first 11, the code
    // with one more, the code in capitals, and a blank in place of its first letter, so neither a
    // matching start nor a matching length is enough.
    const std::string wrong[] = {"", code.substr(0, 11), code + "x", "T3STC0DE9X7Q",
                                 " " + code.substr(1)};
    for (const std::string& typed : wrong) {
        EnterCode(typed);
        EXPECT_FALSE(Shown(menu->cheatInputUI)) << typed;
        EXPECT_FALSE(Shown(menu->cheatMenuUI)) << typed;
        EXPECT_EQ(menu->passwordInputfield->text(), "") << typed;
        EXPECT_EQ(menu->timesTapped, 0);
        EXPECT_TRUE(Shown(menu->cheatButton));
        EXPECT_FALSE(game->cheatsOpened);
        // A refused code must not leave the mark that lets later taps skip the panel.
        EXPECT_FALSE(Settings::HasKey("cheatsObtained")) << typed;
    }
    // The right code still works after five refusals, so wrong attempts do not lock the panel.
    EnterCode(code);
    EXPECT_TRUE(Shown(menu->cheatMenuUI));
    EXPECT_FALSE(Shown(menu->cheatInputUI));
    EXPECT_EQ(menu->passwordInputfield->text(), "") << "the code does not stay in the field";
    EXPECT_EQ(Settings::GetInt("cheatsObtained", 0), 1);
    EXPECT_TRUE(game->cheatsOpened);
    EXPECT_FALSE(Log::Contains(LogLevel::Info, kCode));
    EXPECT_FALSE(Log::Contains(LogLevel::Warning, kCode));
}

// Closing the code panel gives back what opening found, rather than always setting playing:
// a cancelled code on the start menu does not start the walk, and a finished run stays finished.
TEST_F(CheatMenuTest, ClosingTheCodePanelGivesBackThePlayingFlagItFound) {
    Settings::SetString(CheatMenu::kAccessCodeKey, kCode);
    // Covers four combinations: either starting value of the flag, closed either by cancelling or
    // by a wrong code.
    for (bool playing : {false, true})
        for (bool cancel : {true, false}) {
            game->playing = playing;
            Taps(7);
            EXPECT_FALSE(game->playing);
            if (cancel) {
                menu->CancelInput();
            } else {
                // This text has 12 lower-case letters and digits, so it has the shape of a code
                // and is refused only because it differs from the configured one.
                menu->passwordInputfield->SetText("wrongwrong12");
                menu->AcceptInput();
            }
            EXPECT_EQ(game->playing, playing) << (cancel ? "cancel" : "wrong code");
            EXPECT_FALSE(game->cheatsOpened);
        }
}

TEST_F(CheatMenuTest, WithCheatsObtainedTheSeventhTapOpensTheMenuWithoutTheCode) {
    Settings::SetInt("cheatsObtained", 1);
    // Distinct values, so the fields checked below can only have been filled from the game data
    // when the menu opened.
    GameData::level = 41;
    GameData::gems = 1234;
    // A stored "cheatsObtained" removes the code but not the taps: six still open nothing.
    Taps(6);
    EXPECT_FALSE(Shown(menu->cheatMenuUI));
    menu->OpenCheatMenu();
    EXPECT_TRUE(Shown(menu->cheatMenuUI));
    EXPECT_FALSE(Shown(menu->cheatInputUI));
    EXPECT_TRUE(game->cheatsOpened);
    EXPECT_FALSE(Shown(menu->cheatButton));
    EXPECT_EQ(menu->levelInputfield->text(), "41");
    EXPECT_EQ(menu->gemsInputfield->text(), "1234");
    EXPECT_EQ(menu->bannerStatus->text, "None") << "no ad manager: no banner";
}

// Without a configured code, or with one of the wrong shape, nothing opens the menu; the log
// says so once and never quotes a code.
TEST_F(CheatMenuTest, WithoutAWellFormedCodeEveryCodeIsRefusedAndLoggedOnce) {
    // The configured text is typed back unchanged each time, so even an exact match is refused
    // when the shape is wrong. The rows are no code, too few characters, capitals, and a character
    // that is neither a letter nor a digit.
    for (const char* configured : {"", "short", "T3STC0DE9X7Q", "t3stc0de9x7q!"}) {
        if (*configured)
            Settings::SetString(CheatMenu::kAccessCodeKey, configured);
        else
            Settings::DeleteKey(CheatMenu::kAccessCodeKey);
        EnterCode(configured);
        EXPECT_FALSE(Shown(menu->cheatMenuUI)) << configured;
        EXPECT_FALSE(Settings::HasKey("cheatsObtained"));
    }
    // Four refusals have happened by now, yet just one log line may name the settings key.
    int lines = 0;
    for (const auto& line : Log::Lines())
        if (line.text.find(CheatMenu::kAccessCodeKey) != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    EXPECT_FALSE(Log::Contains(LogLevel::Warning, "short"));
}

// Both functions are static, so no scene is needed. The near misses differ in length, in case, or
// in only the last or first character. A well-formed code has exactly 12 characters, lower-case
// letters or digits: 11, 13, a capital and a hyphen all fail.
TEST(CheatCodeCompare, MatchesTheWholeTextExactly) {
    EXPECT_TRUE(CheatMenu::SameCode("abc123", "abc123"));
    for (const char* other : {"", "abc12", "abc1234", "ABC123", "abc124", "xbc123"})
        EXPECT_FALSE(CheatMenu::SameCode(other, "abc123")) << other;
    EXPECT_TRUE(CheatMenu::IsWellFormedCode("abcdefgh1234"));
    for (const char* bad : {"", "abcdefgh123", "abcdefgh12345", "abcdefgH1234", "abcdefgh-234"})
        EXPECT_FALSE(CheatMenu::IsWellFormedCode(bad)) << bad;
}

// ------------------------------------------------------------------ settings and switches

TEST_F(CheatMenuTest, StoredSwitchesReadAsOnOnlyWhenExactlyOneAndApplyAtStart) {
    struct Case {
        const char* name;
        int stored;  // -1: absent
        bool on;
    };
    // Absent and 1 both mean on, while 2 means off, so the stored number is compared with 1 and
    // not merely tested for being non-zero.
    const Case cases[] = {
        {"absent", -1, true}, {"one", 1, true}, {"zero", 0, false}, {"two", 2, false}};
    for (const Case& c : cases) {
        for (const char* key : {"GlowFX", "ThumbFX", "FaceCam", "DragMeter", "GemCounter"})
            if (c.stored < 0)
                Settings::DeleteKey(key);
            else
                Settings::SetInt(key, c.stored);
        // The settings have to be written before this call, because the menu of the reloaded scene
        // reads them when it starts. After the frames below, menu, outlines and thumbs are the new
        // scene's.
        menu->ResetCheatButton();
        Frames(4);  // the reload, then LateStart in the new scene
        EXPECT_EQ(menu->glowFXSetting, c.on) << c.name;
        EXPECT_EQ(outlines[0]->enabled(), c.on) << c.name;
        // This is the thumb under the closed panel, so its own flag is read; Shown would be false
        // in every case.
        EXPECT_EQ(thumbs[1]->activeSelf(), c.on) << c.name;
        EXPECT_EQ(Shown(menu->faceCam), c.on) << c.name;
        EXPECT_EQ(Shown(menu->dragMeter), c.on) << c.name;
        // The particle template has no setting of its own and follows "GemCounter".
        EXPECT_EQ(Shown(menu->gemParticleTemplate), c.on) << c.name;
        const Color want = c.on ? CheatMenu::kOnColor : CheatMenu::kOffColor;
        EXPECT_EQ(menu->gemCounterButtonImage->color.g, want.g) << c.name;
        EXPECT_FALSE(menu->overwriteOutfitSetting) << "its default is off";
    }
}

TEST_F(CheatMenuTest, SwitchesFlipWhatIsLeftAndRecolourTheirButtons) {
    // One of the two outlines is removed first, so the switch has to cope with an object that has
    // gone since the scene started. From here on outlines[1] must not be used.
    engine->Destroy(&outlines[1]->gameObject());
    Frames(1);
    menu->ToggleGlowFX();
    EXPECT_FALSE(outlines[0]->enabled());
    EXPECT_FALSE(menu->glowFXSetting);
    EXPECT_EQ(menu->glowFXButtonImage->color.r, CheatMenu::kOffColor.r);
    // Both thumbs change, including the one in the closed panel, so it will have the right state
    // once that panel opens.
    menu->ToggleThumbFX();
    EXPECT_FALSE(thumbs[0]->activeSelf());
    EXPECT_FALSE(thumbs[1]->activeSelf());
    menu->ToggleThumbFX();
    EXPECT_TRUE(menu->thumbFXSetting);
    // One switch controls two objects here, the counter and the particle template.
    menu->ToggleGemCounter();
    EXPECT_FALSE(Shown(menu->gemCounter));
    EXPECT_FALSE(Shown(menu->gemParticleTemplate));
    EXPECT_FALSE(menu->gemCounterSetting);
    // Without its object a switch still flips its setting, for the scenes that have one.
    engine->Destroy(menu->faceCam.get());
    Frames(1);
    menu->ToggleFaceCam();
    EXPECT_FALSE(menu->faceCamSetting);
    // This switch is off by default, so the first toggle turns it on, the opposite of the others.
    menu->ToggleOverwriteOutfit();
    EXPECT_TRUE(menu->overwriteOutfitSetting);
    EXPECT_EQ(menu->overwriteOutfitButtonImage->color.g, CheatMenu::kOnColor.g);
}

TEST_F(CheatMenuTest, ThemeZeroLeavesTheSkyToTheLevelAnyOtherForcesIt) {
    // Theme 0 comes between two forced themes, so the flag has to be cleared after being set and
    // then set again. SetValue alone triggers the change; no handler is called here.
    for (int theme : {2, 0, 1}) {
        menu->themeInput->SetValue(theme);
        EXPECT_EQ(menu->themeSetting, theme);
        EXPECT_EQ(RenderSettings::skybox().name, menu->skyBoxes[static_cast<size_t>(theme)].name);
        EXPECT_EQ(CheatMenu::overwriteTheme, theme > 0);
    }
    // A list with fewer skies than themes keeps the sky and says why.
    menu->skyBoxes.resize(1);
    menu->themeInput->SetValue(2);
    // The loop ended on theme 1, so its sky is the one that stays. Index 2 lies past a list cut to
    // one entry, but the flag is still set because the theme is above 0.
    EXPECT_EQ(RenderSettings::skybox().name, "SkyOne");
    EXPECT_TRUE(CheatMenu::overwriteTheme);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no sky for theme 2"));
}

TEST_F(CheatMenuTest, SavingWritesEveryChoiceAndReloadsWaitingOnTheStartMenu) {
    // The chosen values are not zero and differ from each other, so a missing or swapped setting
    // shows up below.
    menu->levelInput->SetValue(3);
    menu->outfitUAInput->SetValue(7);
    menu->themeInput->SetValue(2);
    menu->ToggleDragMeter();
    menu->ToggleOverwriteOutfit();
    // Set to true so that the check after saving proves that the save clears it.
    GameManager::autoStartGame = true;
    menu->SaveThemeSettings();
    EXPECT_FALSE(GameManager::autoStartGame);
    Settings::Reload();  // what reached the file
    EXPECT_EQ(Settings::GetInt("LevelUA"), 3);
    EXPECT_EQ(Settings::GetInt("OutfitUA"), 7);
    EXPECT_EQ(Settings::GetInt("Theme"), 2);
    // The fallback of 1 makes a missing key fail, so the 0 must really have been written.
    EXPECT_EQ(Settings::GetInt("DragMeter", 1), 0);
    // This switch was not touched, yet it is stored as well: saving writes the current state and
    // not only the changes.
    EXPECT_EQ(Settings::GetInt("GlowFX"), 1);
    EXPECT_EQ(Settings::GetInt("OverwriteOutfit"), 1);
    // The reload takes effect during these frames, so the checks that follow look at the new menu.
    Frames(4);
    // The new scene's menu reads the level and outfit back, but not the theme.
    EXPECT_EQ(menu->levelInput->value(), 3);
    EXPECT_EQ(menu->outfitUAInput->value(), 7);
    EXPECT_EQ(menu->themeInput->value(), 0);
    EXPECT_TRUE(CheatMenu::overwriteTheme) << "the forced sky outlives the scene";
    EXPECT_FALSE(Shown(menu->dragMeter));
}

// ------------------------------------------------------------------ the number fields

TEST_F(CheatMenuTest, LevelAndGemFieldsTakeOnlyWholeNumbersInRange) {
    GameData::level = 5;
    GameData::gems = 70;
    GameData::SaveGameData();
    // The rows cover an empty field, signs, letters, trailing text and a leading blank. 2147483648
    // is one more than the largest 32-bit int, and the last is larger still.
    const char* bad[] = {"", "-1", "abc", "12a", "+4", " 7", "2147483648", "99999999999"};
    for (const char* text : bad) {
        menu->levelInputfield->SetText(text);
        menu->changeLevelInput();
        menu->gemsInputfield->SetText(text);
        menu->changeGemsInput();
        // A refused text changes neither number, and the level field goes back to showing the 5
        // that was kept.
        EXPECT_EQ(GameData::level, 5) << text;
        EXPECT_EQ(GameData::gems, 70) << text;
        EXPECT_EQ(menu->levelInputfield->text(), "5") << "the field shows the kept value";
    }
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "not a whole number"));
    // The largest 32-bit int is still accepted for the level, and 0 is accepted for the gems, so
    // both ends of the range belong to it.
    menu->levelInputfield->SetText("2147483647");
    menu->changeLevelInput();
    menu->gemsInputfield->SetText("0");
    menu->changeGemsInput();
    EXPECT_EQ(GameData::level, 2147483647);
    EXPECT_EQ(GameData::gems, 0);
    // Overwriting both numbers in memory first means the values checked after loading can only
    // come from the save, so each field handler must have saved as well.
    GameData::level = 1;
    GameData::gems = 1;
    GameData::LoadGameData();  // what the save holds
    EXPECT_EQ(GameData::level, 2147483647);
    EXPECT_EQ(GameData::gems, 0);
}

// ------------------------------------------------------------------ advertisement tests

TEST_F(CheatMenuTest, WithoutAnAdManagerTheTestsSaySoAndTheBannerOnlyFlipsItsView) {
    menu->doInterstitial();
    menu->doRewarded();
    EXPECT_EQ(menu->interstitialStatus->text, "no ad manager");
    EXPECT_EQ(menu->rewardedStatus->text, "no ad manager");
    EXPECT_FALSE(menu->showInterstitial);
    EXPECT_FALSE(menu->showRewarded);
    // The banner's view is a plain flip that needs no ad manager: the first call turns "None" into
    // "Visible" and the second turns it back.
    menu->doBanner();
    EXPECT_EQ(menu->bannerStatus->text, "Visible");
    menu->doBanner();
    EXPECT_EQ(menu->bannerStatus->text, "None");
}

}  // namespace
