/*
 * Describes the lose screen from the live LoseController held by the UIManager singleton: its
 * countdown, the offer it makes and which buttons would take a press. The values are read at the
 * moment of the call and nothing is changed.
 */
#include "apps/strut-sim/results/LoseDump.h"

#include "game/flow/UIManager.h"
#include "game/results/LoseController.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
bool Shown(const Ref<SceneObject>& obj) {
    return obj && obj->activeInHierarchy();
}

// Shown and taking taps: what a player could press right now.
bool Pressable(const Ref<Button>& button) {
    return button && button->gameObject().activeInHierarchy() && button->IsInteractable();
}
}  // namespace

Json LoseDump::Build(Engine&) {
    UIManager* ui = UIManager::Instance.get();
    LoseController* lose = ui ? ui->loseMenu.get() : nullptr;
    if (!lose) return nullptr;
    Json d = Json::MakeObject();
    d.Set("shown", lose->gameObject().activeInHierarchy());
    // The controller's own flag, kept apart from "shown" because the two are read from different
    // places and may disagree.
    d.Set("isActive", lose->isActive);
    d.Set("timeCount", static_cast<double>(lose->timeCount));
    d.Set("countdown", lose->countdownText ? Json(lose->countdownText->text) : Json(nullptr));
    d.Set("ringFill", lose->countdownCircle
                          ? Json(static_cast<double>(lose->countdownCircle->fillAmount()))
                          : Json(nullptr));
    // The offer on the screen: "revive" after a lost event, "bribe" after a lost finish.
    d.Set("offer", Shown(lose->reviveText)  ? Json("revive")
                   : Shown(lose->bribeText) ? Json("bribe")
                                            : Json(nullptr));
    d.Set("adPending", lose->adPending());
    d.Set("rvButton", Pressable(lose->rvButton));
    d.Set("noThanksButton", Pressable(lose->noThanksButton));
    return d;
}
