/*
 * Takes a snapshot of the cheat menu for the dump. Build looks the menu up in the scene, copies
 * its settings and counters straight from its fields, and passes the objects and text widgets
 * through small helpers that tolerate a missing reference. It only reads, so a dump leaves the
 * menu as it was.
 */
#include "apps/strut-sim/results/CheatDump.h"

#include "game/cheats/CheatMenu.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace {
// A missing reference counts as hidden, so the dump has false here for both an absent object and
// an inactive one.
bool Shown(const Ref<SceneObject>& obj) {
    return obj && obj->activeInHierarchy();
}

// Null means the label is missing, while an empty string means it is there with no text; a reader
// of the dump can tell the two apart.
Json TextOf(const Ref<Text>& t) {
    return t ? Json(t->text) : Json(nullptr);
}

Json FieldText(const Ref<InputField>& f) {
    return f ? Json(f->text()) : Json(nullptr);
}
}  // namespace

Json CheatDump::Build(Engine& engine) {
    CheatMenu* menu = engine.FindObjectOfType<CheatMenu>();
    if (!menu) return nullptr;
    Json d = Json::MakeObject();
    d.Set("timesTapped", menu->timesTapped);
    d.Set("buttonShown", Shown(menu->cheatButton));
    d.Set("codePanelShown", Shown(menu->cheatInputUI));
    d.Set("menuShown", Shown(menu->cheatMenuUI));
    // How much was typed into the code field, never what.
    d.Set("codeTyped", menu->passwordInputfield
                           ? Json(static_cast<double>(menu->passwordInputfield->text().size()))
                           : Json(nullptr));
    d.Set("levelField", FieldText(menu->levelInputfield));
    d.Set("gemsField", FieldText(menu->gemsInputfield));
    d.Set("levelSetting", menu->levelSetting);
    d.Set("themeSetting", menu->themeSetting);
    d.Set("outfitUASetting", menu->outfitUASetting);
    Json toggles = Json::MakeObject();
    // These are the menu's stored settings, not a look at whether each effect is on the screen.
    toggles.Set("glowFX", menu->glowFXSetting);
    toggles.Set("thumbFX", menu->thumbFXSetting);
    toggles.Set("faceCam", menu->faceCamSetting);
    toggles.Set("dragMeter", menu->dragMeterSetting);
    toggles.Set("gemCounter", menu->gemCounterSetting);
    toggles.Set("overwriteOutfit", menu->overwriteOutfitSetting);
    d.Set("toggles", std::move(toggles));
    // Only the number of outline entries goes out; null entries, if there are some, count too.
    d.Set("outlines", static_cast<double>(menu->outlineFX.size()));
    d.Set("overwriteTheme", CheatMenu::overwriteTheme);
    d.Set("interstitialStatus", TextOf(menu->interstitialStatus));
    d.Set("rewardedStatus", TextOf(menu->rewardedStatus));
    d.Set("bannerStatus", TextOf(menu->bannerStatus));
    return d;
}
