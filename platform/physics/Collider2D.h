#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Rigidbody2D;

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
