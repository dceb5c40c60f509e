#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// The two kinds of runway part.
enum class LevelPart { Platform = 0, Stage = 1 };

// On each runway part template: what kind of part it is and where it ends, so the generator can
// lay the next part on from there.
class LevelPartData : public Component {
  public:
    LevelPart currentLevelPart = LevelPart::Platform;
    // A child whose world z marks the end of the part.
    Ref<SceneObject> endPosition;
};
