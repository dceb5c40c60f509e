#pragma once
#include "platform/core/Component.h"

// The tabbed apparel shop panel.
class ShopController : public Component {
  public:
    ~ShopController() override;
};
