#include "platform/text/TextEdit.h"

#include "platform/text/Utf8.h"

namespace platform {

TextEdit::TextEdit() {
    m_text.reserve(256);
    m_display.reserve(256);
}

void TextEdit::Focus() { m_focused = true; }
void TextEdit::Blur() { m_focused = false; }

void TextEdit::SetText(std::string_view utf8) {
    m_text.clear();
    Append(utf8);
}

void TextEdit::Append(std::string_view utf8) {
    // Re-encoding drops malformed bytes to U+FFFD, so what is sent is always valid UTF-8.
    size_t count = m_limit ? Utf8::CountCodePoints(m_text) : 0;
    for (size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = Utf8::Next(utf8, pos);
        if (cp < 0x20 || cp == 0x7F) continue;  // control characters are keys, not text
        if (m_limit && count >= m_limit) break;
        Utf8::Append(m_text, cp);
        ++count;
    }
}

std::string_view TextEdit::DisplayText() {
    if (!m_masked) return m_text;
    m_display.assign(Utf8::CountCodePoints(m_text), '*');
    return m_display;
}

bool TextEdit::Apply(std::span<const ST_TextEditEvent> edits) {
    if (!m_focused) return false;
    for (const ST_TextEditEvent& edit : edits) {
        switch (edit.kind) {
            case EN_TEXT_EDIT::Text: Append(edit.Text()); break;
            case EN_TEXT_EDIT::Backspace:
                if (!m_text.empty()) m_text.erase(Utf8::PreviousBoundary(m_text, m_text.size()));
                break;
            case EN_TEXT_EDIT::Enter:
                m_focused = false;
                return true;  // what was typed after Enter in the same frame is not this edit's
        }
    }
    return false;
}

}  // namespace platform
