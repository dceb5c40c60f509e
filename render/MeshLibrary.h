#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

// The geometry scene data refers to by name, built once in code: unit shapes centred on their
// origin (a box of scale s is s big), so content sizes its models by their transform's scale.
// An unknown name is logged once and drawn as a box, so a typo shows on screen and in the log
// instead of leaving a hole.
class MeshLibrary {
  public:
    struct Vertex {
        float position[3];
        float normal[3];
        float color[4];
    };
    struct MeshData {
        std::vector<Vertex> vertices;
        std::vector<unsigned short> indices;
    };
    // A mesh on the GPU: a vertex array with its buffers bound, ready for instanced draws.
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
        float radius = 0.87f;  // bounding sphere of the unit shape, for culling
    };

    MeshLibrary() = default;
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    // The shapes' geometry without a GPU (null for an unknown name).
    static bool Build(const std::string& name, MeshData& out);
    static const std::vector<std::string>& Names();

    // Needs a current context. The vertex attributes are 0 position, 1 normal, 2 colour; the
    // caller adds its per-instance attributes to the bound array.
    const GpuMesh& Get(const std::string& name);
    // Names asked for that the library does not have (each logged once).
    const std::set<std::string>& unknownNames() const { return unknown_; }

  private:
    GpuMesh Upload(const MeshData& data);
    std::map<std::string, GpuMesh> meshes_;
    std::set<std::string> unknown_;
};
