/*
 * Turns each skinned renderer into an ordinary GPU mesh whose vertices already stand in world
 * space. Pose resolves the rig's bones, has Skinning blend the vertices on the CPU and uploads the
 * result, and a second call for the same renderer and model in one frame gets the buffers already
 * filled. The frame counter ties it together: EndFrame must run once per frame, since advancing
 * the counter is what makes a pose stale and lets idle bodies expire. The size tests measure a
 * model once and reuse the figure. Posing, EndFrame and destruction issue GL calls, so they need
 * the context current.
 */
#include "render/SkinnedBodies.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace {

// A bone by name in the subtree of `root` (itself included), breadth first: the rig's bones
// lie above the pieces hung on them, so they are met first.
Transform* FindBone(Transform& root, const std::string& name) {
    std::vector<Transform*> queue{&root};
    // Walks by index because push_back may reallocate the queue, which would invalidate iterators.
    for (size_t i = 0; i < queue.size(); ++i) {
        Transform* t = queue[i];
        if (t->gameObject().name == name) return t;
        for (Transform* c : t->children()) queue.push_back(c);
    }
    return nullptr;
}

Skinning::Matrix WorldOf(const Transform& t) {
    const Vector3 p = t.position(), s = t.lossyScale();
    const Quaternion q = t.rotation();
    const float position[3] = {p.x, p.y, p.z}, rotation[4] = {q.x, q.y, q.z, q.w},
                scale[3] = {s.x, s.y, s.z};
    return Skinning::BoneWorld(position, rotation, scale);
}

}  // namespace

SkinnedBodies::~SkinnedBodies() {
    for (auto& [key, body] : bodies_) Free(body);
}

// The handles are reset after deletion, so a later Pose sees no vertex array and builds the
// buffers anew.
void SkinnedBodies::Free(Body& b) {
    if (b.gpu.vao) glDeleteVertexArrays(1, &b.gpu.vao);
    if (b.gpu.vbo) glDeleteBuffers(1, &b.gpu.vbo);
    if (b.gpu.ibo) glDeleteBuffers(1, &b.gpu.ibo);
    b.gpu = {};
}

Transform& SkinnedBodies::Root(SkinnedMeshRenderer& r) {
    return r.rootBone ? *r.rootBone : r.transform();
}

std::vector<Skinning::Matrix> SkinnedBodies::JointMatrices(SkinnedMeshRenderer& r,
                                                           const SkinData& skin,
                                                           std::vector<Ref<SceneObject>>* bones) {
    Transform& root = Root(r);
    std::vector<Ref<SceneObject>> uncached;
    if (!bones) bones = &uncached;
    // The cached list is used only if it has one live bone per joint; a single dead reference
    // rebuilds the whole list.
    bool cached = bones->size() == skin.joints.size();
    for (size_t j = 0; cached && j < bones->size(); ++j) cached = (*bones)[j].get() != nullptr;
    if (!cached) {
        // The rig's top: the root bone's parent holds the whole skeleton beside the hips.
        Transform& top = root.parent() ? *root.parent() : root;
        std::vector<Ref<SceneObject>> found;
        for (size_t j = 0; j < skin.joints.size(); ++j) {
            Transform* bone = FindBone(top, skin.joints[j]);
            if (!bone) {
                // Keyed by mesh and joint across all renderers, so ten figures sharing a mesh with
                // one absent bone give one warning.
                static std::set<std::string> told;
                const std::string key = r.sharedMesh().name + "/" + skin.joints[j];
                if (told.insert(key).second)
                    Log::Warning("SkinnedBodies: '" + r.gameObject().name + "' has no bone '" +
                                 skin.joints[j] + "' for mesh '" + r.sharedMesh().name +
                                 "'; its vertices follow '" + root.gameObject().name + "'");
                // The fallback is cached like a found bone, so the failed search is not repeated
                // every frame.
                bone = &root;
            }
            found.push_back(&bone->gameObject());
        }
        *bones = std::move(found);
    }
    // Matrices are computed afresh even when the bones came from the cache, as the bones move
    // between calls.
    std::vector<Skinning::Matrix> joints;
    joints.reserve(skin.joints.size());
    for (size_t j = 0; j < skin.joints.size(); ++j)
        joints.push_back(
            Skinning::JointMatrix(WorldOf((*bones)[j]->transform()), skin.bindPositions[j]));
    return joints;
}

bool SkinnedBodies::TooSmall(const MeshLibrary::MeshData& model, float distance) {
    // A span of 0.2 is too small at distance 25 (0.2 < 0.25) but not at 15 (0.2 > 0.15).
    return Span(model) < 0.01f * distance;
}

bool SkinnedBodies::Far(const MeshLibrary::MeshData& model, float distance) {
    return Span(model) < 0.12f * distance;
}

// The longest side of the box around the unposed vertices, so neither pose nor object scale
// counts. A model without vertices gives 0.
float SkinnedBodies::Span(const MeshLibrary::MeshData& model) {
    auto it = spans_.find(&model);
    if (it == spans_.end()) {
        float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
        for (const MeshLibrary::Vertex& v : model.vertices)
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], v.position[k]);
                hi[k] = std::max(hi[k], v.position[k]);
            }
        float span = 0;
        for (int k = 0; k < 3; ++k) span = std::max(span, hi[k] - lo[k]);
        it = spans_.emplace(&model, span).first;
    }
    return it->second;
}

const MeshLibrary::GpuMesh* SkinnedBodies::Pose(SkinnedMeshRenderer& r,
                                                const MeshLibrary::MeshData& model) {
    if (!model.skin.skinned() || model.vertices.empty()) return nullptr;
    Body& b = bodies_[&r];
    // The map key is a bare address that a new renderer may reuse, so the reference is checked
    // too. The bones are cleared with the model because two models with equally many joints would
    // pass the size check in JointMatrices.
    if (b.renderer.get() != &r || b.model != &model) {
        Free(b);
        b.renderer = &r;
        b.model = &model;
        b.bones.clear();
    }
    b.lastFrame = frame_;
    // The vertex array is tested as well: switching models within a frame frees the buffers but
    // leaves posedAt at the current frame.
    if (b.posedAt == frame_ && b.gpu.vao) return &b.gpu;
    b.posedAt = frame_;

    std::vector<float> weights(model.skin.targets.size(), 0.f);
    for (size_t t = 0; t < weights.size(); ++t) {
        // A shape the renderer does not have keeps weight 0; one at kMaxWeight becomes 1 and
        // applies its offsets in full.
        const int i = r.GetBlendShapeIndex(model.skin.targets[t].name);
        if (i >= 0) weights[t] = r.GetBlendShapeWeight(i) / SkinnedMeshRenderer::kMaxWeight;
    }
    Skinning::Pose(model, weights, JointMatrices(r, model.skin, &b.bones), b.posed);

    const auto bytes = static_cast<GLsizeiptr>(b.posed.size() * sizeof(MeshLibrary::Vertex));
    if (!b.gpu.vao) {
        glGenVertexArrays(1, &b.gpu.vao);
        glGenBuffers(1, &b.gpu.vbo);
        glGenBuffers(1, &b.gpu.ibo);
        glBindVertexArray(b.gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, b.gpu.vbo);
        glBufferData(GL_ARRAY_BUFFER, bytes, b.posed.data(), GL_STREAM_DRAW);
        // The vertex array records this binding, so it must be bound by now. Posing moves vertices
        // but never changes the triangles, so the indices are uploaded only here.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.gpu.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(model.indices.size() * sizeof(unsigned short)),
                     model.indices.data(), GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(MeshLibrary::Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(
            0, 3, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(offsetof(MeshLibrary::Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshLibrary::Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshLibrary::Vertex, color)));
        glBindVertexArray(0);
        b.gpu.indexCount = static_cast<int>(model.indices.size());
        b.gpu.radius = 1.5f;
    } else {
        glBindBuffer(GL_ARRAY_BUFFER, b.gpu.vbo);
        // A fresh store each frame, so the driver need not wait for last frame's draw.
        glBufferData(GL_ARRAY_BUFFER, bytes, b.posed.data(), GL_STREAM_DRAW);
    }
    // Points into the map entry, so it holds until EndFrame drops the body; posing the renderer
    // with another model replaces its contents.
    return &b.gpu;
}

void SkinnedBodies::EndFrame() {
    ++frame_;
    for (auto it = bodies_.begin(); it != bodies_.end();) {
        Body& b = it->second;
        // A body last posed in frame 10 goes when the counter reaches 131, after 120 frames
        // without a pose.
        if (!b.renderer.get() || frame_ - b.lastFrame > 120) {
            Free(b);
            it = bodies_.erase(it);
        } else {
            ++it;
        }
    }
}
