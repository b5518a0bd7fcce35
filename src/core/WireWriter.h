#pragma once

#include "core/WireSize.h"

#include <cstddef>
#include <cstdint>
#include <span>

// Writes little-endian fields into a caller's buffer. A field that would not fit marks the
// writer failed and nothing more is written, so a short buffer is never overrun; callers
// check Ok() (the record codec checks the size up front and never gets that far).
class WireWriter {
public:
    explicit WireWriter(std::span<uint8_t> bytes) : m_byData(bytes) {}

    template <class T> void operator()(const T& field) {
        if constexpr (WireInteger<T>) {
            WriteUnsigned(static_cast<uint32_t>(static_cast<std::make_unsigned_t<T>>(field)), sizeof(T));
        } else if constexpr (IsStdArray<T>::value) {
            for (const auto& element : field) (*this)(element);
        } else {
            // A record's one description is written for a mutable record; the writer only
            // reads through it, so it visits a copy and the caller's record stays const.
            T copy = field;
            copy.Fields(*this);
        }
    }

    bool Ok() const { return !m_bFailed; }
    size_t Offset() const { return m_nOffset; }

private:
    void WriteUnsigned(uint32_t value, size_t width);

    std::span<uint8_t> m_byData;
    size_t m_nOffset = 0;
    bool m_bFailed = false;
};
