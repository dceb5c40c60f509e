#pragma once
#include "flow/Singleton.h"

// The per-scene manager of a playable scene.
class GameManager : public Singleton<GameManager> {
public:
    // The next level scene starts its run without a tap.
    static inline bool autoStartGame = true;
};
