#pragma once
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"
#include "platform/ui/PointerEvents.h"

class PlayerController;
class RivalController;

// The per-scene manager of a playable scene: waits until the scene has settled, starts the run
// (by itself or on the player's tap), plays the intro, counts gems, picks the next level's scene
// and changes scenes behind the wipe. When it is enabled it shows or hides the banner.
class GameManager : public Singleton<GameManager> {
  public:
    // The next level scene starts its run without a tap.
    static inline bool autoStartGame = true;

    static constexpr float kSettleSeconds = 0.1f;
    static constexpr float kIntroSeconds = 1.5f;

    // The wipe ChangeScene spawns; its ScreenTransition loads the destination.
    Template screenTransition;
    // Called on the manager's first frame.
    UiEvent<> OnGameStart;
    Ref<PlayerController> player;
    Ref<RivalController> rival;

    bool playingIntro = false;
    bool playing = false;
    bool gameOver = false;
    bool cheatsOpened = false;
    bool mayStart = false;

    void OnEnable() override;
    void Start() override;

    // The player's tap on the start menu.
    void StartGame();
    // The same start without a tap.
    void AutoStartGame();
    void EnableGame();
    void PlayAfterIntro();
    void StartDragMeter();
    void StartFaceCam();

    void AddToGems(bool save);
    void ChangeScene(int destination);
    void NextLevel();
    void ReloadLevel();

  private:
    void BeginIntro();
    static void SendLevelStart();
};
