#pragma once
#include "platform/core/Component.h"

// The home screen between levels.
class HomeController : public Component {
  public:
    ~HomeController() override;
};
