#pragma once
// The home screen and its shop as a script sees them, for the dump's "shop" object: the home
// panel (start prompt, shop open, open section, badges, section buttons' state), every home-shop
// entry's state, the tabbed shop's open tab, the advertisement lock and cooldown, and the
// tutorial's stage. Null when the scene has neither shop.
#include "platform/storage/Json.h"

class Engine;

Json ShopDump(Engine* engine);
