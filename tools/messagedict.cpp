// messagedict <dictionary file>: writes the message walk's libFuzzer dictionary from the
// message rows, so the fuzzer learns every code the walk knows and the length words of the
// messages that carry their own length.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <span>
#include <string>

#include "handlers/MessageRows.h"

namespace {

std::string Bytes(std::initializer_list<uint32_t> bytes) {
    std::string out;
    char hex[8];
    for (uint32_t b : bytes) {
        std::snprintf(hex, sizeof hex, "\\x%02X", b & 0xFFu);
        out += hex;
    }
    return out;
}

// The code, then a count of the bytes after the code, little-endian.
std::string WithCount(int32_t nProtocol, int32_t nCount) {
    const uint32_t uCount = static_cast<uint32_t>(nCount);
    return Bytes({static_cast<uint32_t>(nProtocol), uCount, uCount >> 8});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: messagedict <dictionary file>\n");
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << "# Made by messagedict from the message rows; not edited by hand.\n";
    for (std::span<const ST_MessageRow> family : MessageRows::Families()) {
        for (const ST_MessageRow& row : family) {
            const std::string code = std::to_string(row.nProtocol);
            out << "code_" << code << "=\"" << Bytes({static_cast<uint32_t>(row.nProtocol)}) << "\"\n";
            if (row.enLength != ml_Variable) continue;
            // The shortest form (the count alone) and, where the record is known, the largest.
            out << "empty_" << code << "=\"" << WithCount(row.nProtocol, 2) << "\"\n";
            if (row.nRecordSize >= 3)
                out << "largest_" << code << "=\"" << WithCount(row.nProtocol, row.nRecordSize - 1) << "\"\n";
        }
    }
    out.close();
    if (!out) {
        std::fprintf(stderr, "messagedict: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
