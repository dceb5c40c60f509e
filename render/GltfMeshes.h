#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "render/MeshLibrary.h"

// The meshes of a binary glTF file (.glb, as the art scripts export them) in the mesh library's
// vertex form. glTF is right-handed and the world left-handed, so x is mirrored (which also
// turns each triangle's winding to the world's); a mesh's material colour is baked into its
// vertices (times any vertex colours), since the renderer tints by the object's material and draws
// no textures. Node transforms are not applied: the art scripts author each mesh at its origin.
// A skinned mesh also brings its joints (by node name, so the rig's bones are found by theirs),
// each vertex's weights and its blend shapes (named by the mesh's extras "targetNames").
namespace GltfMeshes {

struct Named {
    std::string name;
    MeshLibrary::MeshData data;
};

// Every mesh of the file, or false with `why` for bytes that are not a whole glTF binary or a
// mesh the renderer cannot hold (more vertices than 16-bit indices reach, a primitive that is not
// triangles, an accessor out of its buffer).
bool Read(const std::vector<uint8_t>& glb, std::vector<Named>& out, std::string& why);

}  // namespace GltfMeshes
