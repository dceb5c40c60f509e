#pragma once
// The four events' panels on the level scenes' canvas, each read from its file under
// content/ui/ (EventDance.json, EventSing.json, EventPose.json, EventTwerk.json) with what the
// files cannot say added by code, one event per source file. Each returns its panel, hidden: the
// level manager shows it when the player stands at the event spot. Null when the panel's file
// cannot be read (its problems are logged).
class SceneObject;

namespace EventPanels {
SceneObject* Dance(SceneObject& canvas);
SceneObject* Sing(SceneObject& canvas);
SceneObject* Pose(SceneObject& canvas);
SceneObject* Twerk(SceneObject& canvas);
}  // namespace EventPanels
