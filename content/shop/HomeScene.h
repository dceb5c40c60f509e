#pragma once
class Engine;

// The home scene (build index 1): the managers and the home screen's panels.
void BuildHomeScene(Engine& engine);
