#pragma once
// The runway's hazards and rivals: the templates the level generator spawns, and the rival who
// stands at an event spot.
#include <vector>

#include "platform/core/Engine.h"

class RivalController;
class SceneObject;

// Hazard templates in the generator's order: 0 the rival walker, 1 and 2 plain, 3 sweeping, 4 ...
std::vector<Template> HazardTemplates();
// Builds the event rival under the event spot and returns it (the caller sets node.rival).
RivalController* BuildEventRival(SceneObject& eventSpot);
