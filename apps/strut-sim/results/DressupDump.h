#pragma once
// The dress-up model as a script sees it, for the dump's "dressup" object: the piece shown per
// slot, the face, torso and legs swaps, the jewellery, the shown garments and the animator's
// state. Null when the scene has no model.
#include "platform/storage/Json.h"

class Engine;

Json DressupDump(Engine* engine);
