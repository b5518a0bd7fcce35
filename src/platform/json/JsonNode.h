#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform::json {

// A read-only view of one value inside a JsonDocument. It is a plain pointer-sized handle so
// that game headers can walk parsed tables without seeing the parser's own types; it is valid
// while its document lives. A default handle is "absent": every query on it says no.
class JsonNode {
public:
    JsonNode() = default;

    bool IsPresent() const { return m_pValue != nullptr; }
    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    bool IsNumber() const;
    bool IsBool() const;

    // Object member by key; absent when this is no object or has no such key.
    JsonNode Find(std::string_view key) const;

    // The same, looking first at member `cursor` and moving it past the member found. Tables
    // usually list keys in the order their records declare them, so a reader that asks for
    // its fields in order finds each at the cursor without a search.
    JsonNode FindAt(std::string_view key, size_t& cursor) const;

    // Array elements; Size is 0 for anything but an array.
    size_t Size() const;
    JsonNode At(size_t index) const;

    // Number readers: false when the value is no number or does not fit the asked type
    // exactly (a fraction never becomes an integer, an integer outside the range never wraps).
    bool GetInt64(int64_t& out) const;
    bool GetDouble(double& out) const;
    bool GetBool(bool& out) const;

    // The string's bytes exactly as the text held them; empty for a non-string.
    std::string_view GetString() const;

    static JsonNode FromOpaque(const void* value) { return JsonNode(value); }

private:
    explicit JsonNode(const void* value) : m_pValue(value) {}
    const void* m_pValue = nullptr;
};

}  // namespace platform::json
