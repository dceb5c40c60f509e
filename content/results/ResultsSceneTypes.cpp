/*
 * Ties the names used in scene files to the C++ classes and members behind them, for the win
 * screen and the coin and gem effects. Each class is added under a string name, and the chained
 * calls give its settable fields and callable methods theirs. The strings are what a file has to
 * match: a member can be renamed in C++ freely as long as its string stays, while a changed string
 * needs the same change in the files that use it.
 */
#include "content/results/ResultsSceneTypes.h"

#include "content/results/UnlockPicture.h"
#include "game/results/CoinCounter.h"
#include "game/results/CoinFountain.h"
#include "game/results/CoinParticle.h"
#include "game/results/LevelProgress.h"
#include "game/results/ReceiveGem.h"
#include "game/results/WinBonusController.h"
#include "platform/graphics/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// Run state is left out on purpose of the list's use: currentUnlock and apparelUnlock, which
// UnlockPicture reads from the controller, have no entry here, so a file cannot preset them
// through this table.
void RegisterResultsSceneTypes(ComponentRegistry& r) {
    // The screen's authored parts; what a showing counts and swings (the meter's needle, the
    // unlock's progress) is the controller's own.
    r.Add<WinBonusController>("WinBonusController")
        .Field("coinReward", &WinBonusController::coinReward)
        .Field("overlay", &WinBonusController::overlay)
        .Field("ElasticCurve", &WinBonusController::ElasticCurve)
        .Field("coinsStage", &WinBonusController::coinsStage)
        .Field("progressStage", &WinBonusController::progressStage)
        .Field("unlockStage", &WinBonusController::unlockStage)
        .Field("camera2d", &WinBonusController::camera2d)
        .Field("levelProgress", &WinBonusController::levelProgress)
        .Field("WinTextTransform", &WinBonusController::WinTextTransform)
        .Field("BannerTransform", &WinBonusController::BannerTransform)
        .Field("coinsTransform", &WinBonusController::coinsTransform)
        .Field("coinBar", &WinBonusController::coinBar)
        .Field("coinsText", &WinBonusController::coinsText)
        .Field("rewardGroup", &WinBonusController::rewardGroup)
        .Field("rewardTransform", &WinBonusController::rewardTransform)
        .Field("rewardPointerTransform", &WinBonusController::rewardPointerTransform)
        .Field("rewardFountain", &WinBonusController::rewardFountain)
        .Field("rewardButton", &WinBonusController::rewardButton)
        .Field("rewardCoinsText", &WinBonusController::rewardCoinsText)
        .Field("bonusNoThanksText", &WinBonusController::bonusNoThanksText)
        .Field("bonusNoThanksButton", &WinBonusController::bonusNoThanksButton)
        .Field("progressFill", &WinBonusController::progressFill)
        .Field("progressBack", &WinBonusController::progressBack)
        .Field("progressTransform", &WinBonusController::progressTransform)
        .Field("progressText", &WinBonusController::progressText)
        .Field("shineTransform", &WinBonusController::shineTransform)
        .Field("shineImage", &WinBonusController::shineImage)
        .Field("claimWeaponButton", &WinBonusController::claimWeaponButton)
        .Field("claimWeaponButtonGroup", &WinBonusController::claimWeaponButtonGroup)
        .Field("claimNoThanksText", &WinBonusController::claimNoThanksText)
        .Field("claimNoThanksButton", &WinBonusController::claimNoThanksButton)
        .Field("unlockItem", &WinBonusController::unlockItem)
        .Field("unlockItemTransform", &WinBonusController::unlockItemTransform)
        .Field("unlockedText", &WinBonusController::unlockedText)
        .Field("unlockedTextTransform", &WinBonusController::unlockedTextTransform)
        .Method("MultiplyReward", &WinBonusController::MultiplyReward)
        .Method("ContinueGame", &WinBonusController::ContinueGame)
        .Method("GiveWeapon", &WinBonusController::GiveWeapon)
        .Method("NoUnlock", &WinBonusController::NoUnlock);
    // The picture needs win set, as its LateUpdate returns at once without it. It reaches the
    // stage and the three images through the controller's own unlockStage, progressFill,
    // progressBack and unlockItem, so those entries serve both classes.
    r.Add<UnlockPicture>("UnlockPicture").Field("win", &UnlockPicture::win);
    // The counter has one authored part, the text it is tied to.
    r.Add<CoinCounter>("CoinCounter").Field("coinText", &CoinCounter::coinText);
    // Where the coins fly from and to is set by the screen at each burst.
    r.Add<CoinFountain>("CoinFountain").Field("CoinTemplate", &CoinFountain::CoinTemplate);
    // Its legs are set by the fountain that spawns it.
    r.Add<CoinParticle>("CoinParticle");
    // The gem icon's template carries this component, so the HUD's file depends on this entry as
    // well as the win screen's parts.
    r.Add<ReceiveGem>("ReceiveGem").Field("tweenTime", &ReceiveGem::tweenTime);
}
