#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/input/InputTypes.h"

namespace platform {

// The editing state of one input field: focus, the UTF-8 text typed so far and the
// end-of-edit signal. A masked field (a password) hands out only '*' for each character to be
// drawn; its text leaves this class only through Text(), for the one caller that sends it,
// and is never written to the log.
class TextEdit {
public:
    TextEdit();

    void Focus();
    void Blur();
    bool HasFocus() const { return m_focused; }
    void SetMasked(bool masked) { m_masked = masked; }
    bool IsMasked() const { return m_masked; }
    // 0: no limit; otherwise the most characters (code points) the field takes.
    void SetCharacterLimit(size_t limit) { m_limit = limit; }

    void SetText(std::string_view utf8);
    void Clear() { m_text.clear(); }
    const std::string& Text() const { return m_text; }
    // What the field shows: the text, or one '*' per character when masked.
    std::string_view DisplayText();

    // Applies a frame's keyboard work while focused. Enter ends the edit: the field loses the
    // focus and the call returns true once, for the end-of-edit event.
    bool Apply(std::span<const ST_TextEditEvent> edits);

private:
    void Append(std::string_view utf8);

    std::string m_text;
    std::string m_display;
    size_t m_limit = 0;
    bool m_focused = false;
    bool m_masked = false;
};

}  // namespace platform
