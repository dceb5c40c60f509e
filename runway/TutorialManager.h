#pragma once
#include "platform/core/Component.h"

// Walks a first-time player through buying a first piece on the home screen. Spawned by the UI
// manager from its tutorial template.
class TutorialManager : public Component {
  public:
    ~TutorialManager() override;

    enum class Type { None = 0, OpenShop = 1, Buy = 2, CloseShop = 3, Play = 4 };
};
