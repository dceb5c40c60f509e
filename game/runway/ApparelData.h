#pragma once
#include <string>
#include <vector>

#include "platform/graphics/Material.h"
#include "platform/graphics/MeshRenderer.h"

// The catalogue of one apparel slot, indexed by piece number: the picture on the shop's buttons
// and icons (a UI sprite by name), and the garment's mesh and material. The number of pieces in
// the slot is the number of pictures.
struct ApparelData {
    std::vector<std::string> ui;
    std::vector<Mesh> mesh;
    std::vector<Material> material;

    int pieceCount() const { return static_cast<int>(ui.size()); }
};
