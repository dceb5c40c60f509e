#pragma once
#include "platform/core/Component.h"

// The hidden developer menu. For now only the value that outlives its scene: whether a sky theme
// was forced, so the level set-up leaves the sky alone.
class CheatMenu : public Component {
  public:
    // A sky theme was forced (kept across scene loads, false at launch).
    static inline bool overwriteTheme = false;
};
