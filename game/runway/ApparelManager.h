#pragma once
#include <string_view>

#include "game/runway/ApparelData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// The apparel catalogue of the scene: one data asset per slot, read by the shop, the win screen
// and the unlock progress for the pieces' pictures. One instance, reached through `instance`,
// which reads empty once its object is gone.
class ApparelManager : public Component {
  public:
    static inline Ref<ApparelManager> instance;
    static void ResetProcessState() { instance.reset(); }

    ApparelData hairData, makeupData, topData, skirtData, heelData;

    // The asset of a slot key ("hair", "makeup", "top", "skirt", "heel"); null for any other key.
    const ApparelData* DataFor(std::string_view slotKey) const;

    void Awake() override { instance = this; }
};
