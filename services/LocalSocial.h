#pragma once
#include "platform/core/Ref.h"
#include "services/SocialService.h"

// A social SDK that initialises locally after a short delay (setting "SocialFails" = 1 makes the
// initialisation fail). Testers can cover and uncover the game with SetGameShown.
class LocalSocial : public SocialService, public Lifetime {
  public:
    bool IsInitialized() const override { return initialized_; }
    void ActivateApp() override { ++activations_; }
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideApp) override;

    void SetGameShown(bool shown);
    int activations() const { return activations_; }
    int initCalls() const { return initCalls_; }

  private:
    bool initialized_ = false;
    int activations_ = 0;
    int initCalls_ = 0;
    std::function<void(bool)> onHide_;
};
