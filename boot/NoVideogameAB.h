#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

// Swaps a model for its simpler variant when the simpler-items experiment is on.
class NoVideogameAB : public Component {
public:
    Ref<SceneObject> originalModel;
    Ref<SceneObject> steakModel;
    void Start() override;
};
