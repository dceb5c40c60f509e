#include "game/results/LoseController.h"

#include <algorithm>
#include <cmath>

#include "game/ads/AdManager.h"
#include "game/flow/GameManager.h"
#include "game/runway/LevelManager.h"
#include "game/runway/PlayerController.h"
#include "game/tween/EventTween.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/Services.h"

namespace {
// The countdown never reads more than this, so a nine-second countdown opens on "8" and holds it
// for its first two seconds.
constexpr float kLabelCap = 8;

bool Shown(const Ref<SceneObject>& obj) {
    return obj && obj->activeInHierarchy();
}

void SetAlpha(const Ref<Image>& image, float a) {
    if (image) image->color.a = a;
}

void SetAlpha(const Ref<Text>& text, float a) {
    if (text) text->color.a = a;
}

void SetScale(Transform* t, Vector3 s) {
    if (t) t->SetLocalScale(s);
}

Transform* TransformOf(const Ref<RectTransform>& rect) {
    return rect ? &rect->transform() : nullptr;
}
}  // namespace

void LoseController::ResetUI() {
    ReportMissingParts();
    SetShown(bribeText, false);
    SetShown(reviveText, false);
    SetAlpha(overlay, 0);
    SetScale(TransformOf(FailTextTransform), {1, 0, 1});
    SetScale(TransformOf(continueBoxRect), {0, 0, 1});
    if (rvButton) rvButton->SetEnabled(false);
    if (noThanksButton) {
        noThanksButton->gameObject().SetActive(false);
        noThanksButton->SetEnabled(true);
    }
    SetAlpha(noThanksText, 0);
    timeCount = static_cast<float>(countDownTime);
    if (countdownCircle) countdownCircle->SetFillAmount(1);
    if (countdownText) countdownText->text = "8";
    isActive = true;
    ended_ = false;
}

void LoseController::Show() {
    gameObject().SetActive(true);
}

void LoseController::OnEnable() {
    // Whatever a previous opening left running would fight this one.
    StopOpening();
    timeCount = static_cast<float>(countDownTime);

    if (overlay) {
        const Ref<Image> image = overlay;
        opening_.push_back(EventTween::Create());
        opening_.back()
            ->SetEase(Ease::OutQuad)
            .SetTime(0.35f)
            .SetStart(0)
            .SetEnd(0.9f)
            .SetOnUpdate([image](float v, float) { SetAlpha(image, v); });
    }

    if (FailTextTransform) {
        const Ref<RectTransform> caption = FailTextTransform;
        caption->transform().SetLocalScale({1, 0, 1});
        opening_.push_back(EventTween::Create());
        opening_.back()
            ->SetCustomEase(ElasticCurve)
            .SetEase(Ease::Custom)
            .SetDelay(0.2f)
            .SetTime(0.4f)
            .SetStart(0)
            .SetEnd(1)
            .SetOnUpdate([caption](float v, float) {
                SetScale(TransformOf(caption), {1, v, 1});
            })
            .SetOnComplete([caption] {
                SetScale(TransformOf(caption), {1, 1, 1});
            });
    }

    if (rvButton) rvButton->SetEnabled(true);
    if (continueBoxRect) {
        const Ref<RectTransform> box = continueBoxRect;
        box->transform().SetLocalScale({0, 0, 1});
        opening_.push_back(EventTween::Create());
        opening_.back()
            ->SetCustomEase(popinCurve)
            .SetEase(Ease::Custom)
            .SetDelay(1)
            .SetTime(0.45f)
            .SetStart(0)
            .SetEnd(1)
            .SetOnUpdate([box](float v, float) {
                SetScale(TransformOf(box), {v, v, 1});
            })
            .SetOnComplete([box] {
                SetScale(TransformOf(box), {1, 1, 1});
            });
    }

    // The decline caption fades in after the offer has had its moment, and never fully.
    const Ref<Text> caption = noThanksText;
    const Ref<Button> decline = noThanksButton;
    opening_.push_back(EventTween::Create());
    opening_.back()
        ->SetEase(Ease::OutQuad)
        .SetDelay(1.5f)
        .SetTime(0.2f)
        .SetStart(0)
        .SetEnd(0.67f)
        .SetOnStart([decline] {
            if (decline) decline->gameObject().SetActive(true);
        })
        .SetOnUpdate([caption](float v, float) { SetAlpha(caption, v); });
}

void LoseController::OnDisable() {
    // Tweens belong to the scene, not to this panel: a hidden screen stops animating itself.
    StopOpening();
}

void LoseController::Update() {
    if (!isActive) return;
    if (timeCount > 0) {
        timeCount -= Time::deltaTime();
        // The remainder keeps the sign of timeCount: once time is out the ring reads empty.
        if (countdownCircle)
            countdownCircle->SetFillAmount(std::max(0.f, std::fmod(timeCount, 1.f)));
        // Between 0 and -1/3 s (the longest frame) the ceiling is -0, which reads as 0.
        if (countdownText)
            countdownText->text =
                std::to_string(static_cast<int>(std::ceil(std::min(kLabelCap, timeCount))));
    } else {
        NoContinue();
    }
}

void LoseController::NoContinue() {
    isActive = false;
    SetButtons(false);
    // Expiry and a decline in the same moment, or a second tap that got through, must not start a
    // second reload behind the first.
    if (ended_) return;
    ended_ = true;
    // The bribe let go: the judges' verdict stands, and the level is reported failed now (once;
    // the level manager keeps count). A lost event was reported when it was lost.
    if (Placement() == kBribePlacement)
        if (LevelManager* level = LevelManager::Existing()) level->ReportFinishOutcome(true);
    if (GameManager* game = GameManager::Instance())
        game->ReloadLevel();
    else
        Log::Error("LoseController: no game manager to reload the level with");
}

void LoseController::NoThanks() {
    Services::haptics().Pop();
    NoContinue();
}

std::string LoseController::Placement() const {
    return Shown(reviveText) ? kRevivePlacement : kBribePlacement;
}

void LoseController::Revive() {
    Services::haptics().Pop();
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    // The level is already on its way back; a second chance now would land in the wipe.
    if (ended_) return;
    isActive = false;
    SetButtons(false);
    adPending_ = true;

    // The second chance granted is the one the player was offered and watched the advertisement
    // for, whatever the screen shows by the time the advertisement closes.
    const std::string placement = Placement();
    const bool revive = placement == kRevivePlacement;
    const Ref<LoseController> self(this);
    ads->ShowRewarded(
        placement,
        [self, revive] {
            LoseController* lose = self.get();
            if (!lose) {
                Log::Warning("LoseController: the reward came after the lose screen was gone");
                return;
            }
            lose->adPending_ = false;
            if (lose->ended_) return;
            lose->gameObject().SetActive(false);
            GameManager* game = GameManager::Existing();
            PlayerController* player = game ? game->player.get() : nullptr;
            if (!player) {
                Log::Error(std::string("LoseController: no player to ") +
                           (revive ? "revive" : "bribe for") + "; reloading the level");
                lose->NoContinue();
                return;
            }
            if (!revive) {
                player->ForceFinish(false);
                return;
            }
            game->gameOver = false;
            game->playing = true;
            player->StartCoroutine(player->ForceEnding());
        },
        [self] {
            LoseController* lose = self.get();
            if (!lose) return;
            lose->adPending_ = false;
            // The countdown goes on from where it stopped, unless the screen was ended meanwhile.
            if (lose->ended_) return;
            lose->isActive = true;
            lose->SetButtons(true);
        });
}

void LoseController::SetButtons(bool enable) {
    if (rvButton) rvButton->SetEnabled(enable);
    if (noThanksButton) noThanksButton->SetEnabled(enable);
}

void LoseController::StopOpening() {
    for (const std::shared_ptr<EventTween>& t : opening_) t->Stop();
    opening_.clear();
}

void LoseController::ReportMissingParts() {
    if (reported_) return;
    reported_ = true;
    std::string missing;
    const std::pair<const char*, bool> parts[] = {
        {"overlay", bool(overlay)},
        {"FailTextTransform", bool(FailTextTransform)},
        {"rvButton", bool(rvButton)},
        {"continueBoxRect", bool(continueBoxRect)},
        {"countdownCircle", bool(countdownCircle)},
        {"countdownText", bool(countdownText)},
        {"bribeText", bool(bribeText)},
        {"reviveText", bool(reviveText)},
        {"noThanksText", bool(noThanksText)},
        {"noThanksButton", bool(noThanksButton)},
    };
    for (const auto& [name, present] : parts)
        if (!present) missing += std::string(missing.empty() ? "" : ", ") + name;
    if (!missing.empty())
        Log::Warning("LoseController on '" + gameObject().name + "' has no " + missing +
                     "; those parts of the screen are left out");
}
