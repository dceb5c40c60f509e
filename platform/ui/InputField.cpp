/*
 * Keeps the text of a one-line entry field and turns set strings and typed keys into a filtered,
 * length-limited value. Set and typed text goes through Filter into Assign, which stores it,
 * refreshes the labels and then raises the change event. Typing and backspace act only while
 * focused_ is true, and that flag also pairs the calls that begin and end text entry.
 */
#include "platform/ui/InputField.h"

#include <algorithm>

#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace {
// UTF-8 bytes of the form 10xxxxxx continue a character, so counting the other bytes counts
// characters.
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Byte length of the first `limit` UTF-8 characters of s.
size_t PrefixOfCharacters(const std::string& s, size_t limit) {
    // The count is compared before it grows, so the result is the start of the first character
    // past the limit. For "aéb" (4 bytes) and limit 2 it returns 3, never splitting the é.
    size_t chars = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if (!IsContinuation(static_cast<unsigned char>(s[i])) && chars++ == limit) return i;
    return s.size();
}

size_t PrefixCharacterCount(const std::string& s) {
    size_t chars = 0;
    for (char c : s)
        if (!IsContinuation(static_cast<unsigned char>(c))) ++chars;
    return chars;
}
}  // namespace

std::string InputField::Filter(std::string_view candidate, std::string_view existing) const {
    // Starting from the existing text lets the sign test see the whole value: "-4-2" becomes
    // "-42", and a minus typed after "4" is dropped.
    std::string out(existing);
    for (char ch : candidate) {
        if (contentType == ContentType::IntegerNumber) {
            bool digit = ch >= '0' && ch <= '9';
            bool sign = ch == '-' && out.empty();
            if (!digit && !sign) continue;
        } else if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) {
            continue;  // one line: no control characters
        }
        out.push_back(ch);
    }
    if (characterLimit > 0)
        out.resize(PrefixOfCharacters(out, static_cast<size_t>(characterLimit)));
    return out;
}

void InputField::Assign(std::string t, bool notify) {
    // Equal text ends here, so setting the same value again raises no event.
    if (t == text_) return;
    text_ = std::move(t);
    Show();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string_view t) {
    Assign(Filter(t, {}), true);
}
void InputField::SetTextWithoutNotify(std::string_view t) {
    Assign(Filter(t, {}), false);
}

void InputField::Show() {
    if (textComponent)
        textComponent->text = contentType == ContentType::Password
                                  ? std::string(PrefixCharacterCount(text_), '*')
                                  : text_;
    if (placeholder) placeholder->SetEnabled(text_.empty());
}

bool InputField::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void InputField::ActivateInputField() {
    // Selecting and clicking both lead here; the focus test keeps TextEntryBegins to one call per
    // edit.
    if (!IsInteractable() || focused_) return;
    focused_ = true;
    Input::TextEntryBegins();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that deactivates the field again returns at once.
    focused_ = false;
    Input::TextEntryEnds();
    onEndEdit.Invoke(text_);
}

void InputField::Update() {
    const std::string& keys = Input::typed();
    size_t at = 0;
    // Focus is tested each turn because an enter ends the edit and the remaining keys must not be
    // typed. "ab\bc" runs as "ab", a backspace, then "c".
    while (focused_ && at < keys.size()) {
        if (keys[at] == '\b') {
            ProcessBackspace();
            ++at;
            continue;
        }
        // A run of text up to the next backspace; an enter within it submits the field.
        const size_t end = std::min(keys.find('\b', at), keys.size());
        ProcessTextInput(std::string_view(keys).substr(at, end - at));
        at = end;
    }
}

void InputField::ProcessTextInput(std::string_view typed) {
    if (!focused_) return;
    size_t cut = typed.find_first_of("\r\n");
    // Text before the line break is stored first, so onEndEdit reports it; anything after the
    // break is dropped.
    Assign(Filter(typed.substr(0, cut), text_), true);
    if (cut != std::string_view::npos) Submit();
}

void InputField::ProcessBackspace() {
    if (!focused_ || text_.empty()) return;
    std::string t = text_;
    // Steps back over continuation bytes to the last character's first byte, so é loses both its
    // bytes together.
    size_t i = t.size() - 1;
    while (i > 0 && IsContinuation(static_cast<unsigned char>(t[i]))) --i;
    t.erase(i);
    Assign(std::move(t), true);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}
