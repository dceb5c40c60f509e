#pragma once
#include "platform/core/Component.h"

// A sweeping hazard: slides left and right across the runway between two points, at a steady
// speed, from the moment it exists (also before the run starts).
class HazardMovement : public Component {
  public:
    float pointLeftX = -2.25f;
    float pointRightX = 2.25f;
    float speed = 0.9f;   // units per second
    float direction = 1;  // +1 moving right, -1 moving left

    void Update() override;
};
