#include "game/results/IngameController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "game/flow/GameManager.h"
#include "game/results/ReceiveGem.h"
#include "game/runway/EventNode.h"
#include "game/runway/PlayerCamMirror.h"
#include "game/runway/PlayerController.h"
#include "game/state/GameData.h"
#include "game/tween/EventTween.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// The number a counter label shows; false when it holds anything else.
bool ReadCount(const std::string& text, long long& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    while (first < last && *first == ' ') ++first;
    while (last > first && last[-1] == ' ') --last;
    auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last && first != last;
}
}  // namespace

void IngameController::Update() {
    FillDragMeter();
    // Existing, not Instance: a scene without a game manager must not get one from its HUD.
    if (GameManager* game = GameManager::Existing()) player = game->player;
}

void IngameController::OnDestroy() {
    // The count writes into this HUD's label; it must not outlive it.
    if (countingGemTween) countingGemTween->Stop();
    countingGemTween.reset();
}

void IngameController::FillDragMeter() {
    Image* meter = dragMeter.get();
    if (!meter) return;
    const float f = meter->fillAmount();
    const float d = desiredFillAmount;
    const float gap = std::fabs(d - f);
    if (f < d && gap > fillSnapThreshhold)
        meter->SetFillAmount(f + Time::deltaTime() * speed);
    else if (f > d && gap > fillSnapThreshhold)
        meter->SetFillAmount(f - Time::deltaTime() * speed);
    else
        meter->SetFillAmount(d);
}

void IngameController::UpdateDragMeter(int femalePiecesCount) {
    desiredFillAmount = static_cast<float>(femalePiecesCount) / totalPieces;
}

void IngameController::SetDragMeter(bool enable) {
    SetShown(dragMeter, enable);
    SetShown(dragMeterBackground, enable);
}

void IngameController::SetGemCounter(bool enable) {
    SetShown(gemCounter, enable);
    if (enable) UpdateGemCounter();
}

void IngameController::UpdateGemCounter() {
    gems = GameData::gems;
    ShowGems(gems);
}

void IngameController::ShowGems(long long value) {
    if (Text* label = gemCounterText.get()) label->text = std::to_string(value);
}

void IngameController::hideUI() {
    SetShown(playerMirror, false);
    SetShown(dragMeter, false);
    SetShown(gemCounter, false);
}

void IngameController::SetEventText(bool active) {
    if (active) {
        PlayerController* who = player.get();
        if (!who)
            if (GameManager* game = GameManager::Existing()) who = game->player.get();
        EventNode* node = who ? who->eventNode.get() : nullptr;
        if (!node) {
            Log::Warning(
                "IngameController: no event spot to name; the event captions keep their text");
        } else {
            Text* caption = eventText.get();
            Text* button = eventButtonText.get();
            switch (node->specialEventType) {
                case SpecialEvent::Dancing:
                    if (caption) caption->text = "DANCE OFF";
                    if (button) button->text = "DANCE!";
                    break;
                case SpecialEvent::Singing:
                    if (caption) caption->text = "SING OFF";
                    if (button) button->text = "SING!";
                    break;
                case SpecialEvent::Photoshoot:
                    if (caption) caption->text = "PHOTOSHOOT";
                    break;
                case SpecialEvent::Twerking:
                    if (caption) caption->text = "TWERK IT";
                    break;
                default:
                    break;  // an event this HUD does not know keeps the captions it had
            }
        }
    }
    SetShown(eventText, active);
}

void IngameController::TimedGemCounter(float time, float delay, Ease ease) {
    if (time == 0) {
        UpdateGemCounter();
        return;
    }
    long long from = gems;
    if (countingGemTween) {
        // Carry on from the number on screen, so a second count does not jump back.
        long long shown = 0;
        if (gemCounterText && ReadCount(gemCounterText->text, shown))
            from = shown;
        else
            Log::Warning("IngameController: the gem counter shows no number; counting from " +
                         std::to_string(gems));
        countingGemTween->Stop();
        countingGemTween.reset();
    }
    Ref<IngameController> self(this);
    auto tween = EventTween::Create();
    tween->SetEase(ease)
        .SetTime(time)
        .SetDelay(delay)
        .SetStart(static_cast<float>(from))
        .SetEnd(static_cast<float>(GameData::gems))
        .SetOnUpdate([self](float v, float) {
            if (self && std::isfinite(v)) self->ShowGems(static_cast<long long>(std::floor(v)));
        })
        .SetOnComplete([self] {
            IngameController* hud = self.get();
            if (!hud) return;
            hud->countingGemTween.reset();
            // The balance as it is now: a gem that landed during the count is not left off.
            hud->UpdateGemCounter();
        });
    countingGemTween = std::move(tween);
}

void IngameController::ReceiveGemAnimation() {
    // The first pooled icon that still exists.
    while (!listOfGems.empty()) {
        SceneObject* icon = listOfGems.front().get();
        listOfGems.erase(listOfGems.begin());
        if (!icon || icon->isDestroyPending()) continue;
        icon->transform().SetLocalPosition(kIconStart);
        icon->SetActive(true);
        LandAtOnceIfFlightless(*icon);
        return;
    }
    if (!gemIcon) {
        // Without an icon nothing would land to count the gem: count it now.
        Log::Warning("IngameController: no gem icon to fly; the gem is counted at once");
        ReceiveGem::CountGem();
        return;
    }
    SceneObject* icon = engine().Instantiate(gemIcon, Vector3{}, Quaternion::Identity());
    Transform* holder = gemHolder ? &gemHolder->transform() : &transform();
    if (!gemHolder)
        Log::Warning("IngameController: no gemHolder; the gem icon flies from the HUD panel");
    icon->transform().SetParent(holder, true);
    icon->transform().SetLocalPosition(kIconStart);
    icon->transform().SetLocalScale(kIconScale);
    LandAtOnceIfFlightless(*icon);
}

void IngameController::LandAtOnceIfFlightless(SceneObject& icon) {
    if (icon.GetComponent<ReceiveGem>()) return;
    // Nothing would ever land it: the gem would be lost and the icon left standing.
    Log::Warning("IngameController: gem icon '" + icon.name +
                 "' has no ReceiveGem; the gem is counted at once");
    AddGemToReusableList(&icon);
    ReceiveGem::CountGem();
}

void IngameController::AddGemToReusableList(SceneObject* gemObject) {
    if (!gemObject) {
        Log::Warning("IngameController: no gem icon to return to the pool");
        return;
    }
    const bool pooled =
        std::any_of(listOfGems.begin(), listOfGems.end(),
                    [gemObject](const Ref<SceneObject>& r) { return r.get() == gemObject; });
    // Twice in the pool, one icon would be sent on two flights at once.
    if (!pooled) listOfGems.emplace_back(gemObject);
    gemObject->SetActive(false);
}
