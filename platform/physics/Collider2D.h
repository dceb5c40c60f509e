#pragma once
#include <cstddef>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Rigidbody2D;
template <class C>
class ColliderList;
template <class C>
class ContactBook;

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

  private:
    friend class ColliderList<Collider2D>;
    friend class ContactBook<Collider2D>;
    size_t slot_ = static_cast<size_t>(-1);  // in the physics world's list
    int contactCount_ = 0;
};

class Rigidbody2D : public Component {
  public:
    bool isKinematic = true;
};
