#pragma once
// The win screen of the level scenes: banner and caption, the apparel-unlock progress and offer,
// the coin count with the balance display, the multiplier meter with its reward and decline
// buttons, and the coin burst. Built hidden: showing it is what counts the level as won.
class SceneObject;
class WinBonusController;

// Adds the screen ("winMenu") to the canvas, read from content/ui/WinScreen.json; the level dots
// it moves are the HUD's ("/Canvas/ingameMenu/levelProgress"), so the HUD is built first. Null
// when the file cannot be built (its problems are logged).
WinBonusController* BuildWinScreen(SceneObject& canvas);
