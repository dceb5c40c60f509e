#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// Swaps a model for its simpler variant when the simpler-items experiment is on.
class NoVideogameAB : public Component {
  public:
    Ref<SceneObject> originalModel;
    Ref<SceneObject> steakModel;
    void Start() override;
};
