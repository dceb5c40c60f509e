#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class LevelGenerator;

// Turns the level scene into one of the designers' test levels: after the level has been sized
// from the saved level number, it changes the generator's sizes and item rules before the runway
// is laid out. It must be added after the scene's LevelGenerationController, whose sizing it
// overrides. A value below zero keeps what the sizing chose; a bonus level keeps its lack of a
// stage.
class LevelVariant : public Component {
  public:
    Ref<LevelGenerator> levelGenerator;
    int32_t platformAmount = -1;
    int32_t stageAmount = -1;
    // A hard level's item rules and hazard patterns, with rivals from the first level on.
    bool expertLayout = false;
    // Every platform gets a gem group instead of items.
    bool gemsOnEveryPlatform = false;

    void Awake() override;
};
