#pragma once
#include "platform/Component.h"

// The home screen between levels.
class HomeController : public Component {
public:
    ~HomeController() override;
};
