#pragma once
#include "platform/Component.h"

// The tabbed apparel shop panel.
class ShopController : public Component {
public:
    ~ShopController() override;
};
