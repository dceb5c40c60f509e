#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Button;
class Engine;
class Text;

// The local ad network's full-screen advertisement: a canvas above everything else, kept across
// scene loads, that covers the game, says it comes from the local test network, counts down in real
// time (ads play on while the game is paused) and closes with its button.
//
// A rewarded advertisement can be closed at any time, but only a countdown sat out earns the
// reward; an interstitial can be closed once its countdown has run out. Scripted runs close the
// panel by themselves at autoCloseAt seconds.
class AdPanel : public Component {
  public:
    enum class Kind { Interstitial, Rewarded };
    static constexpr int kSortingOrder = 32000;

    Kind kind = Kind::Interstitial;
    float countdown = 5;     // seconds
    float autoCloseAt = -1;  // seconds after opening; < 0: the player closes it
    std::function<void()> onCountdownEnd;
    std::function<void(bool satOut)> onClosed;  // once, when it closes

    // A new panel on its own root object "AdPanel", kept across loads.
    static AdPanel* Open(Engine& engine, Kind kind, float countdown, float autoCloseAt = -1);

    float elapsed() const { return elapsed_; }
    float remaining() const { return elapsed_ >= countdown ? 0 : countdown - elapsed_; }
    bool countdownDone() const { return countdownDone_; }
    bool closed() const { return closed_; }
    bool canClose() const { return kind == Kind::Rewarded || countdownDone_; }

    // The player's close (the button): ignored while the panel cannot be closed yet.
    void Close();

    Button* closeButton() const { return closeButton_.get(); }
    Text* countdownLabel() const { return countdownLabel_.get(); }
    Text* titleLabel() const { return titleLabel_.get(); }
    // "Local test network", with "(demo)" on the local demo.
    Text* networkLabel() const { return networkLabel_.get(); }

    void Update() override;

  private:
    void CloseNow();
    void Refresh();

    float elapsed_ = 0;
    bool countdownDone_ = false;
    bool closed_ = false;
    Ref<Button> closeButton_;
    Ref<Text> countdownLabel_;
    Ref<Text> titleLabel_;
    Ref<Text> networkLabel_;
};
