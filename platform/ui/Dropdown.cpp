/*
 * Keeps a chosen index within the options, with the caption following it, and an open or closed
 * state for the list. User choices pass from Choose to SetValue, which notifies listeners; the
 * other paths that change the value stay silent. Code that edits options directly must call
 * RefreshShownValue itself.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

int Dropdown::Clamp(int v) const {
    // An empty list would give std::clamp an upper bound of -1, below its lower one.
    if (options.empty()) return 0;
    return std::clamp(v, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int v) {
    v = Clamp(v);
    if (v == value_) return;
    value_ = v;
    RefreshShownValue();
    onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int v) {
    value_ = Clamp(v);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options.push_back({t, {}});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (!captionText) return;
    // An index beyond the options, possible after they were edited directly, shows an empty
    // caption.
    captionText->text =
        value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[value_].text : "";
}

bool Dropdown::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Dropdown::Show() {
    if (IsInteractable()) expanded_ = true;
}

void Dropdown::Choose(int index) {
    if (!expanded_ || index < 0 || index >= static_cast<int>(options.size())) return;
    // Closed before the value changes, so onValueChanged listeners already see a closed list.
    expanded_ = false;
    SetValue(index);
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (expanded_)
        Hide();
    else
        Show();
}
