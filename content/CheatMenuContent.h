#pragma once
// The developer menu every scene with a user interface carries: its hidden button, the access
// code panel and the menu, on a canvas of its own above the game's screens.
class Engine;
class CheatMenu;

// Built last, once the scene's HUD and face cam exist, since its switches work on them.
CheatMenu* BuildCheatMenu(Engine& engine);
