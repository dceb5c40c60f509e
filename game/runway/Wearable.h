#pragma once
#include "game/state/Item.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// An apparel pick-up on the runway: the slot it fills and its two looks, the normal one and the
// simpler one some players are shown instead.
class Wearable : public Component {
  public:
    Item currentItem = Item::Wig;
    Ref<SceneObject> originalModel;
    Ref<SceneObject> lipstickABTest;

    void Start() override;
    // The simpler look, for every slot but make-up (whose normal look already is simple).
    void SetLipstickModel();
};
