#pragma once
#include "platform/Component.h"

// The win screen with its coin reward and apparel-unlock progress.
class WinBonusController : public Component {
public:
    ~WinBonusController() override;
};
