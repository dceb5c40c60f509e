#pragma once
#include "platform/Component.h"

// Holder of the scene's main user-interface panels.
class UIManager : public Component {
public:
    // The tutorial is to run.
    static inline bool doTutorial = false;
};
