#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

// A glow outline around the mesh of its object: the renderer draws the object's mesh a little
// larger behind it in the outline's colour, so the edge reads as a rim. It draws while the
// component is enabled and its object shown; disabling it is how the outline is switched off.
class Outline : public Component {
  public:
    Color color{1, 0.93f, 0.55f, 1};
    // How much larger the rim is than the mesh, as a fraction of the mesh's size.
    float width = 0.08f;
};
