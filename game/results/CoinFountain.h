#pragma once
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// Bursts a spray of coins from one UI element towards another each time it is shown.
class CoinFountain : public Component {
  public:
    static constexpr int kBurst = 20;

    Ref<SceneObject> Target;  // where the coins fly to
    Ref<SceneObject> Origin;  // where they start
    Template CoinTemplate;    // one coin; carries a CoinParticle

    void OnEnable() override;

    void SpawnCoins(int amount);
};
