#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Text.h"

// Label texts of the panels that mirror the world. A text is written into the label's own
// string, whose room stays from one value to the next, so a panel that rewrites a number on a
// change allocates nothing once its labels have held their longest texts.
class UiLabelText {
public:
    UiLabelText() = delete;

    // The parts one after another: numbers in plain decimal, texts as they are (8-bit).
    template <class... Parts> static void Write(platform::Text* label, const Parts&... parts) {
        if (!label) return;
        label->text.clear();
        (Append(label->text, parts), ...);
        label->isTcvn3 = true;
    }

    // A whole 32-bit decimal, an optional '-' and digits only; anything else is no number.
    static bool ParseInt32(std::string_view strText, int32_t& nValue) {
        if (strText.empty()) return false;
        const char* pEnd = strText.data() + strText.size();
        const std::from_chars_result r = std::from_chars(strText.data(), pEnd, nValue);
        return r.ec == std::errc() && r.ptr == pEnd;
    }

private:
    template <std::integral N> static void Append(std::string& str, N nValue) {
        char buf[24];
        const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, nValue);
        str.append(buf, r.ptr);
    }
    static void Append(std::string& str, std::string_view strPart) { str.append(strPart); }
    static void Append(std::string& str, const char* strPart) { str.append(strPart); }
    static void Append(std::string& str, const std::string& strPart) { str.append(strPart); }
};
