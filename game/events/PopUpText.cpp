#include "game/events/PopUpText.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"

void PopUpText::OnEnable() {
    SetPopUpText();
    curveTime = 0;
}

void PopUpText::Update() {
    if (curveTime < curveTimeMax) {
        curveTime += Time::deltaTime();
        const float s = animCurve.Evaluate(curveTime);
        transform().SetLocalScale({s, s, s});
    } else {
        // Hiding clears the win and lose flags, so the next showing picks its own text.
        gameObject().SetActive(false);
    }
}

void PopUpText::OnDisable() {
    youWinText = false;
    youLoseText = false;
}

void PopUpText::SetPopUpText() {
    if (youWinText)
        Show("You win");
    else if (youLoseText)
        Show("You lose");
    else
        SetRandomText();
}

void PopUpText::ResetPopUpText() {
    curveTime = 0;
    SetPopUpText();
}

void PopUpText::SetRandomText() {
    if (popUpStrings.empty()) {
        if (!warnedEmpty_)
            Log::Warning("PopUpText '" + gameObject().name + "' has no texts to pop up");
        warnedEmpty_ = true;
        Show("");
        return;
    }
    // Two pops in a row never show the same text: draw among the texts that differ from the
    // one shown. Only when there are none (a single text, or all alike) does it show again.
    const std::string shown = popUpText ? popUpText->text : std::string();
    std::vector<size_t> differing;
    for (size_t i = 0; i < popUpStrings.size(); ++i)
        if (popUpStrings[i] != shown) differing.push_back(i);
    if (differing.empty()) {
        Show(popUpStrings[static_cast<size_t>(
            Random::Range(0, static_cast<int>(popUpStrings.size())))]);
        return;
    }
    Show(popUpStrings[differing[static_cast<size_t>(
        Random::Range(0, static_cast<int>(differing.size())))]]);
}

void PopUpText::Show(const std::string& text) {
    if (Text* label = popUpText.get()) label->text = text;
}
