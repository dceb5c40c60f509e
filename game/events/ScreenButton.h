#pragma once
#include "platform/core/Math.h"
#include "platform/ui/Button.h"

// A button that follows a held finger: while it is held, mouseChanged is how far the pointer
// moved since the previous frame, in pixels.
class ScreenButton : public Button {
  public:
    bool held = false;
    // Pointer position at the last update.
    Vector3 mousePosition{};
    // Pointer movement since the previous update, in pixels.
    Vector3 mouseChanged{};

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void Update() override;
    // Hidden under the finger, it hears no release: hiding lets go, as it does for any button.
    void OnDisable() override;
};
