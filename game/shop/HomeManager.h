#pragma once
#include <memory>

#include "game/tween/EventTween.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/graphics/Camera.h"

// The home scene's camera: moves its height to the part of the model the open shop section
// dresses. Only the camera's world y moves; at most one move runs at a time.
class HomeManager : public Component {
  public:
    // The home scene's instance; empty once it is gone.
    static inline Ref<HomeManager> Instance;
    static void ResetProcessState() { Instance.reset(); }

    Ref<Camera> cam;
    float upHeight = 1.608f;
    float downHeight = 0.895f;
    float defaultHeight = 0;
    std::shared_ptr<EventTween> currentTween;

    static constexpr float kMoveSeconds = 0.24f;
    static constexpr float kBackSeconds = 0.3f;

    void Awake() override;
    void OnDestroy() override;

    void MoveUp() { MoveTo(upHeight, kMoveSeconds); }
    void MoveDown() { MoveTo(downHeight, kMoveSeconds); }
    void MoveBack() { MoveTo(defaultHeight, kBackSeconds); }
    void HandleTween();

  private:
    void MoveTo(float height, float seconds);
};
