#pragma once
class ShopController;
class SceneObject;

// The level scenes' tabbed shop inside its panel: a card along the bottom with a tab per slot
// (hair open first), each tab a page of the slot's pieces, and a close button. The entries show
// the catalogue's pieces, so ApparelManager's catalogue must be in the scene.
void BuildTabbedShop(ShopController& shop, SceneObject& panel);
