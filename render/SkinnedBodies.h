#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "render/MeshLibrary.h"
#include "render/Skinning.h"

class Transform;

// The skinned models on screen: each renderer showing one gets its own vertex buffer, posed
// on the CPU every frame from the bones of its rig (found by the joints' names under the
// renderer's root bone) and its blend-shape weights, and drawn like any mesh at the world's
// origin (the joints' matrices already carry the figure's place).
class SkinnedBodies {
  public:
    SkinnedBodies() = default;
    ~SkinnedBodies();
    SkinnedBodies(const SkinnedBodies&) = delete;
    SkinnedBodies& operator=(const SkinnedBodies&) = delete;

    // The posed mesh of the renderer this frame (needs a current context), or null when the
    // model has no skin.
    const MeshLibrary::GpuMesh* Pose(SkinnedMeshRenderer& renderer,
                                     const MeshLibrary::MeshData& model);
    // Where the figure stands, for culling and its shadow: the root bone (or the object).
    static Transform& Root(SkinnedMeshRenderer& renderer);
    // Frees the buffers of renderers not drawn for a while (call once per frame).
    void EndFrame();

    // The joint matrices of a renderer's rig for a model, as Pose uses them: a joint whose bone
    // cannot be found follows the root (and is named once in the log). `bones` keeps the bones
    // found for the next frame, looked up again only when one of them is gone.
    static std::vector<Skinning::Matrix> JointMatrices(
        SkinnedMeshRenderer& renderer, const SkinData& skin,
        std::vector<Ref<SceneObject>>* bones = nullptr);
    // Whether a model is too small to see from `distance` away (under about half a degree
    // across): a face's features on a figure far down the runway are not posed or drawn.
    bool TooSmall(const MeshLibrary::MeshData& model, float distance);
    // Whether it is small enough on screen (under about seven degrees across: a figure fifteen
    // units off) for its lighter version to do.
    bool Far(const MeshLibrary::MeshData& model, float distance);

  private:
    float Span(const MeshLibrary::MeshData& model);
    struct Body {
        Ref<SkinnedMeshRenderer> renderer;
        const MeshLibrary::MeshData* model = nullptr;  // near or far, the buffers are its
        MeshLibrary::GpuMesh gpu;
        std::vector<MeshLibrary::Vertex> posed;
        std::vector<Ref<SceneObject>> bones;
        unsigned long lastFrame = 0;
        unsigned long posedAt = ~0ul;  // the frame it was last posed in (a second camera reuses it)
    };
    std::map<const SkinnedMeshRenderer*, Body> bodies_;
    std::map<const MeshLibrary::MeshData*, float> spans_;
    unsigned long frame_ = 0;
    void Free(Body& b);
};
