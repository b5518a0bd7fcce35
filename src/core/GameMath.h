#pragma once

#include "core/WireReader.h"
#include "core/WireSize.h"
#include "core/WireWriter.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The shared routines of the game: the one seeded random generator, integer distances and
// directions, word packing, the series cycle, the password digest, the 8-bit and UTF-16LE text
// conversions and the record codec. Main thread only: the seed is not guarded, and the item
// generator relies on no draw slipping in between its re-seed and its last draw.
//
// 8-bit text is a std::string holding one byte per character (TCVN3 for the player, a few
// GBK table keys); UTF-16 text, which only the chat line uses, is a std::u16string.
class GameMath {
public:
    GameMath() = delete;

    // --- Random generator: must draw exactly what the server draws for the same seed.
    static void g_RandomSeed(uint32_t nSeed);
    static uint32_t g_GetRandomSeed();
    static uint32_t g_Random(uint32_t nMax);
    static int32_t GetRandomNumber(int32_t nMin, int32_t nMax);
    static bool g_RandPercent(int32_t nPercent);

    // --- Distances and arithmetic.
    static int32_t g_GetDistance(int32_t nX1, int32_t nY1, int32_t nX2, int32_t nY2);
    static double sqrt(double s);
    static int32_t MulDiv(int32_t nNumber, int32_t nNumerator, int32_t nDenominator);
    static int32_t abs(int32_t a);
    static int16_t MAKEWORD(uint8_t a, uint8_t b);
    static uint8_t LOBYTE(int16_t a);
    static uint8_t HIBYTE(int16_t a);
    static int32_t MAKELONG(int16_t a, int16_t b);
    static int16_t HIWORD(int32_t a);
    static int16_t LOWORD(int32_t a);

    // --- The 64-direction system (0 down the map, 16 left, 32 up, 48 right; -1 none).
    static int32_t g_GetDirIndex(int32_t nX1, int32_t nY1, int32_t nX2, int32_t nY2);
    static int32_t g_Dir2DirIndex(int32_t nDir, int32_t nMaxDir);
    static int32_t g_DirIndex2Dir(int32_t nDir, int32_t nMaxDir);
    static int32_t g_DirSin(int32_t nDir, int32_t nMaxDir);
    static int32_t g_DirCos(int32_t nDir, int32_t nMaxDir);
    static int32_t DirToDir2(int32_t nDir, int32_t nMaxDir);
    static int32_t DirToDir4(int32_t nDir, int32_t nMaxDir);
    static int32_t DirToDir8(int32_t nDir, int32_t nMaxDir);
    static int32_t DirToDir16(int32_t nDir, int32_t nMaxDir);
    static int32_t DirToDir32(int32_t nDir, int32_t nMaxDir);

    // --- Series: true when nSrcSeries generates nDesSeries.
    static bool g_IsAccrue(int32_t nSrcSeries, int32_t nDesSeries);

    // --- Digest: MD5 of the text's UTF-8 bytes, 32 upper-case hex digits. The 8-bit form
    // takes each byte as the character of that code (U+0000..U+00FF).
    static std::string Md5(std::string_view strData);
    static std::string Md5(std::u16string_view strData);

    // --- Texts and byte arrays.
    static std::string ConvertByteToString(std::span<const uint8_t> bydata);
    static std::string ConvertByteToString(std::span<const uint8_t> bydata, int32_t nLen);
    static std::vector<uint8_t> ConvertStringToByte(std::string_view strdata);
    static std::vector<uint8_t> ConvertStringToByte(std::u16string_view strdata);
    // The same bytes written into bydata, whose storage is reused: records that are filled
    // again and again allocate nothing once their texts have grown.
    static void ConvertStringToByte(std::string_view strdata, std::vector<uint8_t>& bydata);
    static std::optional<std::vector<uint8_t>> ConvertStringToByte(std::string_view strdata, int32_t nSize);
    static std::optional<std::vector<uint8_t>> ConvertStringToByte(std::u16string_view strdata, int32_t nSize);
    static std::u16string ConvertByteToStringUnicode(std::span<const uint8_t> bydata);
    static std::optional<std::vector<uint8_t>> ConvertStringUnicodeToByte(std::u16string_view strdata, int32_t nSize);

    // Puts a conversion's result into a fixed record field the way the codec sends arrays:
    // cut to the field, completed with zeros, and all zeros when the conversion gave none.
    static void FillField(std::span<uint8_t> field, const std::optional<std::vector<uint8_t>>& bydata);

    // --- Record codec.

    // Decodes a received message into a record: the first min(nSize, record size, bytes)
    // bytes come from the message (a negative nSize counts as 0), the rest reads as zeros.
    // Every field is replaced, so nothing of an earlier decode survives. Never fails.
    template <WireRecord T>
    static void ConvertByteArrayToStructure(std::span<const uint8_t> byDataRt, int32_t nSize, T& stStructure) {
        constexpr size_t kRecordSize = WireSize<T>();
        std::array<uint8_t, kRecordSize> image{};
        const size_t nAsked = nSize > 0 ? static_cast<size_t>(nSize) : 0;
        const size_t n = std::min({nAsked, kRecordSize, byDataRt.size()});
        std::copy_n(byDataRt.begin(), n, image.begin());
        WireReader reader(image);
        stStructure.Fields(reader);
    }

    // Encodes a record into the start of byDataRt and sets nSize to its size, the count to
    // send. A buffer shorter than the record is logged and left untouched.
    template <WireRecord T>
    static void ConvertStructureToByteArray(const T& stStructure, std::span<uint8_t> byDataRt, int32_t& nSize) {
        constexpr size_t kRecordSize = WireSize<T>();
        nSize = static_cast<int32_t>(kRecordSize);
        if (byDataRt.size() < kRecordSize) {
            LogEncodeBufferShort(kRecordSize, byDataRt.size());
            return;
        }
        WireWriter writer(byDataRt.first(kRecordSize));
        writer(stStructure);
    }

    static constexpr std::array<int32_t, 5> m_nAccrueSeries = {2, 3, 1, 4, 0};

private:
    static int32_t DirToDirN(int32_t nDir, int32_t nMaxDir, int32_t nSectors);
    static void LogEncodeBufferShort(size_t nRecordSize, size_t nBufferLength);

    static uint32_t m_uRandomSeed;
};
