#pragma once
#include <string_view>

#include "platform/animation/HumanoidRig.h"
#include "platform/core/Math.h"

struct FigureBuild;

// The worn garments' meshes (content/art/models/garments.py): each modelled on the regular
// figure in the space of the bone it rides on, then filled into a unit box. size is the mesh's
// natural size and centre where that box's centre sits on the bone, as garments.txt lists them.
struct GarmentMesh {
    const char* mesh;
    HumanBone bone;
    Vector3 size;
    Vector3 centre;
};

// The garment mesh named mesh, or null for any other mesh (a built-in shape, say).
const GarmentMesh* FindGarmentMesh(std::string_view mesh);
// Every garment mesh, in garments.txt's order.
const GarmentMesh* GarmentMeshes(int& count);

// Where a garment sits on its bone and how large it is, fitted to a build: across by the
// shoulders on the chest and by the hips on the hips, up by the height.
Vector3 GarmentAt(const GarmentMesh& g, const FigureBuild& build);
Vector3 GarmentSize(const GarmentMesh& g, const FigureBuild& build);
