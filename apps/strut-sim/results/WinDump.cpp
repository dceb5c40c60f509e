/*
 * Reports the win screen's reward needle, stages, buttons and apparel unlock. The
 * WinBonusController comes from the UIManager singleton; most values are its own fields, but the
 * unlock list and the "unlocked" value are static and so shared by the class. Buttons are tested
 * for taking taps, stages just for being shown.
 */
#include "apps/strut-sim/results/WinDump.h"

#include <string>

#include "game/flow/UIManager.h"
#include "game/results/WinBonusController.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
// A missing label gives null, a present but blank one gives an empty string.
Json Label(const Ref<Text>& t) {
    return t ? Json(t->text) : Json(nullptr);
}
// Tappable now: shown, its component on and nothing above it locking it.
bool Live(const Ref<Button>& b) {
    return b && b->gameObject().activeInHierarchy() && b->IsInteractable();
}
bool Shown(const Ref<SceneObject>& o) {
    return o && o->activeInHierarchy();
}
Json Piece(const WinBonusController::UnlockData& ud) {
    Json p = Json::MakeObject();
    p.Set("key", ud.key);
    p.Set("item", ud.item);
    return p;
}
}  // namespace

Json ResultDumps::Win(Engine&) {
    UIManager* ui = UIManager::Instance.get();
    WinBonusController* win = ui ? ui->winMenu.get() : nullptr;
    if (!win) return nullptr;
    Json w = Json::MakeObject();
    w.Set("shown", win->gameObject().activeInHierarchy());
    w.Set("coinReward", win->coinReward);
    w.Set("rewardCount", static_cast<double>(win->rewardCount));
    w.Set("needleMoving", win->rewardCountEnabled);
    // Worked out from the same rewardCount dumped above, so it is the multiplier for where the
    // needle stands now, moving or not.
    w.Set("multiplier", WinBonusController::GetMultiplier(win->rewardCount));
    w.Set("coinsText", Label(win->coinsText));
    w.Set("rewardCoinsText", Label(win->rewardCoinsText));
    w.Set("progressText", Label(win->progressText));
    Json stages = Json::MakeObject();
    stages.Set("progress", Shown(win->progressStage));
    stages.Set("unlock", Shown(win->unlockStage));
    stages.Set("coins", Shown(win->coinsStage));
    w.Set("stages", std::move(stages));
    Json buttons = Json::MakeObject();
    buttons.Set("rewardButton", Live(win->rewardButton));
    buttons.Set("bonusNoThanksButton", Live(win->bonusNoThanksButton));
    buttons.Set("claimWeaponButton", Live(win->claimWeaponButton));
    buttons.Set("claimNoThanksButton", Live(win->claimNoThanksButton));
    w.Set("buttons", std::move(buttons));

    Json unlock = Json::MakeObject();
    unlock.Set("progress", static_cast<double>(win->unlockProgress));
    unlock.Set("strength", static_cast<double>(win->unlockStrength));
    unlock.Set("unlocked", WinBonusController::unlocked);
    const auto& list = WinBonusController::apparelUnlock;
    // Null means the list does not exist; 0 means it exists and is empty.
    unlock.Set("pending", list ? Json(static_cast<int>(list->size())) : Json(nullptr));
    const int at = win->currentUnlock;
    // The list must exist and the index must lie inside it, otherwise the offer is null. The sign
    // is tested before the cast because -1 as size_t is a huge number. With 3 pieces, 0 to 2 give
    // an offer and 3 gives null.
    unlock.Set("offer", list && at >= 0 && static_cast<size_t>(at) < list->size()
                            ? Piece((*list)[static_cast<size_t>(at)])
                            : Json(nullptr));
    unlock.Set("picture", win->progressFill ? Json(win->progressFill->sprite) : Json(nullptr));
    w.Set("unlock", std::move(unlock));
    return w;
}
