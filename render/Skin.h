#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// What a model's mesh carries beyond its shape: the joints it is bound to (by the names of the
// rig's bones) with each vertex's four strongest influences, and its blend shapes (offsets
// from the rest shape, by name). Empty for a mesh that is neither skinned nor morphed.
struct SkinData {
    // Joint names and where each joint stood when the mesh was bound, in world axes (x already
    // mirrored like the vertices). The game's bones stand unrotated at rest, so a joint binds
    // by its position alone.
    std::vector<std::string> joints;
    std::vector<std::array<float, 3>> bindPositions;
    // Per vertex: four joint numbers and their weights (summing to 1).
    std::vector<std::array<uint16_t, 4>> vertexJoints;
    std::vector<std::array<float, 4>> vertexWeights;

    struct Target {
        std::string name;
        std::vector<std::array<float, 3>> position, normal;  // per vertex; normal may be empty
    };
    std::vector<Target> targets;

    bool skinned() const { return !joints.empty(); }
};
