#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class Image;
class Text;
class Button;
class CanvasGroup;
class RectTransform;
class Camera;
class LevelProgress;
class CoinFountain;

// The win screen. Showing it counts the level as won: the level advances and the coin reward is
// paid and saved at once, before any animation. Then, after an interstitial when one is due, the
// intro plays, the apparel-unlock progress (and, when the bar fills, the offer of the piece) and
// the coin stage follow, and the screen ends on the reward offer: a needle swinging over a
// multiplier meter, a button trading a rewarded advertisement for a bigger reward, and a decline
// button. Both ways out lead home.
class WinBonusController : public Component {
  public:
    // One pending unlock: a slot key ("hair", "makeup", "top", "skirt", "heel") and a piece of it.
    // An empty key names no slot.
    struct UnlockData {
        std::string key;
        int32_t item = 0;
        bool operator==(const UnlockData&) const = default;
    };

    // The pieces still to unlock, in offering order; absent until the first win screen of the
    // process builds it from the saved unlocked lists.
    static inline std::optional<std::vector<UnlockData>> apparelUnlock;
    // Pieces unlocked so far; decides how much one win adds.
    static inline int32_t unlocked = 0;
    // Back to the start-up value, as a fresh launch would have it.
    static void ResetProcessState();

    ~WinBonusController() override;

    int32_t coinReward = 200;
    Ref<Image> overlay;
    AnimationCurve ElasticCurve;
    Ref<SceneObject> coinsStage;
    Ref<SceneObject> progressStage;
    Ref<SceneObject> unlockStage;
    Ref<Camera> camera2d;
    Ref<LevelProgress> levelProgress;
    Ref<RectTransform> WinTextTransform;
    Ref<RectTransform> BannerTransform;
    Ref<RectTransform> coinsTransform;
    Ref<SceneObject> coinBar;
    Ref<Text> coinsText;
    Ref<CanvasGroup> rewardGroup;
    Ref<RectTransform> rewardTransform;
    Ref<RectTransform> rewardPointerTransform;
    Ref<CoinFountain> rewardFountain;
    Ref<Button> rewardButton;
    Ref<Text> rewardCoinsText;
    float rewardCount = 0;
    int32_t rewardCountSign = 1;
    int32_t multiplierCache = 2;
    bool rewardCountEnabled = false;
    Ref<Text> bonusNoThanksText;
    Ref<Button> bonusNoThanksButton;

    Ref<Image> progressFill;
    Ref<Image> progressBack;
    Ref<RectTransform> progressTransform;
    Ref<Text> progressText;
    Ref<RectTransform> shineTransform;
    Ref<Image> shineImage;
    Ref<Button> claimWeaponButton;
    Ref<CanvasGroup> claimWeaponButtonGroup;
    Ref<Text> claimNoThanksText;
    Ref<Button> claimNoThanksButton;
    Ref<Image> unlockItem;
    Ref<RectTransform> unlockItemTransform;
    Ref<Text> unlockedText;
    Ref<RectTransform> unlockedTextTransform;
    bool shineActive = false;
    float unlockStrength = 0.2f;
    float unlockProgress = 0;
    int32_t currentUnlock = 0;

    // The meter's four zones, by where each ends as a needle position (0 at the dial's left end,
    // 1 at its right): a needle up to kZoneEnds[i] offers a multiplier of i + 1. The layout
    // draws the zones from these.
    static constexpr std::array<float, 4> kZoneEnds{0.36666667f, 0.6666667f, 0.85555553f, 1.f};

    // The multiplier the meter offers at a needle position (32-bit comparisons).
    static int32_t GetMultiplier(float value);
    // What a rewarded advertisement pays in all, as a multiple of coinReward, for the needle
    // stopped at value: never less than 3, never less than the meter offered there.
    static int32_t PaidMultiplier(float value);

    // Showing the screen: the level and base reward saved, then the interstitial rule.
    void OnEnable() override;
    // The meter and the shine.
    void Update() override;

    virtual void ResetUI();
    // Opens the panel (after ResetUI), as the finish logic does.
    virtual void Show();
    void StartUp();
    void DoCoinStage();
    void ShowRewardAndContinue();
    void MultiplyReward();
    void ContinueGame();
    void GiveCoinReward(int multiplier);

    float GetUnlockStrength() const;
    void DoProgressStage();
    void ShowUnlockOptions();
    void GiveWeapon();
    void DoUnlock();
    void NoUnlock();
    void CloseUnlock();
    static bool CheckUnlocked(const UnlockData& ud);
    // The piece's picture (a sprite name); "" for a key that names no slot or a piece the slot
    // does not have.
    static std::string getFillSprite(const UnlockData& ud);

  private:
    void PrepareUnlockList();
    void ResetUnlockStages();
    bool HasPendingUnlocks() const { return apparelUnlock && !apparelUnlock->empty(); }
    void ShowProgress(float fill);

    // The balance before this showing's reward, for the coin stage's count.
    int32_t gemsBefore_ = 0;
    // The reward of the current showing has been paid; ResetUI opens the next showing.
    bool paid_ = false;
};
