#pragma once
#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

// A tappable control. A click (press and release over the same control) calls the onClick
// listeners, but only while the button is interactable, enabled, shown and not under a group
// that is non-interactable. A non-interactable button still takes the press, so taps on it do
// not fall through to what lies behind.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public ISelectHandler {
  public:
    bool interactable = true;
    UiEvent<> onClick;

    // The own flag, the component's state and the enclosing groups together.
    bool IsInteractable() const override;
    // Held down by the pointer right now.
    bool isPressed() const { return pressed_; }

    // Subclasses that add their own press handling call these first.
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

    // What a click does, for tools that tap by object path.
    void Press();

    void OnDisable() override { pressed_ = false; }

  private:
    bool pressed_ = false;
};
