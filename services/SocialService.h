#pragma once
#include <functional>

// The social SDK as the game reaches it.
class SocialService {
  public:
    virtual ~SocialService() = default;
    virtual bool IsInitialized() const = 0;
    virtual void ActivateApp() = 0;
    // onHideApp(true) when the game is shown again, (false) when the SDK covers it.
    virtual void Init(std::function<void()> onInitComplete,
                      std::function<void(bool isGameShown)> onHideApp) = 0;
};
