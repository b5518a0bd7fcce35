#include "core/Wrap32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

struct Binary {
    int32_t a, b, want;
};
struct Shift {
    int32_t a;
    unsigned bits;
    int32_t want;
};
struct Unary {
    int32_t a, want;
};

constexpr Binary kAdd[] = {
    {kMax, 1, kMin}, {kMin, -1, kMax}, {kMax, kMax, -2}, {kMin, kMin, 0}, {-1, 1, 0}, {kMin, kMax, -1},
};
constexpr Binary kSub[] = {
    {kMin, 1, kMax}, {kMax, -1, kMin}, {0, kMin, kMin}, {-1, kMax, kMin}, {kMin, kMin, 0}, {-2, kMax, kMax},
};
// Products keep their low 32 bits: the random recurrence and the item values depend on it.
constexpr Binary kMul[] = {
    {kMax, 2, -2},
    {kMin, -1, kMin},
    {-1, kMin, kMin},
    {kMin, kMin, 0},
    {65536, 65536, 0},
    {65537, 65537, 131073},
    {46341, 46341, -2147479015},
    {-46341, 46341, 2147479015},
    {kMax, kMax, 1},
    {kMin, 3, kMin},
};
constexpr Unary kNeg[] = {{kMin, kMin}, {kMax, -kMax}, {0, 0}, {-1, 1}, {1, -1}};
// Counts are taken modulo 32, as the processor's shift takes them: 32 shifts by nothing.
constexpr Shift kShiftLeft[] = {
    {1, 31, kMin}, {-1, 31, kMin}, {3, 30, -1073741824}, {0x40000000, 1, kMin},
    {kMin, 1, 0},  {-5, 2, -20},   {kMax, 1, -2},        {1, 0, 1},
    {1, 32, 1},    {1, 33, 2},     {-1, 63, kMin},       {7, 4096 + 3, 56},
};
// Arithmetic: negative values round toward minus infinity, never toward zero.
constexpr Shift kShiftRight[] = {
    {-1, 1, -1},      {-1, 31, -1},           {kMin, 31, -1},  {kMax, 31, 0},    {-2, 1, -1},
    {-3, 1, -2},      {-1023, 10, -1},        {-1024, 10, -1}, {-1025, 10, -2},  {1025, 10, 1},
    {-65536, 16, -1}, {-65537, 16, -2},       {-5, 0, -5},     {kMin, 32, kMin}, {kMin, 33, -1073741824},
    {-8, 63, -1},     {kMin, 1, -1073741824},
};
// Truncation toward zero; the two divisions a processor traps on give a neutral result.
constexpr Binary kDiv[] = {
    {kMin, -1, kMin},
    {kMax, -1, -kMax},
    {-7, 2, -3},
    {7, -2, -3},
    {-7, -2, 3},
    {7, 2, 3},
    {1, 0, 0},
    {kMin, 0, 0},
    {kMin, 1, kMin},
    {kMin, kMin, 1},
    {kMax, kMin, 0},
    {kMin, 2, -1073741824},
    {kMin, -2, 1073741824},
    {-1, kMin, 0},
};

template <class Case, size_t N, class F> constexpr bool AllHold(const Case (&cases)[N], F f) {
    for (const Case& c : cases)
        if (f(c) != c.want) return false;
    return true;
}

// A constant evaluation refuses undefined behaviour, so these also prove that no edge of the
// tables below is undefined; the tests repeat them at run time for the sanitizer and a
// message that names the failing case.
static_assert(AllHold(kAdd, [](Binary c) { return Wrap32Add(c.a, c.b); }));
static_assert(AllHold(kSub, [](Binary c) { return Wrap32Sub(c.a, c.b); }));
static_assert(AllHold(kMul, [](Binary c) { return Wrap32Mul(c.a, c.b); }));
static_assert(AllHold(kNeg, [](Unary c) { return Wrap32Neg(c.a); }));
static_assert(AllHold(kShiftLeft, [](Shift c) { return ShiftLeft(c.a, c.bits); }));
static_assert(AllHold(kShiftRight, [](Shift c) { return ShiftRightArith(c.a, c.bits); }));
static_assert(AllHold(kDiv, [](Binary c) { return Div32(c.a, c.b); }));

template <class Case, size_t N, class F> void ExpectAll(const char* name, const Case (&cases)[N], F f) {
    for (size_t i = 0; i < N; ++i) EXPECT_EQ(f(cases[i]), cases[i].want) << name << " case " << i;
}

}  // namespace

TEST(Wrap32, SumsAndDifferencesWrapAtThirtyTwoBits) {
    ExpectAll("Wrap32Add", kAdd, [](Binary c) { return Wrap32Add(c.a, c.b); });
    ExpectAll("Wrap32Sub", kSub, [](Binary c) { return Wrap32Sub(c.a, c.b); });
}

TEST(Wrap32, ProductsKeepTheirLowThirtyTwoBits) {
    ExpectAll("Wrap32Mul", kMul, [](Binary c) { return Wrap32Mul(c.a, c.b); });
}

TEST(Wrap32, NegatingTheMostNegativeValueGivesItBack) {
    ExpectAll("Wrap32Neg", kNeg, [](Unary c) { return Wrap32Neg(c.a); });
}

TEST(Wrap32, LeftShiftsDropTheTopBitsAndTakeTheCountModuloThirtyTwo) {
    ExpectAll("ShiftLeft", kShiftLeft, [](Shift c) { return ShiftLeft(c.a, c.bits); });
}

TEST(Wrap32, RightShiftsCopyTheSignAndTakeTheCountModuloThirtyTwo) {
    ExpectAll("ShiftRightArith", kShiftRight, [](Shift c) { return ShiftRightArith(c.a, c.bits); });
}

TEST(Wrap32, DivisionTruncatesTowardZeroAndNeverTraps) {
    ExpectAll("Div32", kDiv, [](Binary c) { return Div32(c.a, c.b); });
}

TEST(Wrap32, FloatsTruncateTowardZeroAndSaturateWhereNoIntegerHoldsThem) {
    struct Case {
        float f;
        int32_t want;
    };
    const float inf = std::numeric_limits<float>::infinity();
    for (auto c : {Case{-1.9f, -1}, Case{0.9f, 0}, Case{-0.0f, 0}, Case{8400.0f, 8400}, Case{2147483520.0f, 2147483520},
                   Case{2147483648.0f, INT32_MAX}, Case{-2147483648.0f, INT32_MIN}, Case{3e9f, INT32_MAX},
                   Case{-3e9f, INT32_MIN}, Case{inf, INT32_MAX}, Case{-inf, INT32_MIN},
                   Case{std::numeric_limits<float>::quiet_NaN(), 0}})
        EXPECT_EQ(TruncToInt32(c.f), c.want) << c.f;
}
