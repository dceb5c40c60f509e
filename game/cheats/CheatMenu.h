#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/graphics/Material.h"

class Dropdown;
class Image;
class InputField;
class Outline;
class SceneObject;
class Text;

// The hidden developer menu. Seven taps on its button open it (after a one-time access code);
// it sets the level and the gem count, picks a test level and a fixed outfit, switches
// presentation pieces on and off, forces a sky theme and tries the three kinds of advertisement.
// Its choices live in stored settings that the level set-up reads; saving reloads the level.
//
// The access code is build configuration, read from the stored setting kAccessCodeKey when a code
// is checked: twelve lowercase letters or digits. Without a well-formed one every code is refused
// (logged once, without the value). The code is compared in constant time and never logged.
class CheatMenu : public Component {
  public:
    // Back to the start-up value, as a fresh launch would have it.
    static void ResetProcessState();
    static constexpr const char* kAccessCodeKey = "CheatAccessCode";
    static constexpr size_t kAccessCodeLength = 12;
    // A sky theme was forced (kept across scene loads, false at launch).
    static inline bool overwriteTheme = false;

    Ref<SceneObject> cheatButton;
    Ref<SceneObject> cheatMenuUI;
    Ref<SceneObject> cheatInputUI;
    int timesTapped = 0;
    Ref<Dropdown> levelInput, themeInput, outfitUAInput;
    Ref<InputField> passwordInputfield, levelInputfield, gemsInputfield;
    std::vector<Ref<Outline>> outlineFX;
    std::vector<Ref<SceneObject>> thumbFX;
    Ref<SceneObject> faceCam, dragMeter, gemCounter;
    Ref<SceneObject> gemParticleTemplate;
    int levelSetting = 0, themeSetting = 0, outfitUASetting = 0;
    bool glowFXSetting = true, thumbFXSetting = true, faceCamSetting = true,
         dragMeterSetting = true, gemCounterSetting = true, overwriteOutfitSetting = false;
    std::vector<Material> skyBoxes;
    Ref<Image> glowFXButtonImage, thumbFXButtonImage, faceCamButtonImage, dragMeterButtonImage,
        gemCounterButtonImage, overwriteOutfitButtonImage, soundButtonImage;
    Ref<Text> interstitialStatus, rewardedStatus, bannerStatus;
    bool showInterstitial = false, showRewarded = false;
    bool bannerVisible = false;

    static constexpr Color kOnColor{0.25f, 0.78f, 0.36f, 1};
    static constexpr Color kOffColor{0.9f, 0.24f, 0.24f, 1};

    void Start() override;

    void OpenCheatMenu();
    void AcceptInput();
    void CancelInput();
    void ToggleGlowFX();
    void ToggleThumbFX();
    void ToggleFaceCam();
    void ToggleDragMeter();
    void ToggleGemCounter();
    void ToggleOverwriteOutfit();
    void ToggleSound();
    void changeLevelInput();
    void changeGemsInput();
    void doInterstitial();
    void doRewarded();
    void doBanner();
    void SaveThemeSettings();
    void ResetCheatButton();
    // Plays the chosen test level now (saved first: the level reads the choice when it loads).
    void PlayTestLevel();

    // Whether the code panel is open (for tools; the menu itself is cheatMenuUI's state).
    bool codePanelOpen() const { return codePanelOpen_; }

    // A whole decimal number from 0 to 2^31 - 1 and nothing else (no sign, no spaces).
    static std::optional<int32_t> ParseCount(const std::string& text);
    // Equal texts, in a time that depends on their lengths only.
    static bool SameCode(const std::string& typed, const std::string& code);
    static bool IsWellFormedCode(const std::string& code);

  private:
    void LateStart();
    void LoadSettings();
    void DropdownThemeValueChanged(Dropdown& dropdown);
    void DropdownLevelValueChanged(Dropdown& dropdown);
    void DropdownOutfitUAValueChanged(Dropdown& dropdown);
    void SetButtonColor(Image* image, bool setting);
    void ShowCheatMenu(bool open);
    void ShowPasswordInput(bool open);
    void FillFields();
    // Reads a field as a count, or logs why not and shows the kept value again.
    std::optional<int32_t> ReadCount(InputField* field, const char* what, int32_t kept);
    // The missing code was reported (once a launch).
    static inline bool codeMissingLogged_ = false;

    bool codePanelOpen_ = false;
    // The game manager's playing flag as the code panel found it, given back when it closes.
    bool playingBeforeCode_ = false;
};
