#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

// Eases its object's local position out by `offset` over `seconds` and holds it there: a walker's
// figure stepping out of the way of the player she bumped into. Only the figure moves; the
// walker's own place, walk and volume stay as the run has them.
class StepAside : public Component {
  public:
    Vector3 offset{};
    float seconds = 0.3f;

    // Steps `figure` aside by `offset`, from wherever it stands now (again if it already did).
    static StepAside* Begin(SceneObject& figure, Vector3 offset, float seconds);

    void Update() override;

  private:
    bool started_ = false, done_ = false;
    Vector3 from_{};
    float age_ = 0;
};
