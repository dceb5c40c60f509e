#pragma once
#include <string>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Text;

// A caption that pops up by a scale curve and hides itself when the curve is over: the singing
// event's feedback ("Perfect!", "Miss") and the player's "You win" and "You lose".
class PopUpText : public Component {
  public:
    bool youWinText = false;
    bool youLoseText = false;
    // The texts a feedback pop-up picks from.
    std::vector<std::string> popUpStrings;
    // Time since the pop started to the caption's scale.
    AnimationCurve animCurve;
    Ref<Text> popUpText;
    float curveTime = 0;
    float curveTimeMax = 2;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // "You win", "You lose" or, with neither flag, a random text of popUpStrings.
    void SetPopUpText();
    // Restarts the pop of a caption already shown, with a fresh text.
    void ResetPopUpText();

  private:
    void SetRandomText();
    void Show(const std::string& text);
    bool warnedEmpty_ = false;
};
