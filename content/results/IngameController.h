#pragma once
// The in-run HUD as the level and home scenes show it, on the 1125 x 2436 canvas: the drag meter,
// the gem counter with its flying gem icons, the event captions and the level dots. Every object
// a HUD field refers to is named after that field. Nothing here catches a tap, so whatever lies
// under the HUD (the level's full-screen start control) stays tappable.
class SceneObject;
class IngameController;
class LevelProgress;

// The "ingameMenu" panel, filling canvas, with its IngameController wired to its widgets, the
// level dots ("levelProgress") inside it and its flying gem icon, read from content/ui/Hud.json
// (the icon from content/ui/templates/GemIcon.json: a small gem picture carrying a ReceiveGem);
// the drag meter and the event caption start hidden, the run shows them. Null when the file
// cannot be built (its problems are logged).
IngameController* BuildHud(SceneObject& canvas);

// A "levelProgress" bar of five dots with the group's level numbers, at the top of parent (the
// win screen may build its own): content/ui/templates/LevelProgress.json, which the HUD's file
// uses too.
LevelProgress* BuildLevelProgress(SceneObject& parent);
