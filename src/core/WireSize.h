#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

// A wire record describes its fields once, in wire order, through a visitor:
//
//   template <class V> constexpr void Fields(V& v) { v(ProtocolType); v(ID); v(aName); }
//
// The same description gives its size (WireSize), its encoding (WireWriter) and its decoding
// (WireReader), so a record's byte image cannot drift between what we send and what we read.
// Fields are integers of 1, 2 or 4 bytes, fixed arrays (std::array) of fields, or nested
// records; nothing is padded or aligned, and no bool or enum ever travels as such.

template <class T> struct IsStdArray : std::false_type {};
template <class U, size_t N> struct IsStdArray<std::array<U, N>> : std::true_type {};

template <class T>
concept WireInteger = std::integral<T> && !std::same_as<T, bool> && (sizeof(T) <= 4);

class WireSizeCounter {
public:
    template <class T> constexpr void operator()(const T& field) {
        if constexpr (WireInteger<T>) {
            m_nSize += sizeof(T);
        } else if constexpr (IsStdArray<T>::value) {
            for (const auto& element : field) (*this)(element);
        } else {
            T copy = field;
            copy.Fields(*this);
        }
    }
    constexpr size_t Size() const { return m_nSize; }

private:
    size_t m_nSize = 0;
};

template <class T>
concept WireRecord = std::default_initializable<T> && requires(T& record, WireSizeCounter& counter) {
    record.Fields(counter);
};

// The exact length of a record on the wire: the sum of its field widths.
template <WireRecord T> constexpr size_t WireSize() {
    T record{};
    WireSizeCounter counter;
    record.Fields(counter);
    return counter.Size();
}
