#pragma once
// The dress-up model of the home scene: a figure with its male face, torso and legs, the drag
// torso and legs, one garment per catalogue piece of each slot, a pair of earrings per make-up
// piece, the two shoulder fittings and an animator that knows "EventIdle". Every object a field
// of Dressup refers to is named as the field; list entries are named by slot and piece number
// ("hairList/hair2", "jewelryList/jewelry3").
#include "platform/core/Math.h"

class Dressup;
class SceneObject;

// Builds the model as "dressupModel" under parent (or at the root when null) at a world
// position, facing +Z (the home camera's side).
Dressup* BuildDressupModel(SceneObject* parent, Vector3 at = {});
