#pragma once
#include <cstdint>
#include <string>

#include "platform/Component.h"

// The game's one gateway to the ad mediation SDK. It lives in the boot scene and survives every
// scene load.
class AdManager : public Component {
public:
    static AdManager* Instance();

    bool autoInitialization = true;
    bool initialized = false;
    int32_t interstitialCooldown = 45;

    void Awake() override;
    void Initialize();
};
