#pragma once
#include <atomic>
#include <string>
#include <vector>

#include "platform/graphics/MeshRenderer.h"

class Transform;

// A mesh deformed by the character's rig and by blend shapes. Weights run from 0 to 100 like
// the authored body-shape tables; out-of-range writes are clamped, unknown indices are ignored
// with a warning.
class SkinnedMeshRenderer : public MeshRenderer {
  public:
    int blendShapeCount() const { return static_cast<int>(weights_.size()); }
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);
    // -1 when the mesh has no shape of that name.
    int GetBlendShapeIndex(const std::string& name) const;
    const std::vector<float>& blendShapeWeights() const { return weights_; }
    // How many times any renderer's weights have changed, in this process: what is worked out
    // from weights every frame (a figure's shape) is worked out again only when it moves.
    static unsigned long weightChanges() { return weightChanges_.load(std::memory_order_relaxed); }

    // The rig's root the renderer poses this mesh with (null: the object's own transform).
    Transform* rootBone = nullptr;

    static constexpr float kMaxWeight = 100.f;

  protected:
    // A new mesh keeps the weights of shapes with the same name, others start at 0.
    void OnMeshChanged() override;

  private:
    std::vector<std::string> names_;
    std::vector<float> weights_;
    static inline std::atomic<unsigned long> weightChanges_{0};
};
