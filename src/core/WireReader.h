#pragma once

#include "core/WireSize.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

template <class T> struct IsByteArray : std::false_type {};
template <size_t N> struct IsByteArray<std::array<uint8_t, N>> : std::true_type {};

// Reads little-endian fields from outside bytes. Every read checks what is left: a short read
// marks the reader failed and yields zeros for that field and every field after it, so a
// truncated or hostile input can only ever produce zeros, never a read past its end.
class WireReader {
public:
    explicit WireReader(std::span<const uint8_t> bytes) : m_byData(bytes) {}

    template <class T> void operator()(T& field) {
        if constexpr (WireInteger<T>) {
            field = static_cast<T>(ReadUnsigned(sizeof(T)));
        } else if constexpr (IsByteArray<T>::value) {
            ReadBytes(field);
        } else if constexpr (IsStdArray<T>::value) {
            for (auto& element : field) (*this)(element);
        } else {
            field.Fields(*this);
        }
    }

    bool Ok() const { return !m_bFailed; }
    size_t Offset() const { return m_nOffset; }
    size_t Remaining() const { return m_byData.size() - m_nOffset; }

private:
    // Assembles width bytes low byte first; the cast to the field's type then keeps the bit
    // pattern, which is how signed fields come back negative. Inline: the handlers decode a
    // record per message, tens of thousands of fields in a crowded step, and the width is
    // known where each field is read.
    uint32_t ReadUnsigned(size_t width) {
        if (m_bFailed || Remaining() < width) {
            m_bFailed = true;
            m_nOffset = m_byData.size();
            return 0;
        }
        uint32_t value = 0;
        for (size_t i = 0; i < width; ++i) value |= static_cast<uint32_t>(m_byData[m_nOffset + i]) << (8 * i);
        m_nOffset += width;
        return value;
    }
    // A byte array (the texts and reserved blocks) in one copy, as byte-by-byte reads would
    // fill it: what is left of the input first, zeros after a short read.
    void ReadBytes(std::span<uint8_t> out);

    std::span<const uint8_t> m_byData;
    size_t m_nOffset = 0;
    bool m_bFailed = false;
};
