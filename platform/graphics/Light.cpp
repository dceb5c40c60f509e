#include "platform/graphics/Light.h"

#include "platform/core/SceneObject.h"
