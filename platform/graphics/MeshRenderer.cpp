/*
 * Replaces the mesh; an equal one still bumps the version.
 */
#include "platform/graphics/MeshRenderer.h"

#include "platform/core/SceneObject.h"

void MeshRenderer::SetSharedMesh(const Mesh& mesh) {
    mesh_ = mesh;
    ++meshVersion_;
    OnMeshChanged();
}
