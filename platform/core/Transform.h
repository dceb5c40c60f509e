#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

class SceneObject;

// Position, rotation and scale of a scene object, local to its parent, and the hierarchy.
//
// The world pose is cached: reading it walks no parents unless something changed. Local values
// are written through the setters, which mark this transform and its subtree as changed (as does
// re-parenting); the next world read recomputes only the changed chain.
class alignas(64) Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& gameObject() const { return owner_; }

    // Writing the value a transform already has (layouts and constraints do, every frame) leaves
    // the cached poses of its subtree alone.
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        if (p == localPosition_) return;
        localPosition_ = p;
        ++placeVersion_;
        Invalidate();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        if (q == localRotation_) return;
        localRotation_ = q;
        Invalidate();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        if (s == localScale_) return;
        localScale_ = s;
        ++placeVersion_;
        Invalidate();
    }

    Vector3 position() const { return World().position; }
    void SetPosition(Vector3 world);
    Quaternion rotation() const { return World().rotation; }
    void SetRotation(Quaternion world);
    Vector3 lossyScale() const { return World().lossyScale; }
    // A number that moves on whenever the world pose changes after it was read, for caches of
    // what depends on the pose (trigger bounds) to compare instead of the pose.
    unsigned long worldVersion() const {
        World();
        return worldVersion_;
    }
    // True when the pose is up to date and has not changed since worldVersion() gave this
    // number: a check that, unlike reading the version, never brings the pose up to date.
    bool UnchangedSince(unsigned long version) const {
        return !worldDirty_ && worldVersion_ == version;
    }
    // A number that moves on whenever the local position or scale is written with a new value
    // (a turn of its own leaves it), read without bringing the pose up to date: with the
    // parent's worldVersion() it tells whether the world place of the object's origin, and the
    // scale about it, can have changed. It wraps after 2^32 writes, far more than any one
    // transform takes between two looks of a cache.
    uint32_t placeVersion() const { return placeVersion_; }
    Vector3 TransformPoint(Vector3 local) const {
        const Pose& w = World();
        return w.position + w.axisX * local.x + w.axisY * local.y + w.axisZ * local.z;
    }
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 forward() const { return rotation() * Vector3{0, 0, 1}; }
    Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
    Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }

    Transform* parent() const { return parent_; }
    // Re-parents; keeps the world pose when worldPositionStays, else keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    size_t GetSiblingIndex() const;
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // "a/b/c" relative to this transform, matching child names; null when missing.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;
    Transform* root();

  private:
    friend class SceneObject;
    friend class Engine;
    // The world pose: the local-to-world matrix as its three scaled axes and its origin, the
    // rotation, and the product of the scales down the chain.
    struct Pose {
        Vector3 axisX{1, 0, 0}, axisY{0, 1, 0}, axisZ{0, 0, 1};
        Vector3 position{};
        Quaternion rotation{};
        Vector3 lossyScale{1, 1, 1};
    };
    const Pose& World() const {
        if (worldDirty_) RefreshWorld();
        return world_;
    }
    void RefreshWorld() const;
    void RefreshFromParent() const;  // the parent's pose is up to date
    // Marks this transform and its subtree as changed. A changed transform's subtree is always
    // all changed (a world read refreshes the parents first), so the walk stops at one.
    void Invalidate() {
        if (!worldDirty_) MarkChanged();
    }
    void MarkChanged();  // Invalidate's walk, from a pose that was up to date
    void DetachFromParent();
    // What a frame of thousands of moving objects reads and writes of each (the local values,
    // whether the pose is up to date, the parent the trigger bounds follow) comes first, in one
    // cache line; the world pose, read far less often, after it.
    Transform* parent_ = nullptr;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    unsigned long worldVersion_ = 0;  // moves on when the pose goes from up to date to changed
    uint32_t placeVersion_ = 0;
    mutable bool worldDirty_ = true;
    SceneObject& owner_;
    std::vector<Transform*> children_;
    mutable Pose world_;
};
