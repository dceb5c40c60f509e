#pragma once
#include "platform/core/Component.h"

// The win screen with its coin reward and apparel-unlock progress. Until the screen itself is
// built, ResetUI only records that it was asked; Show opens the panel.
class WinBonusController : public Component {
  public:
    ~WinBonusController() override;

    virtual void ResetUI();
    virtual void Show();

    int resetUIAsked = 0;
    int showAsked = 0;
};
