#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class RectTransform;

// The root of a UI tree. A root canvas covers the screen: it is laid out at the reference
// resolution and scaled to the screen size, blending between matching the width (0) and the
// height (1) on a logarithmic scale, so a taller or wider phone keeps the layout's proportions.
// Its own object gets a RectTransform of screen size / scaleFactor, centred on the screen.
//
// Expand instead scales by the smaller of the two ratios: the whole reference rectangle stays on
// the screen at every shape, and the canvas grows along the other axis (taller on a long phone,
// wider on a tablet), so a layout anchored to the reference's edges never falls off the screen.
//
// Draw and hit order: canvases by sortingOrder (higher on top), then their elements in
// hierarchy order, depth first (later on top). A nested canvas draws with its root unless it
// sets overrideSorting.
class Canvas : public Component {
  public:
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

    Vector2 referenceResolution{1125, 2436};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // Used by MatchWidthOrHeight only.
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;
    bool overrideSorting = false;
    // Screen-space overlay: drawn over the 3D scene. Other modes are laid out the same way.
    bool overlay = true;

    // Pixels per canvas unit for the current screen size.
    float scaleFactor() const;
    // No canvas above this one.
    bool isRootCanvas() const;
    // The canvas whose sortingOrder applies to this one's elements.
    const Canvas& sortingCanvas() const;

    // A point in the root canvas's local space (origin at its centre) in screen pixels, and back.
    Vector2 CanvasToScreen(Vector3 p) const;
    Vector2 ScreenToCanvas(Vector2 pixels) const;

    // Re-fits a root canvas to the screen when the screen size or the scaling settings changed.
    // Elements call it before measuring; cheap when nothing changed.
    void Refresh();

    void Awake() override { Refresh(); }
    void LateUpdate() override { Refresh(); }

  private:
    float ComputeScaleFactor() const;
    struct Scaled {
        int width = 0, height = 0;
        Vector2 reference{};
        ScreenMatchMode mode = ScreenMatchMode::MatchWidthOrHeight;
        float match = 0;
        float scale = 1;
        bool valid = false;
    };
    mutable Scaled scaled_;
    int appliedWidth_ = -1, appliedHeight_ = -1;
    float appliedScale_ = 0;
    Vector2 appliedReference_{};
    bool refreshing_ = false;
};
