/*
 * Each Apply works the position out afresh from the live sources, carrying nothing over between
 * frames. WeightedSourcePosition averages them, ConstrainedPosition adds the offset and blends
 * with the rest position, and Apply writes the result in world space.
 */
#include "platform/animation/PositionConstraint.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

int PositionConstraint::AddSource(Transform& source, float sourceWeight) {
    sources_.push_back({Ref<SceneObject>(&source.gameObject()), sourceWeight});
    return sourceCount() - 1;
}

void PositionConstraint::RemoveSource(int index) {
    // Later sources move down one, so indices AddSource returned for them no longer match.
    if (index >= 0 && index < sourceCount()) sources_.erase(sources_.begin() + index);
}

void PositionConstraint::SetSource(int index, Transform& source, float sourceWeight) {
    if (index >= 0 && index < sourceCount())
        sources_[static_cast<size_t>(index)] = {Ref<SceneObject>(&source.gameObject()),
                                                sourceWeight};
}

void PositionConstraint::SetSourceWeight(int index, float sourceWeight) {
    if (index >= 0 && index < sourceCount())
        sources_[static_cast<size_t>(index)].weight = sourceWeight;
}

Transform* PositionConstraint::GetSource(int index) const {
    if (index < 0 || index >= sourceCount()) return nullptr;
    SceneObject* o = sources_[static_cast<size_t>(index)].object.get();
    return o ? &o->transform() : nullptr;
}

float PositionConstraint::GetSourceWeight(int index) const {
    return index >= 0 && index < sourceCount() ? sources_[static_cast<size_t>(index)].weight : 0.f;
}

bool PositionConstraint::WeightedSourcePosition(Vector3& out) const {
    Vector3 sum{};
    float total = 0;
    for (auto& s : sources_) {
        SceneObject* o = s.object.get();
        if (!o || s.weight <= 0) continue;
        sum += o->transform().position() * s.weight;
        total += s.weight;
    }
    // Dividing by the total means weights need not add up to 1: x 0 at weight 1 and x 4 at weight
    // 3 give 12 / 4 = 3. With no live source of positive weight, out is left untouched.
    if (total <= 0) return false;
    out = sum / total;
    return true;
}

Vector3 PositionConstraint::RestWorldPosition() const {
    Transform* p = transform().parent();
    return p ? p->TransformPoint(translationAtRest) : translationAtRest;
}

Vector3 PositionConstraint::ConstrainedPosition() const {
    Vector3 rest = RestWorldPosition();
    Vector3 src;
    if (!WeightedSourcePosition(src)) return rest;
    return Vector3::Lerp(rest, src + translationOffset, std::clamp(weight, 0.f, 1.f));
}

void PositionConstraint::Apply() {
    if (!constraintActive) return;
    transform().SetPosition(ConstrainedPosition());
}

void PositionConstraint::ActivateKeepingPosition() {
    translationAtRest = transform().localPosition();
    Vector3 src;
    // This makes the rest and constrained positions both equal the current one, so the object
    // stays put at any weight; with no usable source the old offset is kept.
    if (WeightedSourcePosition(src)) translationOffset = transform().position() - src;
    constraintActive = true;
}
