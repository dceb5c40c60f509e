/*
 * Runs the developer menu, which seven taps open, by way of a code prompt until a right code has
 * been entered once. Opening either panel sets cheatsOpened and stops play. Toggles and dropdowns
 * change the live scene or the menu's own fields, and SaveThemeSettings later stores those fields
 * and reloads the level; sound and the player's level and gems are stored on their own at once.
 * LateStart has to run first, since it gathers the effect objects and hooks the dropdowns before
 * LoadSettings applies the stored values. The two full-screen ad buttons stay busy until AdManager
 * calls back.
 */
#include "game/cheats/CheatMenu.h"

#include <charconv>

#include "game/ads/AdManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/SoundSwitch.h"
#include "game/flow/UIManager.h"
#include "game/results/IngameController.h"
#include "game/runway/LevelManager.h"
#include "game/state/GameData.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/Outline.h"
#include "platform/graphics/RenderSettings.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace {
// The toggles' keys read as on only when they hold exactly 1.
bool ReadToggle(const char* key) {
    // An absent key counts as on, since the fallback is 1.
    return Settings::GetInt(key, 1) == 1;
}

void SetStatus(const Ref<Text>& text, const char* status) {
    if (Text* t = text.get()) t->text = status;
}

// What the log may quote of a typed number: enough to recognise it, never a screenful.
std::string Quoted(const std::string& text) {
    constexpr size_t kMax = 24;
    // A 30-character text comes out as 29: its first 24, three dots and the two quotation marks.
    return "\"" + (text.size() > kMax ? text.substr(0, kMax) + "..." : text) + "\"";
}
}  // namespace

// Both values belong to the process rather than to one menu, so they outlive a scene change and
// need this reset.
void CheatMenu::ResetProcessState() {
    overwriteTheme = false;
    codeMissingLogged_ = false;
}

void CheatMenu::Start() {
    // A moment after the scene's first frame, once every other piece has set itself up.
    Invoke("LateStart", 0.01f, [this] { LateStart(); });
}

void CheatMenu::LateStart() {
    outlineFX.clear();
    for (Outline* o : engine().FindObjectsOfType<Outline>()) outlineFX.emplace_back(o);
    thumbFX.clear();
    // Hidden ones too: the thumb effects sit in the event panels, which open later in the run.
    for (SceneObject* o : engine().FindGameObjectsWithTag("ThumbFX", true)) thumbFX.emplace_back(o);
    if (Dropdown* d = levelInput.get())
        d->onValueChanged.AddListener([this, d](int) { DropdownLevelValueChanged(*d); });
    if (Dropdown* d = themeInput.get())
        d->onValueChanged.AddListener([this, d](int) { DropdownThemeValueChanged(*d); });
    if (Dropdown* d = outfitUAInput.get())
        d->onValueChanged.AddListener([this, d](int) { DropdownOutfitUAValueChanged(*d); });
    // Comes last because it switches the effects gathered above; with empty lists the stored glow
    // and thumb choices would reach no object.
    LoadSettings();
}

void CheatMenu::LoadSettings() {
    // The dropdowns' hooks copy the values into the settings; without a dropdown the stored
    // value is kept as it is, so a save does not overwrite it with 0.
    const int storedLevel = Settings::GetInt("LevelUA", 0);
    const int storedOutfit = Settings::GetInt("OutfitUA", 0);
    if (Dropdown* d = levelInput.get()) {
        d->SetValue(storedLevel);
        // Called directly so that levelSetting is filled whether or not SetValue notifies its
        // listeners, for instance when the stored value is the one already selected.
        DropdownLevelValueChanged(*d);
    } else {
        levelSetting = storedLevel;
    }
    if (Dropdown* d = outfitUAInput.get()) {
        d->SetValue(storedOutfit);
        DropdownOutfitUAValueChanged(*d);
    } else {
        outfitUASetting = storedOutfit;
    }

    glowFXSetting = ReadToggle("GlowFX");
    thumbFXSetting = ReadToggle("ThumbFX");
    faceCamSetting = ReadToggle("FaceCam");
    dragMeterSetting = ReadToggle("DragMeter");
    gemCounterSetting = ReadToggle("GemCounter");
    // Off unless 1 is stored, unlike the toggles above, which are on when they were never saved.
    overwriteOutfitSetting = Settings::GetInt("OverwriteOutfit", 0) == 1;

    for (const Ref<Outline>& o : outlineFX)
        if (Outline* outline = o.get()) outline->SetEnabled(glowFXSetting);
    for (const Ref<SceneObject>& o : thumbFX) SetShown(o, thumbFXSetting);
    SetShown(faceCam, faceCamSetting);
    SetShown(dragMeter, dragMeterSetting);
    SetShown(gemCounter, gemCounterSetting);
    SetShown(gemParticleTemplate, gemCounterSetting);

    SetButtonColor(glowFXButtonImage.get(), glowFXSetting);
    SetButtonColor(thumbFXButtonImage.get(), thumbFXSetting);
    SetButtonColor(faceCamButtonImage.get(), faceCamSetting);
    SetButtonColor(dragMeterButtonImage.get(), dragMeterSetting);
    SetButtonColor(gemCounterButtonImage.get(), gemCounterSetting);
    SetButtonColor(overwriteOutfitButtonImage.get(), overwriteOutfitSetting);
    SetButtonColor(soundButtonImage.get(), SoundSwitch::IsOn());
}

// With three skies, index 0 shows the first and leaves overwriteTheme false, while index 2 shows
// the third and sets it. So choosing the first entry again is the way to end the overwrite.
void CheatMenu::DropdownThemeValueChanged(Dropdown& dropdown) {
    themeSetting = dropdown.value();
    if (themeSetting >= 0 && static_cast<size_t>(themeSetting) < skyBoxes.size()) {
        RenderSettings::SetSkybox(skyBoxes[static_cast<size_t>(themeSetting)]);
    } else {
        Log::Warning("CheatMenu: no sky for theme " + std::to_string(themeSetting) + " (" +
                     std::to_string(skyBoxes.size()) + " skies); the sky stays");
    }
    overwriteTheme = themeSetting > 0;
}

void CheatMenu::DropdownLevelValueChanged(Dropdown& dropdown) {
    levelSetting = dropdown.value();
}

void CheatMenu::DropdownOutfitUAValueChanged(Dropdown& dropdown) {
    outfitUASetting = dropdown.value();
}

void CheatMenu::SetButtonColor(Image* image, bool setting) {
    if (image) image->color = setting ? kOnColor : kOffColor;
}

// Counts 1 to 6 return early and the seventh tap gets through, after which counting starts again
// from 0. The taps are not timed, so slow ones add up as well.
void CheatMenu::OpenCheatMenu() {
    ++timesTapped;
    if (timesTapped <= 6) return;
    timesTapped = 0;
    // The key's presence is what counts, not its value; AcceptInput writes it after a right code.
    if (Settings::HasKey("cheatsObtained"))
        ShowCheatMenu(true);
    else
        ShowPasswordInput(true);
}

// Opening sets playing to false and closing leaves it so, unlike the code panel, which restores
// what it found. In a scene without a GameManager the panel and the button still change.
void CheatMenu::ShowCheatMenu(bool open) {
    SetShown(cheatMenuUI, open);
    GameManager* game = GameManager::Existing();
    if (!open) {
        if (game) game->cheatsOpened = false;
        SetShown(cheatButton, true);
        return;
    }
    FillFields();
    if (game) {
        game->cheatsOpened = true;
        game->playing = false;
    }
    SetShown(cheatButton, false);
}

void CheatMenu::FillFields() {
    // Filled without notifying, so that showing the current number does not set off the field's
    // change listeners.
    if (InputField* f = levelInputfield.get())
        f->SetTextWithoutNotify(std::to_string(GameData::level));
    if (InputField* f = gemsInputfield.get())
        f->SetTextWithoutNotify(std::to_string(GameData::gems));
    AdManager* ads = AdManager::Instance();
    // Read afresh from the manager at each opening, because other code may have shown or hidden
    // the banner since doBanner last ran.
    bannerVisible = ads ? ads->bannerVisible : false;
    SetStatus(bannerStatus, bannerVisible ? "Visible" : "None");
}

// A second opening keeps the play state remembered by the first, since playing is already false by
// then. Closing does nothing when the panel is not open.
void CheatMenu::ShowPasswordInput(bool open) {
    GameManager* game = GameManager::Existing();
    if (open) {
        // Closing gives back what opening found: a cancelled code on the start menu must not
        // start the walk, nor resume a run behind the win or lose screen.
        if (!codePanelOpen_) playingBeforeCode_ = game && game->playing;
        codePanelOpen_ = true;
        SetShown(cheatInputUI, true);
        if (game) {
            game->cheatsOpened = true;
            game->playing = false;
        }
        SetShown(cheatButton, false);
        return;
    }
    if (!codePanelOpen_) return;
    codePanelOpen_ = false;
    if (game) {
        game->cheatsOpened = false;
        game->playing = playingBeforeCode_;
    }
    SetShown(cheatInputUI, false);
    SetShown(cheatButton, true);
}

// Compares character ranges directly, so the answer does not depend on the locale. Capitals,
// spaces and punctuation fail, as does any other length.
bool CheatMenu::IsWellFormedCode(const std::string& code) {
    if (code.size() != kAccessCodeLength) return false;
    for (char c : code)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

bool CheatMenu::SameCode(const std::string& typed, const std::string& code) {
    // Every position of the longer text is visited whatever differs, so the time taken tells
    // nothing of how much of a guess was right.
    const size_t n = typed.size() > code.size() ? typed.size() : code.size();
    // Positions past the end of the shorter text read as 0, so a text with trailing zero bytes
    // would match without this starting 1. The volatile keeps the compiler from ending the loop
    // once the answer is settled.
    volatile unsigned char diff = typed.size() == code.size() ? 0 : 1;
    for (size_t i = 0; i < n; ++i) {
        const auto a = static_cast<unsigned char>(i < typed.size() ? typed[i] : 0);
        const auto b = static_cast<unsigned char>(i < code.size() ? code[i] : 0);
        // XOR gives 0 for equal bytes and OR keeps any difference: 'a' against 'c' leaves 2, and
        // later matches cannot bring that back to 0.
        diff = static_cast<unsigned char>(diff | (a ^ b));
    }
    return diff == 0;
}

void CheatMenu::AcceptInput() {
    if (!codePanelOpen_) return;
    InputField* field = passwordInputfield.get();
    // Has to be a copy, because the field is emptied before the comparison.
    const std::string typed = field ? field->text() : std::string();
    // The typed text never stays in the field, right or wrong.
    if (field) field->SetTextWithoutNotify("");
    const std::string code = Settings::GetString(kAccessCodeKey, "");
    const bool configured = IsWellFormedCode(code);
    // The warning comes once until ResetProcessState, not at every attempt.
    if (!configured && !codeMissingLogged_) {
        codeMissingLogged_ = true;
        Log::Warning(
            std::string("CheatMenu: no well-formed developer access code in the setting \"") +
            kAccessCodeKey + "\" (12 lowercase letters or digits); every code is refused");
    }
    // The form is tested first, so a malformed setting is refused even when the typed text equals
    // it.
    if (configured && SameCode(typed, code)) {
        Settings::SetInt("cheatsObtained", 1);
        // The panel is closed by hand here: ShowPasswordInput(false) would restore playing and
        // show the cheat button again just before the menu opens.
        codePanelOpen_ = false;
        SetShown(cheatInputUI, false);
        ShowCheatMenu(true);
        return;
    }
    // A wrong code ends just as a cancel does, so another try takes seven more taps.
    ShowPasswordInput(false);
}

void CheatMenu::CancelInput() {
    ShowPasswordInput(false);
}

// Each live outline flips from its own state, and the setting takes the state of the last one.
// LoadSettings has given them one common state, so they normally flip together. With no live
// outline the setting stays as it was.
void CheatMenu::ToggleGlowFX() {
    for (const Ref<Outline>& o : outlineFX)
        if (Outline* outline = o.get()) {
            outline->SetEnabled(!outline->enabled());
            glowFXSetting = outline->enabled();
        }
    SetButtonColor(glowFXButtonImage.get(), glowFXSetting);
}

void CheatMenu::ToggleThumbFX() {
    for (const Ref<SceneObject>& o : thumbFX)
        if (SceneObject* obj = o.get()) {
            // activeSelf is the object's own flag, which can be true while a hidden parent keeps
            // the object off the screen. Thumb effects inside a closed event panel therefore flip
            // too.
            obj->SetActive(!obj->activeSelf());
            thumbFXSetting = obj->activeSelf();
        }
    SetButtonColor(thumbFXButtonImage.get(), thumbFXSetting);
}

namespace {
// Flips the object's own shown flag; without the object (a scene that has none) the setting
// flips alone, so the choice can still be saved for the scenes that have it.
bool FlipShown(const Ref<SceneObject>& obj, bool setting) {
    SceneObject* o = obj.get();
    if (!o) return !setting;
    o->SetActive(!o->activeSelf());
    return o->activeSelf();
}
}  // namespace

void CheatMenu::ToggleFaceCam() {
    faceCamSetting = FlipShown(faceCam, faceCamSetting);
    SetButtonColor(faceCamButtonImage.get(), faceCamSetting);
}

void CheatMenu::ToggleDragMeter() {
    dragMeterSetting = FlipShown(dragMeter, dragMeterSetting);
    SetButtonColor(dragMeterButtonImage.get(), dragMeterSetting);
}

void CheatMenu::ToggleGemCounter() {
    gemCounterSetting = FlipShown(gemCounter, gemCounterSetting);
    // The template has no setting of its own. It is set from the counter's new state rather than
    // flipped, so the two cannot drift apart.
    SetShown(gemParticleTemplate, gemCounterSetting);
    SetButtonColor(gemCounterButtonImage.get(), gemCounterSetting);
}

// The player's own sound switch, stored at once as the home screen's is.
void CheatMenu::ToggleSound() {
    SoundSwitch::Toggle();
    SetButtonColor(soundButtonImage.get(), SoundSwitch::IsOn());
}

void CheatMenu::ToggleOverwriteOutfit() {
    // The field changes on the next line, so the colour is chosen from the negated, coming value.
    SetButtonColor(overwriteOutfitButtonImage.get(), !overwriteOutfitSetting);
    overwriteOutfitSetting = !overwriteOutfitSetting;
}

// The first test refuses an empty text and a leading sign or space. from_chars stops at the first
// character that is not a digit, so "12a" leaves ptr short of the end, and it reports 2147483648
// as out of range. Leading zeros pass: "007" gives 7.
std::optional<int32_t> CheatMenu::ParseCount(const std::string& text) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    if (ec != std::errc() || ptr != end || value < 0) return std::nullopt;
    return value;
}

// A missing field and a bad text both give no value, so the callers leave the game data alone in
// either case. A bad text is also replaced in the field by the number still in force.
std::optional<int32_t> CheatMenu::ReadCount(InputField* field, const char* what, int32_t kept) {
    if (!field) return std::nullopt;
    std::optional<int32_t> value = ParseCount(field->text());
    if (!value) {
        Log::Warning(std::string("CheatMenu: ") + what + " " + Quoted(field->text()) +
                     " is not a whole number from 0 to 2147483647; it stays " +
                     std::to_string(kept));
        field->SetTextWithoutNotify(std::to_string(kept));
    }
    return value;
}

void CheatMenu::changeLevelInput() {
    if (std::optional<int32_t> v = ReadCount(levelInputfield.get(), "level", GameData::level)) {
        // The new level goes into memory and the save at once, but the running scene is not
        // reloaded here.
        GameData::level = *v;
        GameData::SaveGameData();
    }
}

void CheatMenu::changeGemsInput() {
    if (std::optional<int32_t> v = ReadCount(gemsInputfield.get(), "gems", GameData::gems)) {
        GameData::gems = *v;
        GameData::SaveGameData();
        // The counter is told to redraw because the number was changed behind its back; a scene
        // without this interface skips the step.
        if (UIManager* ui = UIManager::Instance.get())
            if (IngameController* hud = ui->ingameMenu.get()) hud->UpdateGemCounter();
    }
}

void CheatMenu::doInterstitial() {
    if (showInterstitial) return;
    AdManager* ads = AdManager::Instance();
    if (!ads) {
        Log::Warning("CheatMenu: no ad manager to show an interstitial with");
        SetStatus(interstitialStatus, "no ad manager");
        return;
    }
    SetStatus(interstitialStatus, "showing...");
    // Raised before the call because the manager may call close at once, inside ShowInterstitial,
    // when nothing is ready. Raised afterwards, it would never be lowered and later presses would
    // be ignored.
    showInterstitial = true;
    Ref<CheatMenu> self(this);
    ads->ShowInterstitial(
        [self] {
            if (CheatMenu* m = self.get()) {
                // Close also comes when no advertisement was ready, so this status tells that the
                // request has ended, not that something was shown.
                SetStatus(m->interstitialStatus, "success");
                m->showInterstitial = false;
            }
        },
        true);
}

void CheatMenu::doRewarded() {
    if (showRewarded) return;
    AdManager* ads = AdManager::Instance();
    if (!ads) {
        Log::Warning("CheatMenu: no ad manager to show a rewarded advertisement with");
        SetStatus(rewardedStatus, "no ad manager");
        return;
    }
    SetStatus(rewardedStatus, "showing...");
    showRewarded = true;
    Ref<CheatMenu> self(this);
    // Shared by both outcomes, so that either one frees the button. The Ref covers a menu
    // destroyed with its scene while the advertisement was still running.
    auto finish = [self](const char* status) {
        if (CheatMenu* m = self.get()) {
            SetStatus(m->rewardedStatus, status);
            m->showRewarded = false;
        }
    };
    ads->ShowRewarded(
        "Cheats", [finish] { finish("success"); }, [finish] { finish("failed"); });
}

void CheatMenu::doBanner() {
    // The old state is kept because the flag is flipped before it is used to choose between hiding
    // and showing.
    const bool wasVisible = bannerVisible;
    bannerVisible = !bannerVisible;
    if (AdManager* ads = AdManager::Instance()) {
        if (wasVisible)
            ads->hideBanner();
        else
            ads->showBanner();
    }
    SetStatus(bannerStatus, bannerVisible ? "Visible" : "None");
}

// Writes the toggles as 1 or 0, the form LoadSettings reads back.
void CheatMenu::SaveThemeSettings() {
    Settings::SetInt("GlowFX", glowFXSetting ? 1 : 0);
    Settings::SetInt("ThumbFX", thumbFXSetting ? 1 : 0);
    Settings::SetInt("FaceCam", faceCamSetting ? 1 : 0);
    Settings::SetInt("DragMeter", dragMeterSetting ? 1 : 0);
    Settings::SetInt("GemCounter", gemCounterSetting ? 1 : 0);
    Settings::SetInt("OverwriteOutfit", overwriteOutfitSetting ? 1 : 0);
    Settings::SetInt("Theme", themeSetting);
    Settings::SetInt("LevelUA", levelSetting);
    Settings::SetInt("OutfitUA", outfitUASetting);
    // Set before the reload because the value is process-wide and the reloaded scene finds it as
    // it stands here.
    GameManager::autoStartGame = false;
    if (GameManager* game = GameManager::Existing()) game->ReloadLevel();
    Settings::Save();
}

void CheatMenu::PlayTestLevel() {
    // LoadUALevel takes no argument, so the chosen level goes into the settings before the call.
    // The other choices are not stored here.
    Settings::SetInt("LevelUA", levelSetting);
    if (LevelManager* lm = LevelManager::Existing())
        lm->LoadUALevel();
    else
        Log::Warning("CheatMenu: this scene has no level manager to load a test level with");
}

// Reloads as SaveThemeSettings does but stores nothing, so choices not yet saved do not reach the
// settings.
void CheatMenu::ResetCheatButton() {
    GameManager::autoStartGame = false;
    if (GameManager* game = GameManager::Existing()) game->ReloadLevel();
}
