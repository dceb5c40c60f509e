#pragma once
#include "platform/core/Component.h"

// The boot scene's start-up: brings up the outside services, loads the save, waits for the
// remote configuration, sets the experiment flags and opens the first playable scene.
class Preloader : public Component {
  public:
    // How long the boot waits for the remote configuration before it goes on with the values
    // already active (or the defaults).
    float fetchTimeout = 5.f;

    void Awake() override;
    void Start() override;
    void ClearPrefs();
    void LoadScenes();

    bool scenesLoaded() const { return scenesLoaded_; }

  private:
    void FetchDataAsync();
    void FetchComplete(int taskState);
    bool scenesLoaded_ = false;
};
