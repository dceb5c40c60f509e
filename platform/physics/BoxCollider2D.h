#pragma once
#include "platform/physics/Collider2D.h"

// A trigger box in UI space. Its area is its object's UI rectangle moved by `offset`; a non-zero
// `size` replaces the rectangle's size, centred on the rectangle's centre. Offset and size are in
// the object's local units, so they scale with the element. Without a RectTransform the box sits
// on the object's position.
class BoxCollider2D : public Collider2D {
  public:
    Vector2 size{};
    Rect WorldRect() const override;
};
