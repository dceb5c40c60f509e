#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerEvents.h"

// A text label on a UI rectangle. font names a face of the game's data (empty: the body face).
class Text : public Component, public IRaycastTarget {
  public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    std::string text;
    Color color{0.2f, 0.2f, 0.2f, 1};
    int fontSize = 14;
    std::string font;
    Alignment alignment = Alignment::UpperLeft;
    // A rim round every letter in this colour, outlineWidth canvas units wide (0: none), drawn
    // under the letters so a caption reads over whatever the scene puts behind it. It fades with
    // the text's own alpha.
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 0;
    bool raycastTarget = true;

    bool IsRaycastTarget() const override { return raycastTarget; }
    // A label is never a touch area of its own: at alpha 0 it shows nothing and takes no taps.
    bool IsFadedOut() const override { return !(color.a > 0); }
};
