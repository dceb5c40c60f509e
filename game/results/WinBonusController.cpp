/*
 * Pays a won level once, then leads the player through a chain of timed stages to the offer of a
 * larger reward. ResetUI must run before each opening: it prepares the unlock list, puts the
 * widgets in their starting poses and clears the flag that guards the payment. Control then passes
 * through completion callbacks from the intro to the unlock progress, the piece's offer, the coins
 * and the swinging meter, skipping the unlock stages when they do not apply. Balance and progress
 * live in GameData, while the static list of pending pieces outlasts the screen object.
 */
#include "game/results/WinBonusController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "game/ads/AdManager.h"
#include "game/flow/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/results/CoinCounter.h"
#include "game/results/CoinFountain.h"
#include "game/results/IngameController.h"
#include "game/results/LevelProgress.h"
#include "game/runway/ApparelManager.h"
#include "game/state/ABTestManager.h"
#include "game/state/GameData.h"
#include "game/tween/EventTween.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/graphics/Camera.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/Services.h"

namespace {
// This order also decides the offers: PrepareUnlockList goes through the slots once per piece
// index, so hair 1, makeup 1 and top 1 come before hair 2.
constexpr std::array<const char*, 5> kSlotKeys = {"hair", "makeup", "top", "skirt", "heel"};

// Balances and counters stop at the ends of the 32-bit range instead of wrapping round.
int32_t Saturate(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

std::shared_ptr<EventTween> Tween(Ease ease, float time, float from = 0, float to = 1,
                                  float delay = 0) {
    auto t = EventTween::Create();
    t->SetEase(ease).SetTime(time).SetStart(from).SetEnd(to).SetDelay(delay);
    return t;
}

std::shared_ptr<EventTween> Timer(float time) {
    auto t = EventTween::Create();
    t->SetTime(time);
    return t;
}

// Disabled buttons stay visible and ignore taps.
void EnableButton(const Ref<Button>& b, bool enabled) {
    if (Button* p = b.get()) p->SetEnabled(enabled);
}
void Scale(const Ref<RectTransform>& r, Vector3 s) {
    if (RectTransform* p = r.get()) p->transform().SetLocalScale(s);
}
// The screen's pop-in: the panel grows from nothing by `curve` over 0.4 s and ends at full size.
void PopIn(const Ref<RectTransform>& panel, const AnimationCurve& curve) {
    Tween(Ease::Custom, 0.4f)
        ->SetCustomEase(curve)
        .SetOnUpdate([panel](float v, float) {
            Scale(panel, {v, v, 1});
        })
        .SetOnComplete([panel] {
            Scale(panel, {1, 1, 1});
        });
}
void TurnZ(const Ref<RectTransform>& r, float degrees) {
    if (RectTransform* p = r.get())
        p->transform().SetLocalRotation(Quaternion::Euler(0, 0, degrees));
}
void SetAlpha(const Ref<Text>& t, Color rgb, float a) {
    if (Text* p = t.get()) p->color = Color{rgb.r, rgb.g, rgb.b, a};
}
void SetAlpha(const Ref<Image>& i, Color rgb, float a) {
    if (Image* p = i.get()) p->color = Color{rgb.r, rgb.g, rgb.b, a};
}
Color ColorOf(const Ref<Text>& t) {
    // A missing widget gives a default colour, which has no effect because SetAlpha skips the same
    // missing widget.
    return t ? t->color : Color{};
}
Color ColorOf(const Ref<Image>& i) {
    return i ? i->color : Color{};
}
// A decline appears half a second after its offer, its caption fading in from clear.
void FadeInDecline(const Ref<Button>& decline, const Ref<Text>& caption) {
    const Color rgb = ColorOf(caption);
    Tween(Ease::OutQuad, 0.2f, 0, 1, 0.5f)
        ->SetOnStart([decline] { SetShown(decline, true); })
        .SetOnUpdate([caption, rgb](float v, float) { SetAlpha(caption, rgb, v); });
}
void SetGroupAlpha(const Ref<CanvasGroup>& g, float a) {
    if (CanvasGroup* p = g.get()) p->alpha = a;
}
std::string Percent(float f) {
    // Rounds down, so a bar at 0.6668 reads 66%.
    return std::to_string(static_cast<int64_t>(std::floor(f * 100.f))) + "%";
}
IngameController* Hud() {
    UIManager* ui = UIManager::Instance.get();
    return ui ? ui->ingameMenu.get() : nullptr;
}
void GoHome() {
    if (GameManager* game = GameManager::Instance()) game->ChangeScene(1);
}
// The wrap of a saved position into a list of size entries (size > 0).
void WrapUnlockItem(size_t size) {
    // A reference, so the wrap corrects the stored position itself. With five entries a saved 7
    // becomes 2; a negative position becomes 0.
    int32_t& at = GameData::unlockItem;
    if (at >= static_cast<int64_t>(size))
        at = static_cast<int32_t>(at % static_cast<int64_t>(size));
    if (at < 0) at = 0;
}
}  // namespace

// Out of line so the class has one home for its virtual table.
WinBonusController::~WinBonusController() = default;

void WinBonusController::ResetProcessState() {
    apparelUnlock.reset();
    unlocked = 0;
}

// A zone's end belongs to that zone, and the first end not below the needle wins. At 0.5 the first
// zone (up to about 0.367) is passed and the second (up to about 0.667) gives 2; at 0.9 the loop
// finds nothing and the last zone gives 4.
int32_t WinBonusController::GetMultiplier(float value) {
    // Beyond the third zone the needle is in the last one, whatever it reads.
    for (size_t i = 0; i + 1 < kZoneEnds.size(); ++i)
        if (value <= kZoneEnds[i]) return static_cast<int32_t>(i) + 1;
    return static_cast<int32_t>(kZoneEnds.size());
}

int32_t WinBonusController::PaidMultiplier(float value) {
    // The floor lifts the first two zones: a needle at 0.5 reads 2 on the meter but pays 3, while
    // one at 0.9 pays its full 4.
    return std::max<int32_t>(3, GetMultiplier(value));
}

void WinBonusController::Show() {
    gameObject().SetActive(true);
}

void WinBonusController::OnEnable() {
    if (paid_) {
        // Shown again without a reset: the win was counted when the screen first opened.
        Log::Warning(
            "WinBonusController: shown again before ResetUI; the level and reward "
            "were already counted");
        return;
    }
    paid_ = true;
    // A nonzero LevelUA setting leaves the level where it is; the reward is paid either way.
    if (Settings::GetInt("LevelUA", 0) == 0)
        GameData::level = Saturate(int64_t{GameData::level} + 1);
    // Taken before the payment so that DoCoinStage counts up from the true old balance, even if
    // the addition below stops at the 32-bit limit.
    gemsBefore_ = GameData::gems;
    GameData::gems = Saturate(int64_t{GameData::gems} + coinReward);
    GameData::SaveGameData();

    // The level compared here is the one after the advance above. With an advertisement manager
    // the intro waits for its callback; without one it starts directly, so the screen does not
    // stall.
    if (ABTestManager::interstitialActive && GameData::level >= ABTestManager::interstitialStart) {
        if (AdManager* ads = AdManager::Instance()) {
            Ref<WinBonusController> self(this);
            ads->ShowInterstitial(
                [self] {
                    if (self) self->StartUp();
                },
                false);
            return;
        }
        Log::Warning("WinBonusController: no ad manager for the interstitial; the intro starts");
    }
    StartUp();
}

// Timed from this call, the backdrop is dark at 0.3 s, the caption opens from 0.25 to 0.3 s and
// the banner from 0.1 to 0.5 s. The timer at the end fires at 0.3 s, so the next stage begins
// while the banner is still settling.
void WinBonusController::StartUp() {
    Ref<WinBonusController> self(this);
    // The colour is read once and captured, so the tween changes nothing but the alpha.
    const Color tint = ColorOf(overlay);
    Ref<Image> back = overlay;
    Tween(Ease::OutQuad, 0.3f, 0, 0.4f)->SetOnUpdate([back, tint](float v, float) {
        SetAlpha(back, tint, v);
    });

    Ref<RectTransform> banner = BannerTransform;
    auto bannerTween = Tween(Ease::Custom, 0.4f, 0, 1, 0.1f);
    bannerTween->SetCustomEase(ElasticCurve)
        .SetOnUpdate([banner](float v, float) {
            TurnZ(banner, 10 - 10 * v);
            Scale(banner, {1, v, 1});
        })
        .SetOnComplete([self, banner] {
            // The curve need not end on exactly 1, so completion sets the resting pose itself
            // before the level progress moves on.
            TurnZ(banner, 0);
            Scale(banner, {1, 1, 1});
            if (self && self->levelProgress) self->levelProgress->NextProgress();
        });

    Ref<RectTransform> caption = WinTextTransform;
    Tween(Ease::OutQuad, 0.05f, 0, 1, 0.25f)
        ->SetOnUpdate([caption](float v, float) {
            Scale(caption, {1, v, 1});
        })
        .SetOnComplete([caption] {
            Scale(caption, {1, 1, 1});
        });

    // Fixed before any piece can be claimed on this showing, so a claim changes the share only
    // from the next win on.
    unlockStrength = GetUnlockStrength();

    Timer(0.3f)->SetOnComplete([self] {
        WinBonusController* win = self.get();
        if (!win) return;
        // An absent list and an empty one both count as nothing pending, and the flow goes
        // straight to the coins.
        if (win->HasPendingUnlocks())
            win->DoProgressStage();
        else
            win->DoCoinStage();
    });
}

void WinBonusController::DoCoinStage() {
    SetShown(coinsStage, true);
    PopIn(coinsTransform, ElasticCurve);

    // The balance before this level's reward (what was there when the screen paid it).
    const int64_t oldCoins = paid_ ? gemsBefore_ : int64_t{GameData::gems} - coinReward;
    const int32_t reward = coinReward;
    Ref<WinBonusController> self(this);
    Ref<Text> label = coinsText;
    // One tween drives two counts: the label shows the reward alone, the balance labels the
    // running total. With 1000 gems before and a reward of 200, v = 57.6 shows 57 and 1057.
    Tween(Ease::OutQuad, 0.4f, 0, static_cast<float>(coinReward), 0.1f)
        ->SetOnUpdate([label, oldCoins](float v, float) {
            const int64_t n = static_cast<int64_t>(std::floor(v));
            if (Text* t = label.get()) t->text = std::to_string(n);
            CoinCounter::UpdateCoinsDirty(Saturate(oldCoins + n));
        })
        .SetOnComplete([self, label, reward] {
            // Writes the full reward whatever the last floored update showed. The offer opens only
            // now, so it cannot be taken while the coins are still counting.
            if (Text* t = label.get()) t->text = std::to_string(reward);
            if (self) self->ShowRewardAndContinue();
        });
    // Same duration, delay and ease as the tween above, to keep the HUD in step; change them
    // together.
    if (IngameController* hud = Hud()) hud->TimedGemCounter(0.4f, 0.1f, Ease::OutQuad);
    AudioManager::PlayLayered(&AudioManager::coins);
}

void WinBonusController::ShowRewardAndContinue() {
    EnableButton(rewardButton, true);
    // From here Update swings the needle; ResetUI had left it parked at 0.
    rewardCountEnabled = true;
    Ref<CanvasGroup> group = rewardGroup;
    Tween(Ease::OutQuad, 0.2f)->SetOnUpdate([group](float v, float) { SetGroupAlpha(group, v); });

    FadeInDecline(bonusNoThanksButton, bonusNoThanksText);
}

void WinBonusController::Update() {
    if (rewardCountEnabled) {
        // At 0.8 a second one crossing takes 1.25 s. A step past an end is clamped before the
        // direction turns: 0.99 plus 0.04 becomes 1 and the next step heads back. Left at 1.03, a
        // shorter next step could still end beyond 1 and turn the needle outward again.
        rewardCount += Time::deltaTime() * 0.8f * static_cast<float>(rewardCountSign);
        if (rewardCount <= 0 || rewardCount >= 1) {
            rewardCount = std::clamp(rewardCount, 0.f, 1.f);
            rewardCountSign = -rewardCountSign;
        }
        // Position 0 stands at 90 degrees, 0.5 at 0 and 1 at -90.
        TurnZ(rewardPointerTransform, 90 - 180 * rewardCount);
        const int32_t m = GetMultiplier(rewardCount);
        // The text is rebuilt only when the needle enters another zone, not every frame. With a
        // reward of 200, moving from the first zone to the second changes "+200" to "+400".
        if (m != multiplierCache) {
            if (Text* t = rewardCoinsText.get())
                t->text = "+" + std::to_string(int64_t{m} * coinReward);
            multiplierCache = m;
        }
    }
    // Independent of the meter: the shine turns 12 degrees a second, a full turn in 30 s, while
    // the piece is on offer.
    if (shineActive)
        if (RectTransform* shine = shineTransform.get())
            shine->transform().SetLocalRotation(shine->transform().localRotation() *
                                                Quaternion::Euler(0, 0, Time::deltaTime() * 12.f));
}

void WinBonusController::MultiplyReward() {
    Services::haptics().Pop();
    AdManager* ads = AdManager::Instance();
    // Leaving before anything is frozen keeps the needle swinging and the decline button usable.
    if (!ads) return;
    // The needle must stop before its position is read below. With both buttons off, the player
    // cannot decline or ask again while the advertisement is pending.
    rewardCountEnabled = false;
    EnableButton(rewardButton, false);
    EnableButton(bonusNoThanksButton, false);
    // What the player saw when he pressed: the zone under the stopped needle, and never less
    // than the three times the offer was first made for.
    const int32_t multiplier = PaidMultiplier(rewardCount);
    // Multiplier and reward are captured by value, so the payment can still be worked out once the
    // screen object is gone.
    const int32_t reward = coinReward;
    Ref<WinBonusController> self(this);
    ads->ShowRewarded(
        "RewardMultiplier",
        [self, multiplier, reward] {
            WinBonusController* win = self.get();
            if (!win) {
                // The reward was earned; the coins are the player's even without the screen.
                GameData::gems =
                    Saturate(int64_t{GameData::gems} + int64_t{reward} * (multiplier - 1));
                GameData::SaveGameData();
                return;
            }
            // Paid and saved before the fountain and the counts start, so the reward does not
            // depend on the animation finishing.
            win->GiveCoinReward(multiplier);
            CoinFountain* fountain = win->rewardFountain.get();
            if (fountain) {
                // Both ends are set before activation, so the fountain starts with them in place.
                fountain->Origin = win->rewardButton ? &win->rewardButton->gameObject() : nullptr;
                fountain->Target = win->coinBar;
                fountain->gameObject().SetActive(true);
            }
            if (IngameController* hud = Hud()) hud->TimedGemCounter(0.3f, 0.6f, Ease::Linear);
            AudioManager::PlayLayered(&AudioManager::coins);
            // The screen's own balance labels count in step with the HUD's, as the coins land.
            const int64_t from = int64_t{GameData::gems} - int64_t{reward} * (multiplier - 1);
            Tween(Ease::Linear, 0.3f, static_cast<float>(from), static_cast<float>(GameData::gems),
                  0.6f)
                ->SetOnUpdate([](float v, float) {
                    CoinCounter::UpdateCoinsDirty(Saturate(static_cast<int64_t>(std::floor(v))));
                })
                .SetOnComplete([] { CoinCounter::UpdateCoinsDirty(GameData::gems); });
            // The counts end at 0.9 s (0.6 s of delay and 0.3 s of counting), which leaves half a
            // second to read the total before going home.
            Timer(1.4f)->SetOnComplete([self] {
                WinBonusController* w = self.get();
                if (!w) return;
                SetShown(w->rewardFountain, false);
                GoHome();
                EnableButton(w->rewardButton, false);
                EnableButton(w->bonusNoThanksButton, false);
            });
        },
        [self] {
            WinBonusController* win = self.get();
            if (!win) return;
            // Without a reward the needle moves on from where it stopped and both choices open
            // again.
            win->rewardCountEnabled = true;
            EnableButton(win->rewardButton, true);
            EnableButton(win->bonusNoThanksButton, true);
        });
}

void WinBonusController::GiveCoinReward(int multiplier) {
    // OnEnable has already paid the reward once, so only the rest is added: 200 at three times
    // adds 400, for 600 in all. The sum is done in 64 bits so that Saturate sees the true value
    // before narrowing it.
    GameData::gems = Saturate(int64_t{GameData::gems} + int64_t{coinReward} * (multiplier - 1));
    GameData::SaveGameData();
}

// The decline needs no payment, because the base reward was saved when the screen opened. The
// buttons go off first so that neither can be tapped while the scene changes.
void WinBonusController::ContinueGame() {
    Services::haptics().Pop();
    EnableButton(rewardButton, false);
    EnableButton(bonusNoThanksButton, false);
    rewardCountEnabled = false;
    GoHome();
}

void WinBonusController::ResetUI() {
    // Must come first: the pending check further down and ResetUnlockStages both read the list it
    // prepares.
    PrepareUnlockList();
    SetAlpha(overlay, ColorOf(overlay), 0);
    TurnZ(BannerTransform, -10);
    Scale(BannerTransform, {1, 0, 1});
    Scale(WinTextTransform, {1, 0, 1});
    Scale(coinsTransform, {0, 0, 1});
    if (Text* t = coinsText.get()) t->text = "0";
    SetGroupAlpha(rewardGroup, 0);
    EnableButton(rewardButton, false);
    // The same pose Update gives for a rewardCount of 0, so the needle does not jump when it
    // starts to swing.
    TurnZ(rewardPointerTransform, 90);
    if (Text* t = rewardCoinsText.get()) t->text = "+" + std::to_string(coinReward);
    rewardCount = 0;
    rewardCountSign = 1;
    rewardCountEnabled = false;
    SetShown(bonusNoThanksButton, false);
    SetAlpha(bonusNoThanksText, ColorOf(bonusNoThanksText), 0);
    EnableButton(bonusNoThanksButton, true);
    // ResetUnlockStages wraps the position by the list's size and indexes the list, so it needs at
    // least one entry.
    if (HasPendingUnlocks()) ResetUnlockStages();
    SetShown(coinsStage, false);
    SetShown(progressStage, false);
    SetShown(unlockStage, false);
    // The next showing is a new win.
    paid_ = false;
}

// --- apparel unlock progress ---

float WinBonusController::GetUnlockStrength() const {
    // The share of the bar one win adds: two wins fill it below 6 unlocked pieces, three at
    // exactly 6, five beyond that. 0.3334 lies just above a third, so three wins come to 1.0002
    // and do not fall short of a full bar.
    if (unlocked < 6) return 0.5f;
    if (unlocked == 6) return 0.3334f;
    return 0.2f;
}

// The first successful call in a process builds the list from the saved unlocks. Later calls keep
// it and only drop already unlocked pieces from the saved position, so the next offer is one the
// player lacks.
void WinBonusController::PrepareUnlockList() {
    if (!apparelUnlock) {
        ApparelManager* catalogue = ApparelManager::instance.get();
        if (!catalogue) {
            // Built later, by a screen that has the catalogue: nothing is offered on this win.
            Log::Warning("WinBonusController: no ApparelManager; no apparel piece to offer");
            // The list stays absent rather than empty, so the next ResetUI tries again to build
            // it.
            return;
        }
        std::vector<UnlockData> list;
        int count = 0;
        for (const char* key : kSlotKeys)
            count = std::max(count, catalogue->DataFor(key)->pieceCount());
        // Starts at 1, so piece 0 of a slot is never offered. Going by index first spreads the
        // offers over the slots: with three hair and two makeup pieces, all locked, the order is
        // hair 1, makeup 1, hair 2.
        for (int i = 1; i < count; ++i)
            for (const char* key : kSlotKeys) {
                // A slot with fewer pieces than the largest has nothing to offer past its end.
                if (i >= catalogue->DataFor(key)->pieceCount()) continue;
                if (!GameData::UnlockedPieces(key)->Contains(i)) list.push_back({key, i});
            }
        int64_t total = 0;
        for (const char* key : kSlotKeys) total += GameData::UnlockedPieces(key)->Count();
        unlocked = Saturate(total);
        apparelUnlock = std::move(list);
        return;
    }
    std::vector<UnlockData>& list = *apparelUnlock;
    if (list.empty()) return;
    WrapUnlockItem(list.size());
    // Each pass removes one entry, so the loop ends at a locked piece or at an empty list. Entries
    // at other positions are not checked until the position reaches them.
    while (CheckUnlocked(list[static_cast<size_t>(GameData::unlockItem)])) {
        list.erase(list.begin() + GameData::unlockItem);
        if (list.empty()) return;
        // After an erase the next entry has moved into this position. If the last one went, the
        // position wraps: 4 in a list now four long becomes 0.
        GameData::unlockItem =
            static_cast<int32_t>(GameData::unlockItem % static_cast<int64_t>(list.size()));
    }
}

void WinBonusController::ResetUnlockStages() {
    float saved = GameData::unlockProgression;
    // Written as a negated range test so that NaN, which fails every comparison, is rejected too.
    if (!(saved >= 0 && saved < 1)) {
        // Such a value would never fill the bar, or fill it on every win.
        Log::Warning("WinBonusController: saved unlockProgression " + std::to_string(saved) +
                     " is not a progress in [0, 1); counting from 0");
        saved = 0;
    }
    unlockProgress = saved;
    WrapUnlockItem(apparelUnlock->size());
    // Kept for the whole showing: DoUnlock claims this position, so the piece handed over is the
    // one pictured here.
    currentUnlock = GameData::unlockItem;
    const std::string sprite = getFillSprite((*apparelUnlock)[static_cast<size_t>(currentUnlock)]);
    if (Image* fill = progressFill.get()) {
        fill->sprite = sprite;
        fill->SetFillAmount(unlockProgress);
    }
    if (Image* back = progressBack.get()) back->sprite = sprite;
    Scale(progressTransform, {0, 0, 1});
    if (Text* t = progressText.get()) t->text = Percent(unlockProgress);
    if (Camera* overlayCamera = camera2d.get()) {
        if (Camera* main = Camera::main())
            main->AddToStack(overlayCamera);
        else
            Log::Warning("WinBonusController: no main camera to draw camera2d over");
    }
    SetAlpha(shineImage, ColorOf(shineImage), 0);
    // DoUnlock hides this button, so it has to be shown again. It stays disabled and transparent
    // until ShowUnlockOptions opens the offer.
    SetShown(claimWeaponButton, true);
    EnableButton(claimWeaponButton, false);
    SetGroupAlpha(claimWeaponButtonGroup, 0);
    SetShown(claimNoThanksButton, false);
    SetAlpha(claimNoThanksText, ColorOf(claimNoThanksText), 0);
    EnableButton(claimNoThanksButton, true);
    if (Image* piece = unlockItem.get()) piece->sprite = sprite;
    // CloseUnlock leaves the piece shrunk to nothing; without this the next offer would show none.
    Scale(unlockItemTransform, {1, 1, 1});
    SetShown(unlockedText, false);
    Scale(unlockedTextTransform, {1, 1, 1});
}

void WinBonusController::ShowProgress(float fill) {
    if (Image* f = progressFill.get()) f->SetFillAmount(fill);
    if (Text* t = progressText.get()) t->text = Percent(fill);
}

void WinBonusController::DoProgressStage() {
    SetShown(progressStage, true);
    PopIn(progressTransform, ElasticCurve);

    Ref<WinBonusController> self(this);
    Tween(Ease::OutQuad, 0.4f, 0, 1, 0.1f)
        ->SetOnUpdate([self](float v, float) {
            // unlockProgress keeps its old value while the bar grows and takes the share once, on
            // completion. Adding it in each update would pile the shares up.
            if (WinBonusController* win = self.get())
                win->ShowProgress(win->unlockProgress + win->unlockStrength * v);
        })
        .SetOnComplete([self] {
            WinBonusController* win = self.get();
            if (!win) return;
            win->unlockProgress += win->unlockStrength;
            // The margin below 1 lets a sum that rounding leaves slightly short still count as
            // full. On the third win at 0.3334 the bar goes from 0.6668 to 1.0002 and is set to
            // exactly 1; one at 0.5 goes on to the coins.
            if (win->unlockProgress > 0.98f) {
                win->unlockProgress = 1;
                win->ShowUnlockOptions();
            } else {
                win->DoCoinStage();
            }
            // A full bar is saved as 0, whether or not the piece is then claimed.
            GameData::unlockProgression = std::fmod(win->unlockProgress, 1.f);
            GameData::SaveGameData();
            win->ShowProgress(win->unlockProgress);
        });
}

void WinBonusController::ShowUnlockOptions() {
    SetShown(unlockStage, true);
    const Color shineRgb = ColorOf(shineImage);
    shineActive = true;
    Ref<Image> shine = shineImage;
    Ref<SceneObject> progress = progressStage;
    // The progress stage is hidden only once the shine has reached its 0.4 alpha, so the bar does
    // not vanish before the offer is visible.
    Tween(Ease::OutQuad, 0.2f, 0, 0.4f)
        ->SetOnUpdate([shine, shineRgb](float v, float) { SetAlpha(shine, shineRgb, v); })
        .SetOnComplete([progress] { SetShown(progress, false); });

    EnableButton(claimWeaponButton, true);
    if (CanvasGroup* g = claimWeaponButtonGroup.get()) g->SetEnabled(true);
    Ref<CanvasGroup> group = claimWeaponButtonGroup;
    Tween(Ease::OutQuad, 0.2f, 0, 1, 0.1f)->SetOnUpdate([group](float v, float) {
        SetGroupAlpha(group, v);
    });

    FadeInDecline(claimNoThanksButton, claimNoThanksText);
}

void WinBonusController::GiveWeapon() {
    Services::haptics().Pop();
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    // Both choices are off while the advertisement is pending, so the piece cannot be declined and
    // claimed at once; the second callback opens them again.
    EnableButton(claimWeaponButton, false);
    EnableButton(claimNoThanksButton, false);
    Ref<WinBonusController> self(this);
    ads->ShowRewarded(
        "ProgressUnlock",
        [self] {
            if (self) self->DoUnlock();
        },
        [self] {
            WinBonusController* win = self.get();
            if (!win) return;
            EnableButton(win->claimWeaponButton, true);
            EnableButton(win->claimNoThanksButton, true);
        });
}

void WinBonusController::DoUnlock() {
    // The position is checked against the current list before use. If it does not fit, nothing is
    // unlocked, but the method still runs to its end so the player reaches the coin stage.
    const bool onList = apparelUnlock && currentUnlock >= 0 &&
                        static_cast<size_t>(currentUnlock) < apparelUnlock->size();
    if (onList) {
        // A copy, because the erase on the next line would leave a reference pointing at a
        // different entry or past the end.
        const UnlockData ud = (*apparelUnlock)[static_cast<size_t>(currentUnlock)];
        apparelUnlock->erase(apparelUnlock->begin() + currentUnlock);
        unlocked = Saturate(int64_t{unlocked} + 1);
        if (Int32List* pieces = GameData::UnlockedPieces(ud.key)) {
            // The claimed piece is also put on at once, and both changes go into the same save.
            pieces->Add(ud.item);
            *GameData::WornPiece(ud.key) = ud.item;
        }
        GameData::SaveGameData();
    } else {
        Log::Warning("WinBonusController: no piece on offer at position " +
                     std::to_string(currentUnlock) + "; nothing unlocked");
    }
    SetShown(claimWeaponButton, false);
    SetShown(unlockedText, true);
    // Shrunk first, so the caption is not seen at full size before the pop-in's first update.
    Scale(unlockedTextTransform, {0, 0, 1});
    PopIn(unlockedTextTransform, ElasticCurve);
    Ref<WinBonusController> self(this);
    // Gives the caption 1.5 s on screen before the offer closes.
    Timer(1.5f)->SetOnComplete([self] {
        if (self) self->CloseUnlock();
    });
}

void WinBonusController::NoUnlock() {
    Services::haptics().Pop();
    EnableButton(claimWeaponButton, false);
    EnableButton(claimNoThanksButton, false);
    const int64_t size = apparelUnlock ? static_cast<int64_t>(apparelUnlock->size()) : 0;
    // The declined piece stays on the list and only the position moves on, so it comes round again
    // later: from position 2 of three pieces the next offer is at 0. The filled bar is spent all
    // the same, since DoProgressStage saves it as 0.
    GameData::unlockItem =
        size > 0 ? static_cast<int32_t>((int64_t{GameData::unlockItem} + 1) % size) : 0;
    GameData::SaveGameData();
    CloseUnlock();
}

// Claiming and declining both end here, and this is the way on to the coin stage.
void WinBonusController::CloseUnlock() {
    const Color captionRgb = ColorOf(claimNoThanksText);
    const Color shineRgb = ColorOf(shineImage);
    // The fade scales the alpha the shine has now, so it starts without a jump: from 0.4, halfway
    // through gives 0.2.
    const float a0 = shineRgb.a;
    shineActive = false;
    Ref<RectTransform> piece = unlockItemTransform;
    Ref<CanvasGroup> group = claimWeaponButtonGroup;
    Ref<Text> caption = claimNoThanksText;
    Ref<Image> shine = shineImage;
    Ref<WinBonusController> self(this);
    Tween(Ease::InQuad, 0.2f, 1, 0)
        ->SetOnUpdate([=](float v, float) {
            Scale(piece, {v, v, 1});
            SetGroupAlpha(group, v);
            SetAlpha(caption, captionRgb, v);
            SetAlpha(shine, shineRgb, a0 * v);
        })
        .SetOnComplete([self] {
            WinBonusController* win = self.get();
            if (!win) return;
            // The unlock stages are hidden before the coin stage opens, so they do not overlap it.
            SetShown(win->progressStage, false);
            SetShown(win->unlockStage, false);
            win->DoCoinStage();
        });
}

bool WinBonusController::CheckUnlocked(const UnlockData& ud) {
    const Int32List* pieces = GameData::UnlockedPieces(ud.key);
    // A key without a list counts as not unlocked, so PrepareUnlockList keeps such an entry.
    return pieces && pieces->Contains(ud.item);
}

std::string WinBonusController::getFillSprite(const UnlockData& ud) {
    ApparelManager* catalogue = ApparelManager::instance.get();
    const ApparelData* data = catalogue ? catalogue->DataFor(ud.key) : nullptr;
    // The bounds are tested against pieceCount(), so ui must hold a name for each piece it counts.
    // Callers get an empty name when the catalogue is absent.
    if (!data || ud.item < 0 || ud.item >= data->pieceCount()) return {};
    return data->ui[static_cast<size_t>(ud.item)];
}
