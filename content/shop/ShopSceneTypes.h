#pragma once
class ComponentRegistry;

// The home screen's and the shops' components, as their scene files name them
// (content/ui/Home.json, HomeShop.json, Shop.json and their entries' templates).
void RegisterShopSceneTypes(ComponentRegistry& r);
