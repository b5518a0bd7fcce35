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

    // Fills `root` only on success, so a rejected text leaves the previous table in place.
    template <class T>
    static bool Parse(std::span<const uint8_t> bytes, T& root, std::string& error) {
        platform::json::JsonDocument document;
        if (!document.Parse(TextUpToZero(bytes), error)) return false;
        if (!document.Root().IsObject()) {
            error = "root: not an object";
            return false;
        }
        T parsed;
        if (!platform::json::JsonBinder::Bind(document.Root(), parsed, error)) return false;
        root = std::move(parsed);
        return true;
    }
};
