#include "platform/InputField.h"

#include "platform/text/Utf8.h"

namespace platform {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

Ref<InputField> InputField::s_rfFocusRequest;

size_t InputField::CountCharacters(std::string_view utf8) {
    size_t n = 0;
    for (char c : utf8)
        if (!IsContinuation(static_cast<unsigned char>(c))) ++n;
    return n;
}

// What the limit counts of a text. The UTF-16 count decodes as the conversion to UTF-16
// does, so a text within the limit always fits the wire field it is meant for.
size_t InputField::Measure(std::string_view utf8) const {
    if (!limitInUtf16Units) return CountCharacters(utf8);
    size_t units = 0;
    for (size_t pos = 0; pos < utf8.size();) units += Utf8::Next(utf8, pos) >= 0x10000 ? 2u : 1u;
    return units;
}

void InputField::SetText(std::string_view value) {
    text.clear();
    Insert(value);
}

void InputField::Insert(std::string_view utf8) {
    // Whole characters only: a limit never cuts a multi-byte character in half.
    size_t count = Measure(text);
    size_t i = 0;
    while (i < utf8.size()) {
        size_t len = 1;
        while (i + len < utf8.size() && IsContinuation(static_cast<unsigned char>(utf8[i + len]))) ++len;
        const std::string_view one = utf8.substr(i, len);
        const size_t size = Measure(one);
        if (characterLimit > 0 && count + size > static_cast<size_t>(characterLimit)) break;
        text.append(one);
        count += size;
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

void InputField::Focus() {
    m_bFocused = true;
    s_rfFocusRequest = this;
}

InputField* InputField::TakeFocusRequest() {
    InputField* field = s_rfFocusRequest.Get();
    s_rfFocusRequest.Reset();
    return field;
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
