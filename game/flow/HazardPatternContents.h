#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// On hazard-pattern templates: each obstacle has a steak look and a video-game look; on its first
// frame the pattern shows one of the two sets (the steaks when the simpler items are asked for,
// otherwise a coin toss).
class HazardPatternContents : public Component {
  public:
    std::vector<Ref<SceneObject>> steakModels;
    std::vector<Ref<SceneObject>> videoGameModels;

    void Start() override;
};
