#pragma once

// Values a fuzz target takes from its input in order; zeros once the input is used up, so a
// short input still plays a whole run.

#include <cstddef>
#include <cstdint>
#include <span>

class FuzzFeed {
public:
    explicit FuzzFeed(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    bool Empty() const { return m_pos >= m_bytes.size(); }
    uint8_t Byte() { return m_pos < m_bytes.size() ? m_bytes[m_pos++] : 0; }
    bool Flag() { return (Byte() & 1) != 0; }
    // A UTF-16 unit, low byte first, as the server's text fields carry them.
    char16_t Unit() { return static_cast<char16_t>(Byte() | Byte() << 8); }
    int32_t Int() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = v << 8 | Byte();
        return static_cast<int32_t>(v);
    }
    // Mostly values in [nBase, nBase + nSpan) from two bytes, near the ones the rules test; one
    // time in eight any 32-bit value.
    int32_t Value(int32_t nBase, int32_t nSpan) {
        const uint8_t tag = Byte();
        if ((tag & 7) == 0) return Int();
        return nBase + static_cast<int32_t>((static_cast<uint32_t>(tag) << 8 | Byte()) % static_cast<uint32_t>(nSpan));
    }
    // Mostly a value in [nBase, nBase + nSpan) from one byte (a small span: ids, counts); one
    // time in sixteen any 32-bit value.
    int32_t Small(int32_t nBase, int32_t nSpan) {
        const uint8_t tag = Byte();
        if ((tag & 15) == 0) return Int();
        return nBase + static_cast<int32_t>(Byte() % static_cast<uint32_t>(nSpan));
    }

private:
    std::span<const uint8_t> m_bytes;
    size_t m_pos = 0;
};
