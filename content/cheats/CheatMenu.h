#pragma once
// The developer menu every scene with a user interface carries: its hidden button, the access
// code panel and the menu, on a canvas of its own above the game's screens.
class Engine;
class CheatMenu;
class SceneObject;

// Built once the scene's HUD and face cam exist, since its switches work on them. The menu and its
// button are files (content/ui/CheatMenu.json, CheatButton.json); this wires them to the scene.
// The button goes on the game's main canvas (screens): above the screens built before the call,
// below those built after it. Null when the menu's file could not be read.
CheatMenu* BuildCheatMenu(Engine& engine, SceneObject& screens);
