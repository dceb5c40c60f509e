#pragma once
#include <array>
#include <vector>

#include "render/MeshLibrary.h"

// Poses a skinned model on the CPU: its blend shapes first (weights 0 to 1, one per target),
// then each vertex through its joints' matrices, blended by its weights. A joint matrix is
// column-major 4x4 (as GL reads it) and takes a point of the bound mesh to the world.
namespace Skinning {

using Matrix = std::array<float, 16>;

// The world matrix of a bone from its pose (position, rotation as x y z w, scale).
Matrix BoneWorld(const float position[3], const float rotation[4], const float scale[3]);
// The joint matrix of a bone with world matrix `boneWorld` that was bound at `bind`: the bones
// stand unrotated at rest, so the bind is a move back from where the joint stood.
Matrix JointMatrix(const Matrix& boneWorld, const std::array<float, 3>& bind);

// out gets the model's vertices posed (its colours as they are); `weights` may be shorter than
// the targets (the rest at 0). A joint number past `joints` stays at the rest position.
void Pose(const MeshLibrary::MeshData& model, const std::vector<float>& weights,
          const std::vector<Matrix>& joints, std::vector<MeshLibrary::Vertex>& out);

}  // namespace Skinning
