#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class MeshRenderer;
class SceneObject;

// A short-lived copy of a garment for show: thrown off the body it flies up and sideways with a
// spin, falls, shrinks and fades, and destroys itself; with no throw and no gravity it is the
// pop of a pick-up swelling and fading where it was taken. It carries no volume and the game
// reads nothing of it, so it changes nothing of the run.
class FlyingGarment : public Component {
  public:
    Vector3 velocity{};     // units per second
    Vector3 spin{};         // degrees per second about the world's X, Y and Z
    float gravity = 14;     // units per second squared, downwards
    float lifetime = 0.9f;  // seconds, scaled time
    float endScale = 0.3f;  // the size at the end, as a share of the size at the start
    float fadeFrom = 0.5f;  // the share of the lifetime after which it fades out
    float floorY = 0.05f;   // it lands on the runway here instead of falling through it

    // Copies what is shown of `garment` (its mesh renderers, its shown children and theirs) into
    // a new object of the scene's root at the garment's place, size and turn in the world, and
    // sets it flying. The garment itself is left as it is, shown or hidden.
    static FlyingGarment* Throw(SceneObject& garment, Vector3 velocity, Vector3 spin);

    float age() const { return age_; }

    void Start() override;
    void Update() override;

  private:
    struct Tint {
        MeshRenderer* renderer;
        Color color;
    };
    void Collect(SceneObject& o);

    float age_ = 0;
    bool started_ = false, done_ = false;
    Vector3 startScale_{1, 1, 1};
    std::vector<Tint> tints_;
};
