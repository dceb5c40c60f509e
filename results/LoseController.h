#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// The lose screen with its revive and bribe offers. Until the screen itself is built, ResetUI
// only records that it was asked; Show opens the panel.
class LoseController : public Component {
  public:
    ~LoseController() override;

    // The offer after a lost finish and the one after a lost event; the runway shows one.
    Ref<SceneObject> bribeText;
    Ref<SceneObject> reviveText;

    virtual void ResetUI();
    virtual void Show();

    int resetUIAsked = 0;
    int showAsked = 0;
};
