#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Binding.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {

// A text entry. The text is UTF-8 as typed; `characterLimit` (0 = none) counts characters,
// not bytes, or with `limitInUtf16Units` UTF-16 code units (a character above U+FFFF takes
// two), for a field whose text goes into a fixed UTF-16 field on the wire. A masked field
// shows its text hidden (passwords). Ending the edit (focus lost or Enter) raises the
// end-of-edit event with the text.
class InputField : public Component {
public:
    std::string text;
    bool masked = false;
    int32_t characterLimit = 0;
    bool limitInUtf16Units = false;
    std::vector<ST_Binding> onEndEdit;

    void SetText(std::string_view value);
    void Insert(std::string_view utf8);
    void Backspace();
    // Also asks the input router to send the typing here, as a tap on the field would.
    void Focus();
    bool IsFocused() const { return m_bFocused; }
    void EndEdit();
    void AddEndEditListener(std::function<void(const std::string&)> l) { m_listeners.push_back(std::move(l)); }

    static size_t CountCharacters(std::string_view utf8);
    // The field that code focused last, once; none when it is gone or already handed out.
    static InputField* TakeFocusRequest();

private:
    size_t Measure(std::string_view utf8) const;

    bool m_bFocused = false;
    std::vector<std::function<void(const std::string&)>> m_listeners;
    static Ref<InputField> s_rfFocusRequest;
};

}  // namespace platform
