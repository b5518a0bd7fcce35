#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Binding.h"
#include "platform/Component.h"

namespace platform {

// A text entry. The text is UTF-8 as typed; `characterLimit` (0 = none) counts characters,
// not bytes. A masked field shows its text hidden (passwords). Ending the edit (focus lost
// or Enter) raises the end-of-edit event with the text.
class InputField : public Component {
public:
    std::string text;
    bool masked = false;
    int32_t characterLimit = 0;
    std::vector<ST_Binding> onEndEdit;

    void SetText(std::string_view value);
    void Insert(std::string_view utf8);
    void Backspace();
    void Focus() { m_bFocused = true; }
    bool IsFocused() const { return m_bFocused; }
    void EndEdit();
    void AddEndEditListener(std::function<void(const std::string&)> l) { m_listeners.push_back(std::move(l)); }

    static size_t CountCharacters(std::string_view utf8);

private:
    bool m_bFocused = false;
    std::vector<std::function<void(const std::string&)>> m_listeners;
};

}  // namespace platform
