#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerEvents.h"

// A picture on a UI rectangle: a sprite by name (empty: a plain colour), a tint, and for Filled
// images the part shown, from fillOrigin by fillMethod. A non-empty overrideSprite is drawn in
// place of sprite (a richer picture over the one the game logic names, which stays as it is).
// Radial360 sweeps a whole turn about the rectangle's centre, Radial180 half a turn (a half-dial:
// the fill never crosses to the far side of the starting edge, even when full); both start at the
// side fillOrigin names.
class Image : public Component, public IRaycastTarget {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360, Radial180 };
    // fillOrigin values per method (Radial180 takes the Origin360 values).
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin360 { Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3 };

    std::string sprite;
    std::string overrideSprite;
    Color color{};
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    bool raycastTarget = true;

    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; a value that is not a number counts as 0.
    void SetFillAmount(float v);

    bool IsRaycastTarget() const override { return raycastTarget; }
    // A picture (an image with a sprite) at alpha 0 shows nothing and takes no taps. A plain
    // image, without a sprite, drawn clear is how a touch area is made (a full-screen start
    // control, a panel that keeps taps off what lies behind it): it takes taps at any alpha.
    bool IsFadedOut() const override {
        return !(sprite.empty() && overrideSprite.empty()) && !(color.a > 0);
    }

  private:
    float fillAmount_ = 1;
};
