#pragma once
class ComponentRegistry;

// The win screen's parts and the coin displays' and effects', for the scene files.
void RegisterResultsSceneTypes(ComponentRegistry& r);
