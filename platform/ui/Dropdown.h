#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

class Text;

// A choice from a list. value() is the chosen index; setting it clamps to the options and calls
// onValueChanged when it changes. A click opens (or closes) the list; Choose picks an entry of the
// open list.
class Dropdown : public Component, public IPointerClickHandler, public ISelectHandler {
  public:
    struct OptionData {
        std::string text;
        std::string image;
    };

    std::vector<OptionData> options;
    bool interactable = true;
    Ref<Text> captionText;  // shows the chosen option's text
    UiEvent<int> onValueChanged;

    int value() const { return value_; }
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();

    bool isExpanded() const { return expanded_; }
    void Show();
    void Hide() { expanded_ = false; }
    // Picks an entry of the open list and closes it; ignored while closed or out of range.
    void Choose(int index);

    bool IsInteractable() const override;
    void OnPointerClick(PointerEventData& e) override;
    void OnDisable() override { expanded_ = false; }
    void Start() override { RefreshShownValue(); }

  private:
    int Clamp(int v) const;
    int value_ = 0;
    bool expanded_ = false;
};
