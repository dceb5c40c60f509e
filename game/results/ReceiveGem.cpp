/*
 * Sends a picked-up gem icon to the HUD's gem target and turns its landing into one gem.
 * Activation starts the flight, and the flight's completion runs the landing, which can also be
 * reported by name. The in-flight flag, raised on activation and cleared by the first landing,
 * keeps a second report from paying again until the icon is shown anew.
 */
#include "game/results/ReceiveGem.h"

#include <cstdint>
#include <limits>

#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/results/IngameController.h"
#include "game/state/GameData.h"
#include "platform/animation/LocalMove.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

void ReceiveGem::Awake() {
    RegisterMethod("SetIconInactive", [this] { SetIconInactive(); });
}

IngameController* ReceiveGem::Hud() const {
    if (UIManager* ui = UIManager::Instance.get())
        if (IngameController* hud = ui->ingameMenu.get()) return hud;
    return gameObject().GetComponentInParent<IngameController>();
}

void ReceiveGem::OnEnable() {
    inFlight_ = true;
    IngameController* hud = Hud();
    SceneObject* end = hud ? hud->gemAnimEndPosition.get() : nullptr;
    // Without a target the icon stays where it is for its flight time, and still lands.
    if (!end) Log::Warning("ReceiveGem: no gemAnimEndPosition to fly to");
    const Vector3 target = end ? end->transform().localPosition() : transform().localPosition();
    Ref<ReceiveGem> self(this);
    LocalMove::Begin(gameObject(), target, tweenTime, [self] {
        if (self) self->SetIconInactive();
    });
}

void ReceiveGem::SetIconInactive() {
    if (!inFlight_) return;
    inFlight_ = false;
    // The flag is already down, so nothing Cancel sets off can land the gem twice. Stopping the
    // move matters when the landing was reported by name, before the flight ended.
    if (LocalMove* move = gameObject().GetComponent<LocalMove>()) move->Cancel();
    if (IngameController* hud = Hud()) {
        hud->AddGemToReusableList(&gameObject());
    } else {
        Log::Warning("ReceiveGem: no HUD to return the gem icon to");
        gameObject().SetActive(false);
    }
    CountGem();
}

void ReceiveGem::CountGem() {
    if (GameManager* game = GameManager::Existing()) {
        game->AddToGems(false);
        return;
    }
    // A scene without a game manager still keeps the gem the player picked up.
    Log::Warning("ReceiveGem: no GameManager; the gem goes straight into the balance");
    // At 2147483647 the balance stays put instead of overflowing.
    if (GameData::gems < std::numeric_limits<int32_t>::max()) ++GameData::gems;
    if (UIManager* ui = UIManager::Instance.get())
        if (IngameController* hud = ui->ingameMenu.get()) hud->UpdateGemCounter();
}
