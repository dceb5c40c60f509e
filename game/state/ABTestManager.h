#pragma once
#include <cstdint>

#include "platform/core/Singleton.h"

// The experiment flags, set once per launch from the remote configuration before the first
// playable scene loads.
class ABTestManager : public Singleton<ABTestManager> {
  public:
    // Back to the start-up value, as a fresh launch would have it.
    static void ResetProcessState();
    static inline bool hardLevel = false;
    static inline bool simplerItems = false;
    static inline bool interstitialActive = false;
    static inline int32_t interstitialStart = 0;
    static inline bool bannerActive = false;
    static inline int32_t bannerStart = 0;

    // Keeps the low 32 bits, as the flags are 32-bit.
    static int32_t Narrow(int64_t v) {
        return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
    }
};
