#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::security {

// One string member of a serialized object: its name and its value, or null.
struct NrbfStringMember {
    std::string strName;
    bool bNull = false;
    std::string strValue;  // the UTF-8 bytes as stored
};

// A bounded reader for the MS-NRBF record format, limited to what a small settings file
// needs: the stream header, library records, one class record whose members are all strings,
// the members as string, null or reference records, and the end record. Anything else, a
// record that runs past the end, a reference to nothing, or bytes after the end record, is
// refused: the file is someone else's or damaged, and its content is not trusted.
class NrbfReader {
public:
    NrbfReader() = delete;

    // The members, in stored order, of the one object of class `className`; none otherwise.
    static std::optional<std::vector<NrbfStringMember>> ReadStringObject(std::span<const uint8_t> bytes,
                                                                         std::string_view className);

    // Record types and binary type of the format, as the stream carries them.
    static constexpr uint8_t RT_SerializedStreamHeader = 0;
    static constexpr uint8_t RT_ClassWithMembersAndTypes = 5;
    static constexpr uint8_t RT_BinaryObjectString = 6;
    static constexpr uint8_t RT_MemberReference = 9;
    static constexpr uint8_t RT_ObjectNull = 10;
    static constexpr uint8_t RT_MessageEnd = 11;
    static constexpr uint8_t RT_BinaryLibrary = 12;
    static constexpr uint8_t BT_String = 1;
};

}  // namespace platform::security
