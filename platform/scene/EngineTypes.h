#pragma once
// The engine's own components a scene file may name: the UI's rectangles, pictures, labels,
// buttons, groups and canvases, with the fields a layout sets.
class ComponentRegistry;

void RegisterEngineTypes(ComponentRegistry& registry);
