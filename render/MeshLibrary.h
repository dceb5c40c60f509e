#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "render/Skin.h"

// The geometry scene data refers to by name: unit shapes built once in code, and the art
// pipeline's models read from a folder of .glb files, each mesh by its own name. Both are centred
// on their origin within a unit box (a box of scale s is s big), so content sizes its models by
// their transform's scale. An unknown name is logged once and drawn as a box, so a typo shows on
// screen and in the log instead of leaving a hole.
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
        SkinData skin;  // a model's joints and blend shapes (none for the built-in shapes)
    };
    // A mesh on the GPU: a vertex array with its buffers bound, ready for instanced draws.
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
        float radius = 0.87f;  // bounding sphere of the unit shape, for culling
        // The same shape with fewer triangles, for where it covers few pixels (null: none). A
        // round shape a few pixels across looks the same with a fraction of the vertices, and
        // the footlights, eyes and joints of a runway are hundreds of them; a model's is the
        // "<name>Far" mesh its art script made beside it.
        const GpuMesh* coarse = nullptr;
        // The coarse version draws while the shape's outline spans fewer pixels than this from
        // its centre.
        float coarseBelowPixels = 0;
    };
    // Below this pixel radius a round built-in shape's polygon strays from the circle by under
    // a pixel.
    static constexpr float kCoarseShapeBelowPixels = 10;
    // A model's far version (a fifth of the triangles or fewer) shows its faces' colours and
    // outline the same below this: a pick-up down the runway, a spectator at the back.
    static constexpr float kFarModelBelowPixels = 40;
    // The version of `mesh` to draw where its bounding sphere spans `pixelRadius` pixels from
    // its centre on the target: the one place every rigid draw chooses between near and far.
    static const GpuMesh& ForSize(const GpuMesh& mesh, float pixelRadius);

    MeshLibrary() = default;
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    // The shapes' geometry without a GPU (null for an unknown name).
    static bool Build(const std::string& name, MeshData& out);
    static const std::vector<std::string>& Names();

    // Reads every .glb in `folder` (needs no context); a file that cannot be read is logged and
    // skipped, so one bad model costs its meshes, not the game. Returns the meshes read.
    size_t LoadModels(const std::string& folder);
    // The names LoadModels read, to build them ahead of the first frame.
    std::vector<std::string> ModelNames() const;
    // A model as read (null for a built-in shape or an unknown name): the skinned ones are posed
    // from it each frame.
    const MeshData* Model(const std::string& name) const;

    // Needs a current context. The vertex attributes are 0 position, 1 normal, 2 colour; the
    // caller adds its per-instance attributes to the bound array.
    const GpuMesh& Get(const std::string& name);
    // Names asked for that the library does not have (each logged once).
    const std::set<std::string>& unknownNames() const { return unknown_; }

  private:
    GpuMesh Upload(const MeshData& data);
    std::map<std::string, MeshData> models_;
    std::map<std::string, GpuMesh> meshes_;
    std::set<std::string> unknown_;
};
