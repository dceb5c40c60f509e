#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

enum class LightType { Spot, Directional, Point };

// A light the renderer reads: the object's transform gives its position and direction (+Z).
// It lights while shown and enabled.
class Light : public Component {
  public:
    LightType type = LightType::Point;
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;      // point and spot
    float spotAngle = 30;  // full cone angle in degrees, spot only

    // Shown and enabled: what the renderer draws.
    bool isLit() const { return isActiveAndEnabled() && intensity > 0; }
};
