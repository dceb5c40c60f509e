#pragma once
#include <memory>
#include <vector>

#include "game/tween/Ease.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class PlayerController;
class PlayerCamMirror;
class Text;
class Image;
class EventTween;

// The in-run HUD: drag meter, gem counter with its flying gem icons, the event caption and the
// player's mirror view.
class IngameController : public Component {
  public:
    Ref<PlayerController> player;  // refreshed every frame from the game manager
    Ref<Text> eventText;
    Ref<Text> eventButtonText;
    Ref<Image> dragMeter;
    Ref<SceneObject> dragMeterBackground;
    float totalPieces = 5;
    float desiredFillAmount = 0;
    float speed = 1.2f;
    float fillSnapThreshhold = 0.01f;
    Ref<PlayerCamMirror> playerMirror;
    Ref<SceneObject> gemCounter;
    Ref<Text> gemCounterText;
    Template gemIcon;  // the flying icon; carries a ReceiveGem
    Ref<SceneObject> gemHolder;
    Ref<SceneObject> gemAnimEndPosition;
    // Icons that have landed, hidden, waiting to fly again.
    std::vector<Ref<SceneObject>> listOfGems;
    int gems = 0;  // the balance the counter last settled on
    std::shared_ptr<EventTween> countingGemTween;

    // Where a reused or new icon starts, in gemHolder's space, and a new icon's scale.
    static constexpr Vector3 kIconStart{0, -35, 0};
    static constexpr Vector3 kIconScale{0.9f, 0.9f, 0.9f};

    void Update() override;
    void OnDestroy() override;

    virtual void FillDragMeter();
    virtual void SetDragMeter(bool enable);
    virtual void SetGemCounter(bool enable);
    virtual void UpdateGemCounter();
    virtual void hideUI();
    // desiredFillAmount = femalePiecesCount / totalPieces.
    virtual void UpdateDragMeter(int femalePiecesCount);
    // Launches one flying gem icon.
    virtual void ReceiveGemAnimation();
    virtual void SetEventText(bool active);
    // Counts the number on the counter up or down to the balance.
    virtual void TimedGemCounter(float time, float delay, Ease ease);
    virtual void AddGemToReusableList(SceneObject* gemObject);

  private:
    void ShowGems(long long value);
    // An icon without its ReceiveGem cannot fly: its gem is counted now and it goes back to the
    // pool.
    void LandAtOnceIfFlightless(SceneObject& icon);
};
