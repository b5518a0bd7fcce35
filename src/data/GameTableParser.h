#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "platform/json/JsonBinder.h"
#include "platform/json/JsonDocument.h"

// Turns one table text into its root record. The text is 8-bit: its bytes are the characters,
// and a zero byte ends it (whatever follows is not part of the table).
class GameTableParser {
public:
    GameTableParser() = delete;

    static std::string_view TextUpToZero(std::span<const uint8_t> bytes) {
        const char* data = reinterpret_cast<const char*>(bytes.data());
        const void* zero = bytes.empty() ? nullptr : std::memchr(data, 0, bytes.size());
        size_t length = zero ? static_cast<size_t>(static_cast<const char*>(zero) - data) : bytes.size();
        return std::string_view(data, length);
    }

    // Every character of a table text is one byte, and so is a character written as a \u
    // escape: it stands for the byte of its low 8 bits, as raw TCVN3 bytes do. The parser
    // would spell such escapes out in UTF-8, so they are narrowed to their byte first.
    static std::string NarrowEscapes(std::string_view text);

    // Fills `root` only on success, so a rejected text leaves the previous table in place.
    template <class T> static bool Parse(std::span<const uint8_t> bytes, T& root, std::string& error) {
        std::string_view text = TextUpToZero(bytes);
        std::string narrowed;
        if (text.find("\\u") != std::string_view::npos) {
            narrowed = NarrowEscapes(text);
            text = narrowed;
        }
        return platform::json::JsonBinder::ReadObject(text, root, error);
    }
};
