#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

class RectTransform;

// A handle of the photoshoot that the finger drags: pressed, it follows the pointer, riding a
// little above the finger so the finger does not hide it, never above the top of the screen.
class PoseHandle : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    enum class IKHandle {
        Head = 0,
        Root = 1,
        LeftArm = 2,
        LeftLeg = 3,
        RightArm = 4,
        RightLeg = 5
    };

    Ref<RectTransform> rectTransform;
    // Which limb the handle belongs to; for the scene's readers, the code goes by field.
    IKHandle handleType = IKHandle::Root;
    bool hold = false;
    float fingerOffset = 0;  // pixels

    // Share of the screen height the handle rides above the finger.
    static constexpr float kFingerOffsetShare = 0.06f;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
};
