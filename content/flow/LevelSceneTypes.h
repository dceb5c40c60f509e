#pragma once
// The level scene's own components as content/scenes/Level.scene.json names them: the managers
// of the camera rig, the level, the sound board, the render quality and the game.
class ComponentRegistry;

void RegisterLevelSceneTypes(ComponentRegistry& registry);
