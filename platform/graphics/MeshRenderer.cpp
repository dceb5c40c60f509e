/*
 * Swaps the mesh, raising its version before the change hook runs.
 */
#include "platform/graphics/MeshRenderer.h"

void MeshRenderer::SetSharedMesh(const Mesh& mesh) {
    mesh_ = mesh;
    ++meshVersion_;
    OnMeshChanged();
}
