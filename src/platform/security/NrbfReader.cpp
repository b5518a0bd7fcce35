/*
 * Decodes a .NET binary-formatted stream that holds one object whose members are all strings, and
 * returns names and values in stream order. ByteReader takes the bytes front to back and stays
 * failed after the first short read, so several reads can share one check. ReadStringObject checks
 * the header, collects library and class records until the end marker, and then resolves
 * references between strings. Anything unexpected gives no result rather than a partial one.
 */
#include "platform/security/NrbfReader.h"

#include <map>

namespace platform::security {

namespace {

// Every read checks what is left; a short read fails the reader for good and yields zeros.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    bool Ok() const { return m_ok; }
    bool AtEnd() const { return m_pos == m_bytes.size(); }

    uint8_t U8() {
        if (!m_ok || m_pos >= m_bytes.size()) return Fail<uint8_t>();
        return m_bytes[m_pos++];
    }

    int32_t I32() {
        // m_pos never passes the end, so the subtraction cannot wrap. Bytes come lowest first: 01
        // 00 00 00 is 1.
        if (!m_ok || m_bytes.size() - m_pos < 4) return Fail<int32_t>();
        uint32_t v = static_cast<uint32_t>(m_bytes[m_pos]) | (static_cast<uint32_t>(m_bytes[m_pos + 1]) << 8) |
                     (static_cast<uint32_t>(m_bytes[m_pos + 2]) << 16) |
                     (static_cast<uint32_t>(m_bytes[m_pos + 3]) << 24);
        m_pos += 4;
        return static_cast<int32_t>(v);
    }

    // A length-prefixed string: 7 bits of length per byte, at most five bytes, at most 2^31 - 1.
    std::string String() {
        // Low bits come first and the top bit means that more follows: AC 02 gives 0x2C + (2 << 7)
        // = 300.
        uint32_t length = 0;
        for (int i = 0; i < 5; ++i) {
            uint8_t b = U8();
            if (!m_ok) return {};
            // The fifth byte starts at bit 28, so at most three of its bits fit below 2^31.
            if (i == 4 && b > 0x07) return Fail<std::string>();
            length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) break;
            if (i == 4) return Fail<std::string>();
        }
        // Compared with what is left before anything is allocated, so a huge length in a short
        // input costs nothing.
        if (length > m_bytes.size() - m_pos) return Fail<std::string>();
        std::string s(reinterpret_cast<const char*>(m_bytes.data() + m_pos), length);
        m_pos += length;
        return s;
    }

private:
    // Nothing resets m_ok, and the reads test it first, so each later read fails as well.
    template <class T> T Fail() {
        m_ok = false;
        return T{};
    }

    std::span<const uint8_t> m_bytes;
    size_t m_pos = 0;
    bool m_ok = true;
};

// A settings object has a handful of members; more means this is not our file.
constexpr int32_t MAX_MEMBERS = 64;

// A member as read, before references are resolved: value is filled for String and idRef for
// Reference.
struct MemberValue {
    enum Kind { String, Null, Reference } kind = Null;
    std::string value;
    int32_t idRef = 0;
};

}  // namespace

std::optional<std::vector<NrbfStringMember>> NrbfReader::ReadStringObject(std::span<const uint8_t> bytes,
                                                                          std::string_view className) {
    ByteReader r(bytes);
    if (r.U8() != RT_SerializedStreamHeader) return std::nullopt;
    // Read just to move past them; the ids play no part in the result.
    r.I32();  // root id
    r.I32();  // header id
    const int32_t major = r.I32();
    const int32_t minor = r.I32();
    // One check covers all the reads above, since a failed reader yields zeros.
    if (!r.Ok() || major != 1 || minor != 0) return std::nullopt;

    std::map<int32_t, bool> libraries;
    // Strings by object id, so that a member can refer to one stored with another member.
    std::map<int32_t, std::string> strings;
    std::vector<std::string> names;
    std::vector<MemberValue> values;
    bool haveClass = false;

    auto readString = [&](MemberValue& out) -> bool {
        const int32_t id = r.I32();
        std::string value = r.String();
        // A repeated id would make references to it ambiguous, so it ends the read.
        if (!r.Ok() || strings.count(id)) return false;
        strings[id] = value;
        out.kind = MemberValue::String;
        out.value = std::move(value);
        return true;
    };

    for (;;) {
        const uint8_t type = r.U8();
        // Each round takes at least one byte or stops here, so the loop ends on any input.
        if (!r.Ok()) return std::nullopt;
        if (type == RT_MessageEnd) break;
        if (type == RT_BinaryLibrary) {
            const int32_t id = r.I32();
            r.String();  // the library's name is whatever the writer's platform called it
            if (!r.Ok() || libraries.count(id)) return std::nullopt;
            libraries[id] = true;
            continue;
        }
        // A second class, or a record of any other type, is refused.
        if (type != RT_ClassWithMembersAndTypes || haveClass) return std::nullopt;
        haveClass = true;

        r.I32();  // object id
        const std::string name = r.String();
        const int32_t count = r.I32();
        // The count is bounded before it drives the loops and the resize below.
        if (!r.Ok() || name != className || count < 0 || count > MAX_MEMBERS) return std::nullopt;
        // If the input runs out here the names come back empty; the r.Ok() check after the library
        // id catches it.
        for (int32_t i = 0; i < count; ++i) names.push_back(r.String());
        for (int32_t i = 0; i < count; ++i) {
            if (r.U8() != BT_String) return std::nullopt;
        }
        const int32_t library = r.I32();
        // The class must name a library already seen, so the library record has to come first in
        // the stream.
        if (!r.Ok() || !libraries.count(library)) return std::nullopt;

        // Same length and order as names, so one index serves both.
        values.resize(static_cast<size_t>(count));
        for (auto& value : values) {
            const uint8_t memberType = r.U8();
            if (memberType == RT_BinaryObjectString) {
                if (!readString(value)) return std::nullopt;
            } else if (memberType == RT_ObjectNull) {
                value.kind = MemberValue::Null;
            } else if (memberType == RT_MemberReference) {
                value.kind = MemberValue::Reference;
                value.idRef = r.I32();
            } else {
                return std::nullopt;
            }
            if (!r.Ok()) return std::nullopt;
        }
    }
    // Bytes after the end marker are refused too, as is a stream without a class.
    if (!haveClass || !r.AtEnd()) return std::nullopt;

    std::vector<NrbfStringMember> members(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        members[i].strName = names[i];
        const MemberValue& value = values[i];
        if (value.kind == MemberValue::Null) {
            members[i].bNull = true;
        } else if (value.kind == MemberValue::String) {
            members[i].strValue = value.value;
        } else {
            // Done after all members are read, so a reference may also point to a later string. If
            // the first member stores "x" under id 3 and the second refers to 3, both get "x"; an
            // unknown id gives no result.
            auto it = strings.find(value.idRef);
            if (it == strings.end()) return std::nullopt;
            members[i].strValue = it->second;
        }
    }
    return members;
}

}  // namespace platform::security
