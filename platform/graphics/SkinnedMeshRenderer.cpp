/*
 * Keeps one weight per blend shape of the current mesh, in names and weights vectors that share an
 * index. Callers read and write by index, and a mesh change rebuilds both vectors. Stored changes
 * raise the process-wide change counter.
 */
#include "platform/graphics/SkinnedMeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= blendShapeCount()) return 0;
    return weights_[static_cast<size_t>(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= blendShapeCount()) {
        Log::Warning("Blend shape index " + std::to_string(index) + " is out of range on '" +
                     gameObject().name + "' (" + std::to_string(blendShapeCount()) + " shapes)");
        return;
    }
    // Has to come before the clamp, which lets a NaN through because its comparisons with both
    // bounds are false.
    if (std::isnan(weight)) weight = 0;
    float& stored = weights_[static_cast<size_t>(index)];
    const float next = std::clamp(weight, 0.f, kMaxWeight);
    // Told apart by their bits, so even a zero's sign counts as a change.
    if (std::memcmp(&stored, &next, sizeof next) == 0) return;
    stored = next;
    weightChanges_.fetch_add(1, std::memory_order_relaxed);
}

int SkinnedMeshRenderer::GetBlendShapeIndex(const std::string& name) const {
    auto it = std::find(names_.begin(), names_.end(), name);
    return it == names_.end() ? -1 : static_cast<int>(it - names_.begin());
}

void SkinnedMeshRenderer::OnMeshChanged() {
    const auto& next = sharedMesh().blendShapeNames;
    std::vector<float> w(next.size(), 0.f);
    // Looks names up while names_ and weights_ still describe the old mesh, so both are replaced
    // only after the loop. Shapes {A, B} weighing {10, 40} become {40, 0} for a mesh with {B, C}.
    for (size_t i = 0; i < next.size(); ++i) {
        int old = GetBlendShapeIndex(next[i]);
        if (old >= 0) w[i] = weights_[static_cast<size_t>(old)];
    }
    names_ = next;
    weights_ = std::move(w);
    weightChanges_.fetch_add(1, std::memory_order_relaxed);
}
