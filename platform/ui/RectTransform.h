#pragma once
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Canvas;

// The rectangle of a UI element, laid out in its parent's rectangle by anchors, pivot, anchored
// position and size delta. Rotation (about z) and scale come from the object's Transform; the
// Transform's local position is the stored placement, so moving the Transform directly (say, a
// handle following the finger) and setting the anchored position stay in agreement.
//
// Units: rect() is in the element's local units; GetWorldCorners/GetWorldRect are screen
// pixels, mapped through the parent chain and the root Canvas's scale.
class RectTransform : public Component {
  public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    // The pivot's offset from the anchors' reference point, in the parent's local units.
    Vector2 anchoredPosition() const;

    // Changing anchors, pivot or size keeps this element's anchored position and every
    // descendant's anchored position, as a layout would.
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    // Anchors, pivot and size at once, then the anchored position when one is given: the same
    // as setting them one by one in that order, laid out once (a scene file's rectangles).
    void SetLayout(Vector2 min, Vector2 max, Vector2 pivot, Vector2 size,
                   const Vector2* anchoredPosition);
    // Anchors at the parent's edges (0,0)-(1,1) with zero size delta: fills the parent.
    void Stretch();

    // Local rectangle around the pivot (x, y = bottom-left corner).
    Rect rect() const;
    Vector2 size() const {
        Rect r = rect();
        return {r.width, r.height};
    }
    // Bottom-left, top-left, top-right, bottom-right, in screen pixels (z = 0 under a canvas).
    std::array<Vector3, 4> GetWorldCorners() const;
    // Axis-aligned bounds of the world corners, in screen pixels.
    Rect GetWorldRect() const;
    // The same bounds measured from the screen's top-left corner, y growing downwards (x, y =
    // top-left corner), as a picture of the screen or a layout check reads them.
    Rect GetScreenRect() const;
    // True when the point lies inside the (possibly rotated) rectangle.
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    // A point of this element's local space in screen pixels.
    Vector2 LocalToScreen(Vector3 local) const;
    // Pixels per local unit along x and y (the lossy scale down to the screen).
    Vector2 ScreenScale() const;

    // The root canvas above (or on) this element; null outside a canvas.
    Canvas* canvas() const;

  private:
    friend class Canvas;
    Rect ParentRect() const;
    // The measures against a parent rectangle already known (ParentRect()'s answer).
    Rect Sized(const Rect& parent) const;
    Rect RectWithinParent(const Rect& parent) const;
    Vector2 AnchoredPositionWithin(const Rect& parent) const;
    void PlaceWithin(const Rect& parent, Vector2 anchoredPosition);
    struct LaidOut;
    static void CollectLaidOut(const Transform& t, const Rect& within, long parent,
                               std::vector<LaidOut>& out);
    Vector2 AnchorReference(const Rect& parent) const;
    template <class F>
    void ChangeGeometry(F&& change);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
};
