#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "tween/Ease.h"

class PlayerController;
class PlayerCamMirror;

// The in-run HUD: drag meter, gem counter with its flying gem icons, the event caption and the
// player's mirror view.
class IngameController : public Component {
public:
    Ref<PlayerCamMirror> playerMirror;

    virtual void SetDragMeter(bool enable);
    virtual void SetGemCounter(bool enable);
    virtual void UpdateGemCounter();
    virtual void hideUI();
    // desiredFillAmount = femalePiecesCount / totalPieces.
    virtual void UpdateDragMeter(int femalePiecesCount);
    // Launches one flying gem icon.
    virtual void ReceiveGemAnimation();
    virtual void SetEventText(bool active);
    virtual void TimedGemCounter(float time, float delay, Ease ease);
    virtual void AddGemToReusableList(SceneObject* gemObject);
};
