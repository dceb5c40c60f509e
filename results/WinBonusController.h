#pragma once
#include "platform/core/Component.h"

// The win screen with its coin reward and apparel-unlock progress.
class WinBonusController : public Component {
  public:
    ~WinBonusController() override;
};
