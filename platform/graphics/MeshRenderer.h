#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/graphics/Material.h"

// A mesh as scene data refers to it: the renderer finds the geometry by name (the content's
// mesh library builds capsules, boxes, garments ...). Blend-shape names belong to the mesh.
struct Mesh {
    std::string name;
    std::vector<std::string> blendShapeNames;

    Mesh() = default;
    Mesh(std::string n, std::vector<std::string> shapes = {})
        : name(std::move(n)), blendShapeNames(std::move(shapes)) {}
    int blendShapeCount() const { return static_cast<int>(blendShapeNames.size()); }
    bool operator==(const Mesh&) const = default;
};

// Draws a mesh with a material at the object's transform. Holds only what the renderer reads;
// it draws while shown and enabled.
class MeshRenderer : public Component {
  public:
    Material material;
    bool castShadows = true;

    const Mesh& sharedMesh() const { return mesh_; }
    void SetSharedMesh(const Mesh& mesh);
    // Swap by name, keeping nothing of the old mesh's shapes (a library mesh has none).
    void SetSharedMesh(const std::string& meshName) { SetSharedMesh(Mesh{meshName}); }
    // Bumped on every mesh swap so the renderer rebinds geometry only when it changed.
    unsigned long meshVersion() const { return meshVersion_; }

    Color color() const { return material.color; }
    void SetColor(Color c) { material.color = c; }
    bool isVisible() const { return isActiveAndEnabled() && !mesh_.name.empty(); }

  protected:
    virtual void OnMeshChanged() {}

  private:
    Mesh mesh_;
    unsigned long meshVersion_ = 0;
};
