/*
 * Local writes only mark poses stale: MarkChanged carries the mark down the subtree, and the next
 * world read lands in RefreshWorld, which recomputes stale ancestors before this transform. World
 * setters convert the value into the parent's space and hand it to the local setters, so they
 * share that path. Each link is stored twice, in parent_ and in the parent's children_, and
 * re-parenting updates both.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

void Transform::SetPosition(Vector3 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quaternion world) {
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * world : world);
}

void Transform::MarkChanged() {
    worldDirty_ = true;
    ++worldVersion_;
    if (children_.empty()) return;
    static thread_local std::vector<Transform*> stack;  // reused: a move allocates nothing
    stack.assign(children_.begin(), children_.end());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        // Everything beneath a stale transform is stale already, so its branch is skipped and its
        // version moves once per change from fresh to stale, however many writes follow.
        if (t->worldDirty_) continue;
        t->worldDirty_ = true;
        ++t->worldVersion_;
        stack.insert(stack.end(), t->children_.begin(), t->children_.end());
    }
}

void Transform::RefreshWorld() const {
    if (parent_ && parent_->worldDirty_) {
        // The changed part of the chain, refreshed from the top down without recursion, so a
        // deep hierarchy costs no stack.
        static thread_local std::vector<const Transform*> chain;
        chain.clear();
        // Collects stale ancestors nearest first and stops at the first fresh one. For R > A > B
        // with all stale, reading B gathers A, R; the reverse walk refreshes R, then A, so each
        // reads a finished parent pose.
        for (const Transform* t = parent_; t && t->worldDirty_; t = t->parent_) chain.push_back(t);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->RefreshFromParent();
    }
    RefreshFromParent();
}

void Transform::RefreshFromParent() const {
    const Vector3 s = localScale_;
    const Quaternion& q = localRotation_;
    const Vector3 x = q * Vector3{s.x, 0, 0}, y = q * Vector3{0, s.y, 0},
                  z = q * Vector3{0, 0, s.z};
    Pose& w = world_;
    if (parent_) {
        const Pose& pw = parent_->world_;
        auto toWorld = [&pw](Vector3 v) {
            return pw.axisX * v.x + pw.axisY * v.y + pw.axisZ * v.z;
        };
        w.axisX = toWorld(x);
        w.axisY = toWorld(y);
        w.axisZ = toWorld(z);
        w.position = pw.position + toWorld(localPosition_);
        w.rotation = pw.rotation * q;
        // A per-axis product that ignores rotation, so it can differ from the axis lengths: under
        // a parent scaled (2,1,1), a child turned 90 degrees about Z has an axisX of length 1 but
        // a lossyScale.x of 2.
        w.lossyScale = Vector3::Scale(pw.lossyScale, s);
    } else {
        w.axisX = x;
        w.axisY = y;
        w.axisZ = z;
        w.position = localPosition_;
        w.rotation = q;
        w.lossyScale = s;
    }
    worldDirty_ = false;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Recursion undoes the outermost transform first. With an unrotated root at x = 10 and scale
    // 2, world x = 14 becomes (14 - 10) / 2 = 2.
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = localRotation_.Inverse() * (p - localPosition_);
    // A zero scale has no inverse; that axis yields 0 instead of infinity.
    auto inv = [](float s) { return s != 0 ? 1.f / s : 0.f; };
    return {p.x * inv(localScale_.x), p.y * inv(localScale_.y), p.z * inv(localScale_.z)};
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // Read before detaching, while the old parent still defines the pose. The read also leaves
    // this pose fresh, so Invalidate below really marks the subtree.
    Vector3 wp = position();
    Quaternion wr = rotation();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    Invalidate();
    // The local scale is left alone, so lossyScale may change with the new parent.
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
    }
    owner_.OnParentChanged();
}

size_t Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<size_t>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    sib.push_back(this);
}

void Transform::SetAsFirstSibling() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    sib.insert(sib.begin(), this);
}

// An empty path returns this transform. The first child with a matching name is taken without
// backtracking, so a later namesake is not searched.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto* c : cur->children_)
            if (c->owner_.name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

// Counts a transform as its own child.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}
