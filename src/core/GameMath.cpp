/*
 * Gathers the arithmetic and conversions that game code shares: random numbers, distances,
 * directions, word packing, MD5 texts and byte arrays. The random functions all draw from one
 * static state, so the order of calls decides their results; the rest keep nothing between calls.
 * Directions centre on an index of 0..63: g_GetDirIndex makes it from two points, and the sine,
 * cosine and sector functions take it together with nMaxDir 64. Sums that could leave 32 bits go
 * through wider types or the Wrap32 helpers, because signed overflow is undefined in C++. The
 * sized string conversions return nullopt when the text does not fit, which FillField turns into a
 * zeroed field.
 */
#include "core/GameMath.h"

#include "core/GameMathDef.h"
#include "core/TextCodec.h"
#include "core/Wrap32.h"
#include "platform/Log.h"

#include <openssl/evp.h>

#include <cmath>
#include <limits>

using platform::Log;

// Until g_RandomSeed is called the state starts from this fixed value, so each run draws the same
// sequence.
uint32_t GameMath::m_uRandomSeed = 42;

namespace {

// Distance of two 32-bit points without any wrap: the differences reach 2^32 - 1, their
// squares 2^64, so the sum is held in 128 bits and the root corrected to the exact floor.
uint64_t ExactDistance(int32_t nX1, int32_t nY1, int32_t nX2, int32_t nY2) {
    const int64_t dx = static_cast<int64_t>(nX1) - nX2;
    const int64_t dy = static_cast<int64_t>(nY1) - nY2;
    const auto ux = static_cast<uint64_t>(dx < 0 ? -dx : dx);
    const auto uy = static_cast<uint64_t>(dy < 0 ? -dy : dy);
    __extension__ typedef unsigned __int128 u128;  // a GCC and clang type, asked for knowingly
    const u128 s = static_cast<u128>(ux) * ux + static_cast<u128>(uy) * uy;
    // A long double may hold fewer bits than s, so this first root can land on either side of the
    // true one; the two loops settle it. For the points (0,0) and (1,1), s is 2 and the root ends
    // at 1.
    auto root = static_cast<uint64_t>(std::sqrt(static_cast<long double>(s)));
    while (root > 0 && static_cast<u128>(root) * root > s) --root;
    while (static_cast<u128>(root + 1) * (root + 1) <= s) ++root;
    return root;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Random generator

void GameMath::g_RandomSeed(uint32_t nSeed) { m_uRandomSeed = nSeed; }

// Returns the current state, not the seed last set: handing it back to g_RandomSeed later resumes
// the sequence from this point.
uint32_t GameMath::g_GetRandomSeed() { return m_uRandomSeed; }

uint32_t GameMath::g_Random(uint32_t nMax) {
    // An empty range returns before the state moves, so such a call does not shift later draws; it
    // also keeps the modulo below from dividing by zero.
    if (nMax == 0) return 0;
    // Unsigned arithmetic wraps modulo 2^32, which the generator relies on. The state steps first
    // and the result is taken from the new state, so an added or removed call changes every later
    // draw.
    m_uRandomSeed = m_uRandomSeed * GameMathDef::IA + GameMathDef::IC;
    return m_uRandomSeed % nMax;
}

// Both ends are included: for 3..5 the span is 3, g_Random gives 0..2 and the result is 3, 4 or 5.
// The unsigned subtraction lets a range reach across zero without signed overflow.
int32_t GameMath::GetRandomNumber(int32_t nMin, int32_t nMax) {
    const uint32_t span = static_cast<uint32_t>(nMax) - static_cast<uint32_t>(nMin) + 1u;
    return Wrap32(static_cast<uint32_t>(nMin) + g_Random(span));
}

// The draw is 0..99, so 0 or less is never true and 100 or more always is. The generator advances
// in either case.
bool GameMath::g_RandPercent(int32_t nPercent) { return static_cast<int32_t>(g_Random(100)) < nPercent; }

// ---------------------------------------------------------------------------------------------
// Distances and arithmetic

int32_t GameMath::g_GetDistance(int32_t nX1, int32_t nY1, int32_t nX2, int32_t nY2) {
    // Only points more than 2^31 apart overflow the result; they get the largest distance.
    const uint64_t distance = ExactDistance(nX1, nY1, nX2, nY2);
    return static_cast<int32_t>(std::min<uint64_t>(distance, std::numeric_limits<int32_t>::max()));
}

double GameMath::sqrt(double s) { return std::sqrt(s); }

int32_t GameMath::MulDiv(int32_t nNumber, int32_t nNumerator, int32_t nDenominator) {
    if (nDenominator == 0) {
        Log::Line("Loi GameMath MulDiv nDenominator == 0");
        return 0;
    }
    // |product| <= 2^62, so neither the product nor its quotient by -1 can overflow.
    const int64_t product = static_cast<int64_t>(nNumber) * nNumerator;
    // The division drops the fraction toward zero, so 7 * 1 / 2 gives 3 and -7 * 1 / 2 gives -3. A
    // quotient too large for 32 bits keeps its low 32 bits: 65536 * 65536 / 1 gives 0.
    return Wrap32(static_cast<uint32_t>(static_cast<uint64_t>(product / nDenominator)));
}

// A plain minus on the lowest int32_t would overflow, so the negation goes through Wrap32Neg.
int32_t GameMath::abs(int32_t a) { return a < 0 ? Wrap32Neg(a) : a; }

// The first argument is the low byte: MAKEWORD(0x34, 0x12) is 0x1234.
int16_t GameMath::MAKEWORD(uint8_t a, uint8_t b) { return static_cast<int16_t>(static_cast<uint16_t>(a | (b << 8))); }

uint8_t GameMath::LOBYTE(int16_t a) { return static_cast<uint8_t>(static_cast<uint16_t>(a)); }

uint8_t GameMath::HIBYTE(int16_t a) { return static_cast<uint8_t>(static_cast<uint16_t>(a) >> 8); }

// The first argument is the low half. Each half passes through uint16_t so that its sign is not
// extended: a = -1 with b = 0 gives 0x0000FFFF, where an extended sign would overwrite the upper
// half.
int32_t GameMath::MAKELONG(int16_t a, int16_t b) {
    return Wrap32(static_cast<uint32_t>(static_cast<uint16_t>(a)) |
                  (static_cast<uint32_t>(static_cast<uint16_t>(b)) << 16));
}

int16_t GameMath::HIWORD(int32_t a) { return static_cast<int16_t>(ShiftRightArith(a, 16)); }

// The low half comes back signed, so 0x0000FFFF gives -1.
int16_t GameMath::LOWORD(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(a))); }

// ---------------------------------------------------------------------------------------------
// Directions

int32_t GameMath::g_GetDirIndex(int32_t nX1, int32_t nY1, int32_t nX2, int32_t nY2) {
    // Equal points have no direction. Callers have to expect this -1; g_DirSin and g_DirCos answer
    // it with -1, while the sector functions turn it into sector 0.
    if (nX1 == nX2 && nY1 == nY2) return -1;
    // Exact distance and 64-bit ratio: the truncated distance is never below |dy|, so the
    // ratio stays within -1024..1024 and the index within 0..63 for any two points.
    const uint64_t distance = ExactDistance(nX1, nY1, nX2, nY2);
    if (distance == 0) return -1;
    const int64_t dy = static_cast<int64_t>(nY2) - nY1;
    // Multiplying before dividing keeps the fraction: for a step of (3, 4) the distance is 5 and
    // the ratio 4096 / 5 = 819.
    const int64_t ratio = (dy * 1024) / static_cast<int64_t>(distance);
    // Kept when no entry of the table's first half lies below the ratio, as for straight up.
    int32_t base = 31;
    for (int32_t i = 0; i < 32; ++i) {
        // The first entry below the ratio ends the search, so the first 32 entries have to run
        // from high to low. The first of them must not be below 1024, or base would become -1.
        if (GameMathDef::DirSin64[static_cast<size_t>(i)] < ratio) {
            base = i - 1;
            break;
        }
    }
    // The right half mirrors as 63 - base (not 64 - base): straight right is 47 and straight
    // up 31, which the server and the sprite tables expect.
    const int64_t dx = static_cast<int64_t>(nX2) - nX1;
    return dx > 0 ? 63 - base : base;
}

int32_t GameMath::g_Dir2DirIndex(int32_t nDir, int32_t nMaxDir) {
    if (nMaxDir < 1) return -1;
    // Scales a direction out of nMaxDir to one out of 64: 3 of 8 gives 192 / 8 = 24. nDir is not
    // range-checked, so nDir equal to nMaxDir gives 64, which the sine and cosine functions
    // refuse.
    return Div32(ShiftLeft(nDir, 6), nMaxDir);
}

int32_t GameMath::g_DirIndex2Dir(int32_t nDir, int32_t nMaxDir) {
    if (nMaxDir <= 0) return -1;
    // The reverse of g_Dir2DirIndex, rounding down: with 8 directions both 24 and 25 give 3, since
    // 192 and 200 shifted right by 6 are 3.
    return ShiftRightArith(Wrap32Mul(nDir, nMaxDir), 6);
}

int32_t GameMath::g_DirSin(int32_t nDir, int32_t nMaxDir) {
    if (nMaxDir != 64) {
        Log::Line("Loi GameMath nMaxDir g_DirSin != 64 ", nMaxDir);
        return -1;
    }
    if (nDir < 0 || nDir > 63) return -1;
    // The entries use the 1024 scale that g_GetDirIndex compares its ratio with, so a caller has
    // to divide the scale out again after multiplying.
    return GameMathDef::DirSin64[static_cast<size_t>(nDir)];
}

int32_t GameMath::g_DirCos(int32_t nDir, int32_t nMaxDir) {
    if (nMaxDir != 64) {
        Log::Line("Loi GameMath nMaxDir g_DirCos != 64 ", nMaxDir);
        return -1;
    }
    if (nDir < 0 || nDir > 63) return -1;
    return GameMathDef::DirCos64[static_cast<size_t>(nDir)];
}

// Each sector is centred on its direction, so the last half sector wraps to sector 0.
int32_t GameMath::DirToDirN(int32_t nDir, int32_t nMaxDir, int32_t nSectors) {
    if (nMaxDir != 64 || nDir < 0 || nDir > 63) return 0;
    // Adding half a sector centres it. With 8 sectors the half is 4 and the width 8: 3 gives 7 / 8
    // = 0, 4 gives 1, and 60 gives 64 / 8 = 8, which the modulo brings back to 0. nSectors has to
    // divide 64 evenly, as the values passed below do.
    return ((nDir + 32 / nSectors) / (64 / nSectors)) % nSectors;
}

int32_t GameMath::DirToDir2(int32_t nDir, int32_t nMaxDir) { return DirToDirN(nDir, nMaxDir, 2); }
int32_t GameMath::DirToDir4(int32_t nDir, int32_t nMaxDir) { return DirToDirN(nDir, nMaxDir, 4); }
int32_t GameMath::DirToDir8(int32_t nDir, int32_t nMaxDir) { return DirToDirN(nDir, nMaxDir, 8); }
int32_t GameMath::DirToDir16(int32_t nDir, int32_t nMaxDir) { return DirToDirN(nDir, nMaxDir, 16); }
int32_t GameMath::DirToDir32(int32_t nDir, int32_t nMaxDir) { return DirToDirN(nDir, nMaxDir, 32); }

// ---------------------------------------------------------------------------------------------
// Series

bool GameMath::g_IsAccrue(int32_t nSrcSeries, int32_t nDesSeries) {
    // The source series is used as an index and so needs the range check; the other is only
    // compared, and an unknown value there simply does not match.
    if (nSrcSeries < 0 || nSrcSeries > 4) return false;
    return m_nAccrueSeries[static_cast<size_t>(nSrcSeries)] == nDesSeries;
}

// ---------------------------------------------------------------------------------------------
// Digest

namespace {

// Gives the 16 digest bytes as 32 uppercase hex digits, high half of each byte first, so 0xAF
// becomes "AF". An empty result means the digest failed, for example where the OpenSSL setup does
// not offer MD5.
std::string Md5OfBytes(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        Log::Line("Loi GameMath Md5 EVP_Digest != 1");
        return {};
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 0x0F]);
    }
    return hex;
}

}  // namespace

// The text is converted to UTF-8 before hashing, as in the 16-bit overload, so the digest may
// differ from one taken over the raw input bytes.
std::string GameMath::Md5(std::string_view strData) { return Md5OfBytes(TextCodec::Text8ToUtf8(strData)); }

std::string GameMath::Md5(std::u16string_view strData) { return Md5OfBytes(TextCodec::Utf16ToUtf8(strData)); }

// ---------------------------------------------------------------------------------------------
// Texts and byte arrays

std::string GameMath::ConvertByteToString(std::span<const uint8_t> bydata) {
    // Without a zero byte the whole array becomes the text. The overload with a length does not
    // stop at zeros and keeps them in the result.
    const auto end = std::find(bydata.begin(), bydata.end(), uint8_t{0});
    return std::string(bydata.begin(), end);
}

std::string GameMath::ConvertByteToString(std::span<const uint8_t> bydata, int32_t nLen) {
    // A length taken from a server message can never reach past the array.
    const size_t n = std::min(nLen > 0 ? static_cast<size_t>(nLen) : size_t{0}, bydata.size());
    return std::string(bydata.begin(), bydata.begin() + static_cast<std::ptrdiff_t>(n));
}

std::vector<uint8_t> GameMath::ConvertStringToByte(std::string_view strdata) {
    std::vector<uint8_t> bytes(strdata.begin(), strdata.end());
    bytes.push_back(0);
    return bytes;
}

// Replaces the old contents of bydata. strdata must not view bydata itself, because assign may not
// read from the vector it is changing.
void GameMath::ConvertStringToByte(std::string_view strdata, std::vector<uint8_t>& bydata) {
    bydata.assign(strdata.begin(), strdata.end());
    bydata.push_back(0);
}

std::vector<uint8_t> GameMath::ConvertStringToByte(std::u16string_view strdata) {
    std::vector<uint8_t> bytes;
    bytes.reserve(strdata.size() + 1);
    // Only the low byte of each unit is kept, so U+0103 becomes 0x03; the upper byte is lost.
    for (char16_t unit : strdata) bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
    bytes.push_back(0);
    return bytes;
}

// The result is exactly nSize bytes, padded with zeros: "Hi" in 5 bytes is 48 69 00 00 00. At
// least one ending zero must fit, so a size of 2 is refused for it. The 64-bit signed comparison
// refuses a negative size too, before it is cast to size_t.
std::optional<std::vector<uint8_t>> GameMath::ConvertStringToByte(std::string_view strdata, int32_t nSize) {
    const int64_t needed = static_cast<int64_t>(strdata.size()) + 1;
    if (nSize < needed) {
        Log::Line("Loi GameMath ConvertStringToByte ", nSize, " < ", needed);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(nSize), 0);
    std::copy(strdata.begin(), strdata.end(), bytes.begin());
    return bytes;
}

std::optional<std::vector<uint8_t>> GameMath::ConvertStringToByte(std::u16string_view strdata, int32_t nSize) {
    const int64_t needed = static_cast<int64_t>(strdata.size()) + 1;
    if (nSize < needed) {
        Log::Line("Loi GameMath ConvertStringToByte ", nSize, " < ", needed);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(nSize), 0);
    for (size_t i = 0; i < strdata.size(); ++i) bytes[i] = static_cast<uint8_t>(strdata[i] & 0xFF);
    return bytes;
}

std::u16string GameMath::ConvertByteToStringUnicode(std::span<const uint8_t> bydata) {
    size_t n = bydata.size();
    // Zeros are looked for in whole units only: in 41 00 00 01 the two middle zeros belong to
    // different units, so the text goes on and has two units.
    for (size_t k = 0; k < bydata.size() / 2; ++k) {
        if (bydata[2 * k] == 0 && bydata[2 * k + 1] == 0) {
            n = 2 * k;
            break;
        }
    }
    std::u16string text;
    text.reserve(n / 2 + 1);
    for (size_t i = 0; i + 1 < n; i += 2) text.push_back(static_cast<char16_t>(bydata[i] | (bydata[i + 1] << 8)));
    // An odd byte left over is half a code unit; show that something was there.
    if (n % 2 != 0) text.push_back(u'\uFFFD');
    return text;
}

// Writes each unit low byte first, the order in which ConvertByteToStringUnicode reads them. The
// size must leave at least one byte after the text, so three units need 7 bytes.
std::optional<std::vector<uint8_t>> GameMath::ConvertStringUnicodeToByte(std::u16string_view strdata, int32_t nSize) {
    const int64_t byteCount = 2 * static_cast<int64_t>(strdata.size());
    if (nSize < byteCount + 1) {
        Log::Line("Loi GameMath ConvertStringUnicodeToByte ", nSize, " < ", byteCount + 1);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(nSize), 0);
    for (size_t i = 0; i < strdata.size(); ++i) {
        bytes[2 * i] = static_cast<uint8_t>(strdata[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<uint8_t>(strdata[i] >> 8);
    }
    return bytes;
}

void GameMath::FillField(std::span<uint8_t> field, const std::optional<std::vector<uint8_t>>& bydata) {
    // Clearing first means that a refused conversion leaves zeros instead of old contents, and
    // that a short array leaves no old bytes behind it. A longer array is cut at the field's end,
    // which can drop its ending zero.
    std::fill(field.begin(), field.end(), uint8_t{0});
    if (!bydata) return;
    std::copy_n(bydata->begin(), std::min(bydata->size(), field.size()), field.begin());
}

// ---------------------------------------------------------------------------------------------
// Record codec

void GameMath::LogEncodeBufferShort(size_t nRecordSize, size_t nBufferLength) {
    // Only writes the log line with both sizes; dealing with the short buffer is left to the
    // caller.
    Log::Line("Loi GameMath ConvertStructureToByteArray nSize > byDataRt.Length: ", nRecordSize, ", ", nBufferLength);
}
