#pragma once
class ShopController;
class SceneObject;

// The level scenes' tabbed shop, "shopMenu", hidden, under canvas: content/ui/Shop.json (a card
// along the bottom with a tab per slot, hair open first, and a close button), with each tab's
// page and the preview doll filled with the catalogue's pieces, so ApparelManager's catalogue
// must be in the scene. An empty panel with its controller when the file cannot be built (its
// problems are logged).
ShopController* BuildTabbedShop(SceneObject& canvas);
