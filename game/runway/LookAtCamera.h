#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Transform;

// Keeps a board or a label facing the main camera, so it reads from wherever the camera moves.
class LookAtCamera : public Component {
  public:
    Transform* cam = nullptr;

    void Start() override;
    void Update() override;
};
