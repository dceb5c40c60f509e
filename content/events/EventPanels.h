#pragma once
// The four events' panels on the level scenes' canvas, one builder per event, each in its own
// file. Each returns its panel, hidden: the level manager shows it when the player stands at the
// event spot.
class SceneObject;

namespace EventPanels {
SceneObject* Dance(SceneObject& canvas);
SceneObject* Sing(SceneObject& canvas);
SceneObject* Pose(SceneObject& canvas);
SceneObject* Twerk(SceneObject& canvas);
}  // namespace EventPanels
