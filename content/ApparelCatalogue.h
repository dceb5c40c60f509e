#pragma once
class SceneObject;

// Adds the scene's apparel catalogue (an ApparelManager with the five slots' data) under parent.
void AddApparelManager(SceneObject& parent);
