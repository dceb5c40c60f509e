#pragma once
#include <functional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/graphics/Material.h"

class EventNode;
class Judge;
class SceneObject;

// What the runway needs from the other authored parts of a level: the apparel pick-ups, the
// hazards (index 0 the rival's, named beginning "RivalHazard") and who stands at the stage's
// event spot.
struct RunwayInputs {
    std::vector<Template> wearableTemplates;
    std::vector<Template> hazardTemplates;
    std::function<void(SceneObject& eventSpot, EventNode& node)> addEventRival;
};

// Builds "levelGenerator" (useLevelGenerator true, all templates set), "LevelGenerationController"
// and "finishLine" in the scene being built.
void BuildRunway(Engine& engine, const RunwayInputs& inputs);

// The day skies a level picks from by its number (the developer menu forces one of them).
std::vector<Material> SkyThemes();

// Builds "judges" under "finishLine", past the waypoints of the walk to the judges: three judges
// at their desk, each with an animator, a "scoreBoard" (hidden, turned to the camera) and its
// "scoreText". Returned in order, left to right; the middle one is index 1.
std::vector<Judge*> BuildJudges(Engine& engine);
