#pragma once
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

class Text;

// A one-line text entry. Selecting it (a tap) focuses it; typed text arrives through
// ProcessTextInput while focused; leaving it (deselect, Submit, DeactivateInputField) reports
// onEndEdit with the final text. Every change of the text reports onValueChanged.
//
// The content type filters what the text may hold, whether typed or set: IntegerNumber keeps
// digits and one leading minus sign; Password takes what Standard takes but shows one "*" per
// character, so a secret typed in never reaches the label. characterLimit (0 = none) counts
// characters, not bytes.
class InputField : public Component, public IPointerClickHandler, public ISelectHandler {
  public:
    enum class ContentType { Standard, IntegerNumber, Password };

    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;
    bool interactable = true;
    Ref<Text> textComponent;  // shows the text
    Ref<Text> placeholder;    // shown while the text is empty
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string_view t);
    void SetTextWithoutNotify(std::string_view t);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // Typed characters (UTF-8), appended while focused; line breaks end the edit.
    void ProcessTextInput(std::string_view typed);
    // Removes the last character while focused.
    void ProcessBackspace();
    void Submit() { DeactivateInputField(); }

    bool IsInteractable() const override;
    void OnSelect() override { ActivateInputField(); }
    void OnDeselect() override { DeactivateInputField(); }
    void OnPointerClick(PointerEventData& e) override;
    void OnDisable() override { DeactivateInputField(); }
    void Start() override { Show(); }
    // While focused, takes the keys typed since the last frame (Input::typed).
    void Update() override;

  private:
    std::string Filter(std::string_view candidate, std::string_view existing) const;
    void Assign(std::string t, bool notify);
    void Show();
    std::string text_;
    bool focused_ = false;
};
