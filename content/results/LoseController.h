#pragma once
// The lose screen as the level scenes show it, on the 1125 x 2436 canvas: a dark tint over the
// runway, the failure caption, the box with the offer (the bribe after a lost finish, the revive
// after a lost event), its countdown ring and number and the advertisement button, and the
// decline link below. Every object a LoseController field refers to is named after that field.
class LoseController;
class SceneObject;

// The "loseMenu" panel, filling canvas, with its LoseController wired to the screen; hidden: the
// runway shows it when a level is lost.
LoseController* BuildLoseScreen(SceneObject& canvas);
