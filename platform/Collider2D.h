#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

class Rigidbody2D;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y = bottom-left
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    bool Overlaps(const Rect& o) const { return x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax(); }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
};

// Trigger areas in UI space (screen pixels), for contacts between user-interface pieces.
class Collider2D : public Component {
public:
    bool isTrigger = true;
    Vector2 offset{};
    // The collider's area on the screen, in pixels.
    virtual Rect WorldRect() const = 0;
    Rigidbody2D* attachedRigidbody() const;

    void Awake() override;
    void OnDestroy() override;
};

class Rigidbody2D : public Component {
public:
    bool isKinematic = true;
};
