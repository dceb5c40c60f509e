#pragma once
// The win screen of the level scenes: banner and caption, the apparel-unlock progress and offer,
// the coin count with the balance display, the multiplier meter with its reward and decline
// buttons, and the coin burst. Built hidden: showing it is what counts the level as won.
class SceneObject;
class IngameController;
class WinBonusController;

// Adds the screen ("winMenu") to the canvas; the level dots are the HUD's, when there is one.
WinBonusController* BuildWinScreen(SceneObject& canvas, IngameController* hud);
