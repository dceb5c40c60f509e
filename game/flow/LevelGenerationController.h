#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/graphics/Material.h"

class LevelGenerator;

// Sizes the scene's level from the saved level number before anything else in the scene has its
// first frame: how many platforms and stages, whether rivals may appear, whether this is a bonus
// (final) level, and which sky the level is played under.
class LevelGenerationController : public Component {
  public:
    Ref<LevelGenerator> levelGenerator;
    // Sky themes; a theme lasts five levels, then the next one comes round.
    std::vector<Material> skyBoxes;
    Material finalLevelSkybox;

    void Awake() override;
};
