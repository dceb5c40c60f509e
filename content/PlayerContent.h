#pragma once
// The runway player as authored: the character with its controller, trigger volume and animation
// controller, the twelve outfits and the male clothes on the rig, the end-of-runway waypoints,
// and the apparel pick-ups the level generator lays out.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

class PlayerController;

// Builds the player in the scene being built; returns its controller.
PlayerController* BuildPlayer(Engine& engine);
// One wearable pick-up template per slot, in Item order.
std::vector<Template> WearableTemplates();
// Places the end-of-runway waypoints (world positions, in walking order) as the children of the
// scene's "targetLocations" object and hands them to the player; the runway's builder calls it
// with points past its finish line.
void SetTargetLocations(PlayerController& player, const std::vector<Vector3>& worldPositions);
