/*
 * Pins the exact integer results of the game's math: seeded random draws, distance, scaled
 * division, byte and word packing, and the 64-step direction system. Most tests walk a table of
 * inputs and expected values, with the limits of int32_t among them, because overflow and
 * truncation are part of the expected behaviour. The random tests share one global seed, so they
 * set it before each sequence and also compare the seed left behind. The direction tests check the
 * lookup tables against their formula first, then the functions that turn points and indices into
 * directions.
 */
#include "core/GameMath.h"
#include "core/GameMathDef.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numbers>
#include <cstdint>

using platform::LogCapture;

namespace {

// The generator is one global seed; each test starts from a known one.
class GameMathRandom : public ::testing::Test {
protected:
    void SetUp() override { GameMath::g_RandomSeed(42); }
    // Restoring the seed keeps a random test from changing the draws of whatever runs after it.
    void TearDown() override { GameMath::g_RandomSeed(42); }
};

// One step of a sequence: the bound passed in, the number returned, and the seed it leaves.
// Checking the seed too catches a wrong step that happens to give the right remainder.
struct Draw {
    uint32_t nMax, want, seedAfter;
};

}  // namespace

TEST_F(GameMathRandom, SequencesFollowTheServersRecurrence) {
    struct Sequence {
        uint32_t seed;
        std::vector<Draw> draws;
    };
    // The expected values follow seed * 3877 + 29573 modulo 2^32, and the draw is the new seed
    // modulo the bound. From 42: 42 * 3877 + 29573 = 192407, and 192407 % 100 = 7.
    const Sequence sequences[] = {
        {42,
         {{100, 7, 192407}, {100, 12, 745991512}, {100, 89, 1696131389}, {100, 50, 306494550}, {100, 27, 2868426227u}}},
        {0, {{1000, 573, 29573}, {1000, 94, 114684094}, {1000, 523, 2248630523u}, {1000, 660, 3451923660u}}},
        {0xFFFFFFFFu, {{7, 6, 25696}, {7, 6, 99652965}, {7, 0, 4102485534u}, {7, 5, 1072547803}}},
        // The remainder is unsigned: a bound above 2^31 still yields the seed itself.
        {123456789, {{0xFFFFFFFFu, 1900630670, 1900630670}, {0xFFFFFFFFu, 2876224523u, 2876224523u}}},
    };
    for (const auto& sequence : sequences) {
        GameMath::g_RandomSeed(sequence.seed);
        // The seed is not reset between draws, so each one builds on the last and a wrong step
        // shows in those after it.
        for (size_t i = 0; i < sequence.draws.size(); ++i) {
            const Draw& d = sequence.draws[i];
            EXPECT_EQ(GameMath::g_Random(d.nMax), d.want) << "seed " << sequence.seed << " draw " << i;
            EXPECT_EQ(GameMath::g_GetRandomSeed(), d.seedAfter) << "seed " << sequence.seed << " draw " << i;
        }
    }
}

TEST_F(GameMathRandom, BoundZeroTakesNoStepAndBoundOneDoes) {
    EXPECT_EQ(GameMath::g_Random(0), 0u);
    EXPECT_EQ(GameMath::g_GetRandomSeed(), 42u);
    // The seed was untouched by the zero bound, so this is still the first draw from 42.
    EXPECT_EQ(GameMath::g_Random(100), 7u);

    GameMath::g_RandomSeed(42);
    // With bound 1 the result can only be 0, yet the seed advances; skipping the step would shift
    // later draws.
    EXPECT_EQ(GameMath::g_Random(1), 0u);
    EXPECT_EQ(GameMath::g_GetRandomSeed(), 192407u);
}

TEST_F(GameMathRandom, GetRandomNumberSpans) {
    struct Case {
        int32_t nMin, nMax, want;
        uint32_t seedAfter;
    };
    // The count of values is nMax - nMin + 1 as an unsigned number, and the result is nMin plus a
    // draw below it. For -5..5 the count is 11, 192407 % 11 = 6, and -5 + 6 = 1. For 10..5 the
    // count wraps to 4294967292, so the whole 192407 is added to 10.
    const Case cases[] = {
        {0, 99, 7, 192407},
        {5, 5, 5, 192407},  // one value: still one draw
        {5, 4, 5, 42},  // empty span: no draw
        {-5, 5, 1, 192407},
        {INT_MIN, INT_MAX, INT_MIN, 42},  // the span of 2^32 wraps to 0: no draw
        {10, 5, 192417, 192407},  // reversed span wraps to a huge unsigned count
        {INT_MAX, INT_MAX, INT_MAX, 192407},
    };
    for (const auto& c : cases) {
        GameMath::g_RandomSeed(42);
        EXPECT_EQ(GameMath::GetRandomNumber(c.nMin, c.nMax), c.want) << c.nMin << ".." << c.nMax;
        EXPECT_EQ(GameMath::g_GetRandomSeed(), c.seedAfter) << c.nMin << ".." << c.nMax;
    }
}

TEST_F(GameMathRandom, RandPercentAlwaysDrawsOnce) {
    struct Case {
        int32_t nPercent;
        bool want;
    };
    // From seed 42 the draw of 100 is 7.
    for (auto c : {Case{0, false}, Case{-5, false}, Case{7, false}, Case{8, true}, Case{100, true}, Case{1000, true}}) {
        // The draw must be strictly below the percentage, so 7 fails and 8 succeeds. Even 0,
        // negative values and those above 100 use up a draw, which keeps the sequence independent
        // of the chance asked for.
        GameMath::g_RandomSeed(42);
        EXPECT_EQ(GameMath::g_RandPercent(c.nPercent), c.want) << c.nPercent;
        EXPECT_EQ(GameMath::g_GetRandomSeed(), 192407u) << c.nPercent;
    }
}

TEST(GameMath, DistanceIsTheTruncatedEuclideanDistance) {
    struct Case {
        int32_t x1, y1, x2, y2, want;
    };
    // The root is cut, not rounded: 32767 on both axes gives 46339.5 and so 46339. The cut matters
    // most for near points, where a diagonal step of 1, 1 has distance 1.
    const Case cases[] = {
        {0, 0, 3, 4, 5},
        {0, 0, 1, 1, 1},
        {5, 5, 5, 5, 0},
        {0, 0, 32767, 32767, 46339},
        {0, 0, 46340, 46340, 65534},
        // Beyond the 16-bit differences the sum of squares passes 2^31; it is kept in full, so
        // points far apart are far apart instead of wrapping to 0.
        {0, 0, 40000, 40000, 56568},
        {-32768, -32768, 32767, 32767, 92680},
        {0, 0, 46341, 0, 46341},
        // Further apart than the result can hold: the largest distance.
        {INT_MIN, 0, INT_MAX, 0, INT_MAX},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameMath::g_GetDistance(c.x1, c.y1, c.x2, c.y2), c.want)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
}

TEST(GameMath, MulDivTruncatesTowardZeroAndKeepsTheLow32Bits) {
    struct Case {
        int32_t a, b, c, want;
    };
    // The quotient loses its fraction toward zero, so 21 / 2 gives 10 and -21 / 2 gives -10. A
    // quotient too large wraps: 10^10 / 3 = 3333333333, less 2^32, is -961633963. INT_MIN squared
    // is 2^62, whose low 32 bits are all 0.
    const Case cases[] = {
        {7, 3, 2, 10},
        {-7, 3, 2, -10},
        {7, -3, 2, -10},
        {-7, -3, -2, -10},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},  // the product needs 64 bits
        {100000, 100000, 3, -961633963},  // quotient past 32 bits: its low 32 bits
        {INT_MIN, -1, 1, INT_MIN},
        {INT_MIN, 1, -1, INT_MIN},
        {INT_MIN, INT_MIN, 1, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(GameMath::MulDiv(c.a, c.b, c.c), c.want) << c.a << "*" << c.b << "/" << c.c;
}

TEST(GameMath, MulDivByZeroIsLoggedAndGivesZero) {
    LogCapture cap;
    EXPECT_EQ(GameMath::MulDiv(5, 7, 0), 0);
    EXPECT_EQ(GameMath::MulDiv(INT_MIN, INT_MIN, 0), 0);
    // Each call logs its own line. A caller cannot tell this 0 from a true zero quotient by the
    // result alone.
    EXPECT_EQ(cap.Count("Loi GameMath MulDiv nDenominator == 0"), 2u);
}

TEST(GameMath, AbsAndWordHelpers) {
    EXPECT_EQ(GameMath::abs(-5), 5);
    EXPECT_EQ(GameMath::abs(5), 5);
    // 2^31 has no int32_t form, so the absolute value of INT_MIN stays negative and callers cannot
    // count on a result of at least 0.
    EXPECT_EQ(GameMath::abs(INT_MIN), INT_MIN);

    // The low byte comes first: 0x34 and 0x92 make 0x9234, which is -28108 as a signed word.
    // HIBYTE must give back 0x92 without spreading the sign.
    EXPECT_EQ(GameMath::MAKEWORD(0x34, 0x92), static_cast<int16_t>(-28108));
    EXPECT_EQ(GameMath::LOBYTE(static_cast<int16_t>(-28108)), 0x34);
    EXPECT_EQ(GameMath::HIBYTE(static_cast<int16_t>(-28108)), 0x92);
    // The low word is masked before joining; otherwise the sign bits of -1 would overwrite the
    // high word and give -1.
    EXPECT_EQ(GameMath::MAKELONG(-1, 1), 0x0001FFFF);
    EXPECT_EQ(GameMath::MAKELONG(0x1234, INT16_MIN), static_cast<int32_t>(0x80001234u));

    struct Case {
        int32_t a;
        int16_t hi, lo;
    };
    // Both halves come back signed: 0x18000 splits into 1 and 0x8000, which reads as -32768.
    for (auto c : {Case{-65536, -1, 0}, Case{0x18000, 1, INT16_MIN}, Case{-1, -1, -1}, Case{0x7FFF0000, INT16_MAX, 0},
                   Case{INT_MIN, INT16_MIN, 0}}) {
        EXPECT_EQ(GameMath::HIWORD(c.a), c.hi) << c.a;
        EXPECT_EQ(GameMath::LOWORD(c.a), c.lo) << c.a;
    }
}

TEST(GameMath, DirectionTablesFollowTheirRule) {
    for (size_t d = 0; d < 64; ++d) {
        // A full turn is 64 steps. Direction 0 points along positive y and 16 along negative x, so
        // DirSin64 holds the y part, from a cosine, and DirCos64 the x part, from a negated sine.
        const double angle = 2.0 * std::numbers::pi * static_cast<double>(d) / 64.0;
        // The rule's exact zeros come out of floating point as tiny values; trunc keeps them 0.
        EXPECT_EQ(GameMathDef::DirSin64[d], static_cast<int32_t>(std::trunc(1024.0 * std::cos(angle)))) << d;
        EXPECT_EQ(GameMathDef::DirCos64[d], static_cast<int32_t>(std::trunc(-1024.0 * std::sin(angle)))) << d;
    }
    // The y part mirrors around direction 32 while the x part changes sign. This symmetry is what
    // lets one half of the circle serve for the other.
    for (size_t k = 1; k < 32; ++k) EXPECT_EQ(GameMathDef::DirSin64[32 + k], GameMathDef::DirSin64[32 - k]) << k;
    for (size_t k = 1; k < 64; ++k) EXPECT_EQ(GameMathDef::DirCos64[64 - k], -GameMathDef::DirCos64[k]) << k;
}

TEST(GameMath, DirIndexOnTheAxesAndDiagonals) {
    struct Case {
        int32_t x, y, want;
    };
    // The left half is found by the y part, and a point to the right takes 63 minus that base: 16
    // becomes 47. For 10, 10 the distance is cut to 14 and 10 * 1024 / 14 = 731 lies between
    // entries 7 (791) and 8 (724), so base 7 gives 56.
    const Case cases[] = {
        {0, 10, 0},     {-10, 0, 16},  {0, -10, 31}, {10, 0, 47},  // 31 and 47, not 32 and 48
        {0, 1, 0},      {-1, 0, 16},   {0, -1, 31},  {1, 0, 47},  {10, 10, 56}, {-10, 10, 7},
        {-10, -10, 24}, {10, -10, 39}, {1, 1, 63},   {-1, 1, 0},  {-1, -1, 31}, {1, -1, 32},  // truncated distance 1
    };
    for (const auto& c : cases) EXPECT_EQ(GameMath::g_GetDirIndex(0, 0, c.x, c.y), c.want) << c.x << "," << c.y;
    // Equal points have no direction and give -1, which callers must handle before using the
    // result as a table index.
    EXPECT_EQ(GameMath::g_GetDirIndex(7, -3, 7, -3), -1);
}

TEST(GameMath, DirIndexOfEveryTableDirection) {
    // The unit vector of each direction finds itself on the left half and one below itself
    // on the right half (the 63 - base mirror); direction 32 (straight up) finds 31.
    for (size_t d = 0; d < 64; ++d) {
        // On the right half direction d has the y part of 64 - d, and 63 - (64 - d) is d - 1.
        const int want = static_cast<int>(d <= 31 ? d : d - 1);
        EXPECT_EQ(GameMath::g_GetDirIndex(0, 0, GameMathDef::DirCos64[d], GameMathDef::DirSin64[d]), want) << d;
    }
}

TEST(GameMath, DirIndexStaysInRangeForFarPoints) {
    struct Case {
        int32_t x1, y1, x2, y2, want;
    };
    // At 40000, 40000 the cut distance hardly matters: the scaled y is 724, exactly entry 8, so
    // the result is 55 and not the 56 of 10, 10. The extreme points need the full distance:
    // capping it at INT_MAX would scale y to 1024 and give 63.
    const Case cases[] = {
        {0, 0, 40000, 40000, 55},
        {0, 0, -40000, 40000, 8},
        {0, 0, INT_MAX, INT_MAX, 55},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 55},
        {INT_MAX, INT_MAX, INT_MIN, INT_MIN, 24},
        {INT_MIN, 0, INT_MAX, 1, 47},
        {0, 0, 0, INT_MAX, 0},
        {0, 0, 0, INT_MIN, 31},
        {0, 0, INT_MIN, 0, 16},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameMath::g_GetDirIndex(c.x1, c.y1, c.x2, c.y2), c.want)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
}

TEST(GameMath, DirectionCountConversions) {
    struct Case {
        int32_t nDir, nMaxDir, want;
    };
    // The index is nDir * 64 / nMaxDir, so 3 of 8 gives 24. It is not wrapped or range-checked: 8
    // of 8 gives 64, one past the last index, and -1 gives -8. A count of zero or less gives -1.
    for (auto c : {Case{3, 8, 24}, Case{7, 8, 56}, Case{5, 64, 5}, Case{8, 8, 64}, Case{-1, 8, -8}, Case{1, 0, -1},
                   Case{5, -2, -1}, Case{INT_MAX, 1, -64}})
        EXPECT_EQ(GameMath::g_Dir2DirIndex(c.nDir, c.nMaxDir), c.want) << c.nDir << "/" << c.nMaxDir;
    // The way back cuts down to the coarser direction: 63 * 8 / 64 is 7.875 and gives 7.
    for (auto c : {Case{24, 8, 3}, Case{63, 8, 7}, Case{5, 64, 5}, Case{-1, 8, -1}, Case{10, 0, -1}, Case{10, -8, -1},
                   Case{INT_MAX, 64, -1}})
        EXPECT_EQ(GameMath::g_DirIndex2Dir(c.nDir, c.nMaxDir), c.want) << c.nDir << "/" << c.nMaxDir;
}

TEST(GameMath, DirSinAndDirCosCheckTheirArguments) {
    LogCapture cap;
    struct Case {
        int32_t nDir, nMaxDir, sin, cos;
    };
    // No table entry is -1, since the smallest nonzero ones are about 100 in size, so -1 marks a
    // bad argument unmistakably. A direction out of range gives it silently.
    for (auto c : {Case{0, 64, 1024, 0}, Case{16, 64, 0, -1024}, Case{48, 64, 0, 1024}, Case{32, 64, -1024, 0},
                   Case{64, 64, -1, -1}, Case{-1, 64, -1, -1}}) {
        EXPECT_EQ(GameMath::g_DirSin(c.nDir, c.nMaxDir), c.sin) << c.nDir;
        EXPECT_EQ(GameMath::g_DirCos(c.nDir, c.nMaxDir), c.cos) << c.nDir;
    }
    EXPECT_TRUE(cap.Lines().empty());

    // A count other than 64 is logged as well, with the rejected count at the end of the line.
    EXPECT_EQ(GameMath::g_DirSin(5, 32), -1);
    EXPECT_EQ(GameMath::g_DirCos(0, 0), -1);
    EXPECT_EQ(cap.Lines(), (std::vector<std::string>{"Loi GameMath nMaxDir g_DirSin != 64 32",
                                                     "Loi GameMath nMaxDir g_DirCos != 64 0"}));
}

TEST(GameMath, DirToDirSectorsAreCentredAndWrap) {
    using Fn = int32_t (*)(int32_t, int32_t);
    struct Case {
        const char* name;
        Fn fn;
        int32_t nDir, want;
    };
    // Each sector is 64 / n wide and centred on its direction, so half a width is added before
    // dividing, and the last half wraps to 0. For 8 sectors: (59 + 4) / 8 = 7, but (60 + 4) / 8 =
    // 8, which becomes 0. The cases sit on both sides of such borders.
    const Case cases[] = {
        {"2", GameMath::DirToDir2, 15, 0},   {"2", GameMath::DirToDir2, 16, 1},    {"2", GameMath::DirToDir2, 47, 1},
        {"2", GameMath::DirToDir2, 48, 0},   {"4", GameMath::DirToDir4, 7, 0},     {"4", GameMath::DirToDir4, 8, 1},
        {"4", GameMath::DirToDir4, 23, 1},   {"4", GameMath::DirToDir4, 24, 2},    {"4", GameMath::DirToDir4, 40, 3},
        {"4", GameMath::DirToDir4, 55, 3},   {"4", GameMath::DirToDir4, 56, 0},    {"8", GameMath::DirToDir8, 3, 0},
        {"8", GameMath::DirToDir8, 4, 1},    {"8", GameMath::DirToDir8, 11, 1},    {"8", GameMath::DirToDir8, 12, 2},
        {"8", GameMath::DirToDir8, 59, 7},   {"8", GameMath::DirToDir8, 60, 0},    {"16", GameMath::DirToDir16, 1, 0},
        {"16", GameMath::DirToDir16, 2, 1},  {"16", GameMath::DirToDir16, 6, 2},   {"16", GameMath::DirToDir16, 61, 15},
        {"16", GameMath::DirToDir16, 62, 0}, {"32", GameMath::DirToDir32, 0, 0},   {"32", GameMath::DirToDir32, 1, 1},
        {"32", GameMath::DirToDir32, 3, 2},  {"32", GameMath::DirToDir32, 62, 31}, {"32", GameMath::DirToDir32, 63, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.fn(c.nDir, 64), c.want) << "DirToDir" << c.name << "(" << c.nDir << ")";

    // Anything but a 64-direction index in range is sector 0.
    for (Fn fn :
         {GameMath::DirToDir2, GameMath::DirToDir4, GameMath::DirToDir8, GameMath::DirToDir16, GameMath::DirToDir32}) {
        // Direction 20 would be valid with 64; the count alone rejects it. As 0 is also a real
        // sector, the caller gets no sign of the bad input.
        EXPECT_EQ(fn(20, 32), 0);
        EXPECT_EQ(fn(64, 64), 0);
        EXPECT_EQ(fn(-1, 64), 0);
    }
}

TEST(GameMath, SeriesGeneratingCycle) {
    struct Case {
        int32_t src, des;
        bool want;
    };
    // The cycle runs 0, 2, 1, 3, 4 and back to 0, one way only: 0 to 2 holds, 2 to 0 does not.
    // Sources outside 0..4 give false, so they must be caught before any table lookup.
    for (auto c :
         {Case{0, 2, true}, Case{2, 1, true}, Case{1, 3, true}, Case{3, 4, true}, Case{4, 0, true}, Case{2, 0, false},
          Case{0, 0, false}, Case{5, 0, false}, Case{-1, 2, false}, Case{INT_MIN, 0, false}})
        EXPECT_EQ(GameMath::g_IsAccrue(c.src, c.des), c.want) << c.src << "->" << c.des;
}
