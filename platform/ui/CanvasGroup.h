#pragma once
#include "platform/core/Component.h"

class SceneObject;

// Fades and locks a whole UI subtree. Values combine down the hierarchy: alphas multiply,
// interactable and blocksRaycasts must hold for every group above; a group with
// ignoreParentGroups stops the walk at itself. Disabled groups have no effect.
class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined values for an object, from its own groups and its ancestors'.
    static float EffectiveAlpha(const SceneObject& obj);
    static bool AllowsInteraction(const SceneObject& obj);
    static bool AllowsRaycasts(const SceneObject& obj);
};
