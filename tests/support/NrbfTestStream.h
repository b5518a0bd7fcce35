/*
 * Appends binary records to one growing byte vector for tests to read back. Three primitives write
 * a byte, a 32-bit integer and a length-prefixed string; the record writers are chains of these,
 * each starting with its record type byte. Nothing checks ids or order, so a caller can also build
 * a malformed stream.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Writes MS-NRBF records byte by byte, as the format lays them out, so tests can make plain
// remembered-login files (and broken ones) without the platform that once wrote them.
struct NrbfTestStream {
    std::vector<uint8_t> bytes;

    NrbfTestStream& U8(uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    NrbfTestStream& I32(int32_t v) {
        // Low byte first on any host: 1 becomes 01 00 00 00, and -1 becomes four FF bytes.
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    NrbfTestStream& Str(std::string_view s) {
        uint32_t n = static_cast<uint32_t>(s.size());
        // The length goes out in 7-bit groups, lowest first, with the high bit set while more
        // follow: 200 gives C8 01. Testing at the end lets an empty string still write its single
        // 0 byte.
        do {
            uint8_t b = n & 0x7F;
            n >>= 7;
            bytes.push_back(static_cast<uint8_t>(b | (n ? 0x80 : 0)));
        } while (n);
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    NrbfTestStream& Header() { return U8(0).I32(1).I32(-1).I32(1).I32(0); }
    NrbfTestStream& Library(int32_t id, std::string_view name) { return U8(12).I32(id).Str(name); }
    NrbfTestStream& Class(int32_t id, std::string_view name, std::initializer_list<std::string_view> members,
                          int32_t library) {
        U8(5).I32(id).Str(name).I32(static_cast<int32_t>(members.size()));
        for (auto m : members) Str(m);
        // Type 1 marks a string member, which needs no extra type information, so the library id
        // follows directly. The caller then appends one value per member, in the same order.
        for (size_t i = 0; i < members.size(); ++i) U8(1);
        return I32(library);
    }
    NrbfTestStream& String(int32_t id, std::string_view value) { return U8(6).I32(id).Str(value); }
    NrbfTestStream& Null() { return U8(10); }
    NrbfTestStream& Ref(int32_t id) { return U8(9).I32(id); }
    NrbfTestStream& End() { return U8(11); }

    static constexpr std::string_view LOGIN_CLASS = "Script.MainDataDef.MainDataDef+ST_LoginData";
    static constexpr std::string_view LIBRARY =
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

    // The plain login file as the old client wrote it.
    static std::vector<uint8_t> Login(std::string_view account, std::string_view digest) {
        NrbfTestStream s;
        // Class id 1 matches the root id written by the header, and 2 ties the class to its
        // library record.
        s.Header().Library(2, LIBRARY).Class(1, LOGIN_CLASS, {"strAccount", "strPasswordMD5"}, 2);
        s.String(3, account).String(4, digest).End();
        return s.bytes;
    }
};
