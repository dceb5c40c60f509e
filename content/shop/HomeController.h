#pragma once
#include "platform/core/Engine.h"

class HomeController;
class SceneObject;

// The home screen's panel "homeMenu" under canvas: content/ui/Home.json (the full-screen start
// button with its prompt, the five section buttons with their badges, and the home shop's bar,
// content/ui/HomeShop.json), with each section's entries made for the catalogue's pieces, so
// ApparelManager's catalogue must be in the scene. The level scenes' empty panel when the file
// cannot be built (its problems are logged).
HomeController* BuildHomeScreen(SceneObject& canvas);

// The first-purchase tutorial's overlay, content/ui/Tutorial.json: the hand, the highlighter and
// the hint, over everything, letting every tap through to the home screen.
Template TutorialTemplate();

// How the home shop offers each piece, as the catalogue (content/catalogue.json) gives it: piece
// 0 of a slot is the cheap one (the first wig is the tutorial's), and the others mix prices,
// advertisement unlocks and both, so the player chooses. A piece the catalogue lacks is offered
// no way.
struct ShopOffer {
    bool canBuy = false;
    bool canRV = false;
    int gemPrice = 0;
    bool tutorial = false;
};
ShopOffer HomeShopOffer(int slot, int piece);
