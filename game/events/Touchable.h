#pragma once
#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

// An invisible touch area: a UI graphic with nothing to draw that still takes pointer hits over
// its rectangle. The renderer draws images, labels and dropdowns only, so it shows nothing.
class Touchable : public Component, public IRaycastTarget {
  public:
    bool IsRaycastTarget() const override;
};
