#pragma once
#include "platform/core/Component.h"
#include "platform/graphics/MeshRenderer.h"

// On runway part templates: bonus levels are played in the dark, so the part swaps its mesh for
// the darker one on its first frame.
class LevelPartSetup : public Component {
  public:
    Mesh darkLevelPart;

    void Start() override;
};
