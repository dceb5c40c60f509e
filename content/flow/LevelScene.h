#pragma once
#include "game/runway/PlayerController.h"

class Engine;

// A level scene (build indices 2, 3 and 4): the managers, the camera rig, and the user
// interface the run's flow touches. The runway itself arrives with the level generator.
// The scene authors the player's male build.
void BuildLevelScene(
    Engine& engine, PlayerController::CharacterModel build = PlayerController::CharacterModel::Guy);
