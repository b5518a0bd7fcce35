#include "platform/InputField.h"

namespace platform {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

size_t InputField::CountCharacters(std::string_view utf8) {
    size_t n = 0;
    for (char c : utf8)
        if (!IsContinuation(static_cast<unsigned char>(c))) ++n;
    return n;
}

void InputField::SetText(std::string_view value) {
    text.clear();
    Insert(value);
}

void InputField::Insert(std::string_view utf8) {
    // Whole characters only: a limit never cuts a multi-byte character in half.
    size_t count = CountCharacters(text);
    size_t i = 0;
    while (i < utf8.size()) {
        size_t len = 1;
        while (i + len < utf8.size() && IsContinuation(static_cast<unsigned char>(utf8[i + len]))) ++len;
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        text.append(utf8.substr(i, len));
        ++count;
        i += len;
    }
}

void InputField::Backspace() {
    while (!text.empty()) {
        const unsigned char c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if (!IsContinuation(c)) break;
    }
}

void InputField::EndEdit() {
    m_bFocused = false;
    const std::string copy = text;  // a listener may change the text
    Binding::InvokeAll(onEndEdit, copy);
    for (size_t i = 0; i < m_listeners.size(); ++i) {
        auto l = m_listeners[i];
        if (l) l(copy);
    }
}

}  // namespace platform
