#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class SceneObject;

// Keeps its object at the weighted position of its source transforms plus translationOffset,
// blended with the rest position by weight. Applied in LateUpdate, after the animation phase, so
// it follows bones the animation moved this frame. A source whose object is destroyed drops out.
class PositionConstraint : public Component {
  public:
    bool constraintActive = true;
    float weight = 1;             // 0: rest position, 1: fully constrained
    Vector3 translationOffset{};  // world-space offset added to the sources' position
    Vector3 translationAtRest{};  // local position used at weight 0 or with no live source

    int AddSource(Transform& source, float sourceWeight = 1);
    void RemoveSource(int index);
    void SetSource(int index, Transform& source, float sourceWeight = 1);
    void SetSourceWeight(int index, float sourceWeight);
    Transform* GetSource(int index) const;  // null once its object is gone
    float GetSourceWeight(int index) const;
    int sourceCount() const { return static_cast<int>(sources_.size()); }

    // Turns the constraint on without a jump: the offset becomes whatever keeps the object where
    // it is now, and the rest position its current local position.
    void ActivateKeepingPosition();

    // The position the constraint puts its object at this frame (world space).
    Vector3 ConstrainedPosition() const;
    void Apply();

    void LateUpdate() override { Apply(); }

  private:
    struct Source {
        Ref<SceneObject> object;
        float weight = 1;
    };
    bool WeightedSourcePosition(Vector3& out) const;
    Vector3 RestWorldPosition() const;
    std::vector<Source> sources_;
};
