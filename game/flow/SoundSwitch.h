#pragma once

// The player's sound switch, on the home screen and in the developer menu: off by default, kept
// in the stored setting "SoundOn". A playable scene still starts at volume 0 (GameManager); right
// after, while the switch is on, it plays at full volume. A tester's --sound (?sound in the page)
// turns it on for one run without storing anything.
class SoundSwitch {
  public:
    static constexpr const char* kSetting = "SoundOn";
    static bool IsOn();
    // Stores the switch and sets the volume it stands for at once.
    static void Set(bool on);
    static void Toggle() { Set(!IsOn()); }
    // For this run only (--sound); never stored.
    static void TurnOnForThisRun();
    // Full volume while the switch is on; leaves the volume alone otherwise.
    static void Apply();
    // Back to the start-up value, as a fresh launch would have it.
    static void ResetProcessState();

  private:
    static inline bool forThisRun_ = false;
};
