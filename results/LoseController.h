#pragma once
#include "platform/core/Component.h"

// The lose screen with its revive and bribe offers.
class LoseController : public Component {
  public:
    ~LoseController() override;
};
