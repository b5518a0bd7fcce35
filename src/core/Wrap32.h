#pragma once

#include <cstdint>

// The game's arithmetic is 32-bit two's complement: sums and products wrap, right shifts are
// arithmetic and divisions truncate toward zero. The server computes the same way, so the
// random draws, directions and item values we rebuild must wrap exactly where its do. These
// helpers do the wrapping on unsigned types, so no signed overflow is left for the compiler
// to exploit or the sanitizer to find.

constexpr int32_t Wrap32(uint32_t value) { return static_cast<int32_t>(value); }

constexpr int32_t Wrap32Add(int32_t a, int32_t b) {
    return Wrap32(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

constexpr int32_t Wrap32Sub(int32_t a, int32_t b) {
    return Wrap32(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

constexpr int32_t Wrap32Mul(int32_t a, int32_t b) {
    return Wrap32(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

constexpr int32_t Wrap32Neg(int32_t a) { return Wrap32(0u - static_cast<uint32_t>(a)); }

// Shift left, the bits shifted out of the top lost. The count is taken modulo 32, as 32-bit
// shift instructions take it, so 32 leaves the value as it is and 33 shifts by one; a plain
// `<<` by 32 or more would be undefined.
constexpr int32_t ShiftLeft(int32_t a, unsigned bits) { return Wrap32(static_cast<uint32_t>(a) << (bits & 31u)); }

// Shift right, copying the sign bit in from the top, so a negative value rounds toward minus
// infinity (-1025 >> 10 is -2, not -1). The count is taken modulo 32, as for ShiftLeft.
constexpr int32_t ShiftRightArith(int32_t a, unsigned bits) {
    bits &= 31u;
    const uint32_t u = static_cast<uint32_t>(a) >> bits;
    const uint32_t sign = (a < 0 && bits != 0) ? ~(~0u >> bits) : 0u;
    return Wrap32(u | sign);
}

// Division truncating toward zero that never traps: the two inputs that a processor refuses
// (a zero divisor, and the most negative value by -1) give 0 and the most negative value.
constexpr int32_t Div32(int32_t a, int32_t b) {
    if (b == 0) return 0;
    if (b == -1) return Wrap32Neg(a);
    return a / b;
}

// A float to an integer, toward zero, as the game's own casts truncate. A value the integer
// cannot hold (an infinity of a division by a zero screen height, a NaN, or just too large)
// would make the plain cast undefined; it saturates at the nearer limit instead, NaN gives 0.
constexpr int32_t TruncToInt32(float value) {
    if (!(value == value)) return 0;
    if (value >= 2147483648.0f) return INT32_MAX;
    if (value <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(value);
}
