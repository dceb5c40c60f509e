#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/SkinnedMeshRenderer.h"

// Turns a figure's blend-shape weights into its shape and keeps its pieces together. The body
// meshes are segments hung on separate bones, so one skinned mesh (the torso, the legs, a rival's
// body) is many objects: each weight scales the segments it is made of, and a segment on another
// bone is shown exactly while the object it belongs to is (a right shoe with the left, the legs'
// shins with their pelvis), since whoever dresses the figure shows and hides only that one.
class FigureShape : public Component {
  public:
    // The segment's scale at weight 100 of the shape, per axis, against its scale at weight 0;
    // several shapes on one segment multiply.
    void AddMorph(SkinnedMeshRenderer& body, int shape, SceneObject& segment, Vector3 atFull);
    // follower is shown exactly while source is shown in the hierarchy.
    void AddFollower(SceneObject& source, SceneObject& follower);

    // Writes every segment's scale from the weights and every follower's visibility.
    void Apply();

    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }

  private:
    void ShapeAll();
    struct Term {
        Ref<SkinnedMeshRenderer> body;
        int shape;
        Vector3 atFull;
    };
    struct Segment {
        Ref<SceneObject> object;
        Vector3 rest;  // the scale at weight 0, as built
        std::vector<Term> terms;
        SceneObject* shaped = nullptr;  // at the last full pass: the object and its scale then
        Vector3 applied{};
    };
    struct Follower {
        Ref<SceneObject> source, follower;
        SceneObject *sourceNow = nullptr, *followerNow = nullptr;  // as of shapedStructure_
    };
    std::vector<Segment> segments_;
    std::vector<Follower> followers_;
    // The weights and the engine's objects as they stood at the last full pass: while neither
    // has moved, every segment's scale is the one worked out then, and nothing it points at
    // has been freed.
    bool shapedOnce_ = false;
    unsigned long shapedWeights_ = 0;
    unsigned long shapedStructure_ = 0;
};
