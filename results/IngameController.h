#pragma once
#include "platform/core/Component.h"

// The in-run HUD: drag meter, gem counter and the player's mirror view.
class IngameController : public Component {
public:
    virtual void SetDragMeter(bool enable);
    virtual void SetGemCounter(bool enable);
    virtual void UpdateGemCounter();
    virtual void hideUI();
};
