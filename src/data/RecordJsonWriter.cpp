/*
 * Supplies the writer's two non-template parts: quoting a text, used for keys and string values
 * alike, and spelling a float through a stack buffer.
 */
#include "data/RecordJsonWriter.h"

#include <charconv>
#include <cmath>

void RecordJsonWriter::AppendText(std::string& out, std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    out.push_back('"');
    for (char c : text) {
        const auto byte = static_cast<uint8_t>(c);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (byte < 0x20) {
            out += "\\u00";
            out.push_back(HEX[byte >> 4]);
            out.push_back(HEX[byte & 0x0F]);
        } else {
            out.push_back(c);
        }
    }
    out.push_back('"');
}

void RecordJsonWriter::WriteValue(std::string& out, float value) {
    // JSON has no spelling for infinities and NaN; such a value is written as 0.
    if (!std::isfinite(value)) value = 0.0f;
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // If the conversion fails, the range is empty and nothing is appended.
    out.append(buffer, ec == std::errc() ? end : buffer);
}
