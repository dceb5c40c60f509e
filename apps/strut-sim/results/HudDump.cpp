/*
 * Reads the in-run HUD, the level-progress bars and the captions on the screen. The HUD is reached
 * through the UIManager singleton, while bars and captions are found by walking the engine's
 * objects, so those two still give an array when there is no HUD. Fills go through one rounding
 * helper to keep their printed form short and steady.
 */
#include "apps/strut-sim/results/HudDump.h"

#include <cmath>

#include "apps/strut-sim/StateDump.h"
#include "game/events/PopUpText.h"
#include "game/flow/UIManager.h"
#include "game/results/IngameController.h"
#include "game/results/LevelProgress.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
// A fill to the millionth: a float32's 0.135 prints as 0.135, not as its double's digits.
double Fraction(float v) {
    // The float 0.135 widens to about 0.135000005; times a million and rounded that is 135000,
    // which divides back to 0.135.
    const double f = std::round(static_cast<double>(v) * 1e6) / 1e6;
    // A tiny negative such as -0.0000002 rounds to -0, which compares equal to 0 and so leaves as
    // plain 0.
    return f == 0 ? 0.0 : f;  // never -0
}

Json Fill(const Ref<Image>& image) {
    return image ? Json(Fraction(image->fillAmount())) : Json(nullptr);
}

IngameController* Hud() {
    UIManager* ui = UIManager::Instance.get();
    return ui ? ui->ingameMenu.get() : nullptr;
}

Json Caption(const SceneObject& o, const std::string& text) {
    Json c = Json::MakeObject();
    c.Set("path", StateDump::PathOf(o));
    c.Set("text", text);
    return c;
}
}  // namespace

Json HudDump::DragMeter() {
    IngameController* hud = Hud();
    if (!hud) return nullptr;
    Json d = Json::MakeObject();
    d.Set("shown", hud->dragMeter && hud->dragMeter->gameObject().activeInHierarchy());
    d.Set("fill", Fill(hud->dragMeter));
    d.Set("desired", Fraction(hud->desiredFillAmount));
    return d;
}

Json HudDump::LevelDots(Engine& engine) {
    Json out = Json::MakeArray();
    for (SceneObject* root : engine.RootObjects()) {
        // A root waiting to be destroyed is still listed by the engine, so its bars are left out
        // here.
        if (root->isDestroyPending()) continue;
        // The true asks for inactive children as well, which is why each bar carries its own
        // "shown" flag.
        for (LevelProgress* bar : root->GetComponentsInChildren<LevelProgress>(true)) {
            Json b = Json::MakeObject();
            b.Set("path", StateDump::PathOf(bar->gameObject()));
            b.Set("shown", bar->gameObject().activeInHierarchy());
            b.Set("fill", Fill(bar->progressDots));
            b.Set("level", bar->level);
            out.Push(std::move(b));
        }
    }
    return out;
}

Json HudDump::Captions(Engine& engine) {
    IngameController* hud = Hud();
    // Without a HUD this is false for every label, and the null test on the label keeps a missing
    // one from matching an unset HUD text.
    const auto isHudCaption = [hud](const Text* label) {
        return hud && label &&
               (label == hud->eventText.get() || label == hud->eventButtonText.get());
    };
    Json out = Json::MakeArray();
    for (SceneObject* o : StateDump::ShownObjects(engine)) {
        // The pop-up test comes first, so an object with both components yields one caption. A
        // disabled pop-up falls through to the HUD test.
        if (auto* pop = o->GetComponent<PopUpText>(); pop && pop->isActiveAndEnabled()) {
            // The pop-up's own text reference wins over a Text on the same object. The path is
            // still the pop-up's, and a pop-up without either label is listed with empty text.
            const Text* label = pop->popUpText ? pop->popUpText.get() : o->GetComponent<Text>();
            out.Push(Caption(*o, label ? label->text : std::string()));
        } else if (auto* label = o->GetComponent<Text>();
                   isHudCaption(label) && !label->text.empty()) {
            // The button's caption stays empty for the events that name no button.
            out.Push(Caption(*o, label->text));
        }
    }
    return out;
}
