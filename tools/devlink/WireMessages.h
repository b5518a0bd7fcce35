#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/GameMath.h"
#include "core/ProtocolDef.h"

namespace devlink {

// Login- and game-server messages and client commands built from the project's own wire
// records, so that a server and a test say what they mean ("a login result of 3") and the
// bytes follow from the one description of each record.
class WireMessages {
public:
    using Bytes = std::vector<uint8_t>;

    WireMessages() = delete;

    struct ST_Role {
        std::string_view name;
        uint8_t sex = 0;
        uint8_t series = 0;
        uint8_t level = 0;
    };

    // The whole record, its wire size long.
    template <WireRecord T> static Bytes Encode(const T& record) {
        Bytes out(WireSize<T>());
        int32_t n = 0;
        GameMath::ConvertStructureToByteArray(record, out, n);
        return out;
    }
    // A message that carries its own length: the record cut after `carried` bytes, with the
    // 16-bit count at offset 1 set to the bytes after the code. `carried` is held to the
    // record's size and to at least the code and the count.
    template <WireRecord T> static Bytes EncodeVariable(const T& record, size_t carried) {
        Bytes out = Encode(record);
        out.resize(std::clamp<size_t>(carried, 3, out.size()));
        out[1] = static_cast<uint8_t>((out.size() - 1) & 0xFFu);
        out[2] = static_cast<uint8_t>(((out.size() - 1) >> 8) & 0xFFu);
        return out;
    }
    // Decodes a message into a record the way the client does: what the message lacks reads
    // as zeros.
    template <WireRecord T> static T Decode(std::span<const uint8_t> bytes) {
        T record;
        GameMath::ConvertByteArrayToStructure(bytes, static_cast<int32_t>(std::min<size_t>(bytes.size(), 1u << 20)),
                                              record);
        return record;
    }

    // An 8-bit text in a zero-padded field, cut to leave the terminating zero.
    template <size_t N> static void Text(std::array<uint8_t, N>& field, std::string_view text) {
        field.fill(0);
        std::copy_n(text.begin(), std::min(text.size(), N - 1), field.begin());
    }
    // The text of a zero-padded field, up to its first zero byte.
    template <size_t N> static std::string_view TextOf(const std::array<uint8_t, N>& field) {
        const auto end = std::find(field.begin(), field.end(), uint8_t{0});
        return std::string_view(reinterpret_cast<const char*>(field.data()), static_cast<size_t>(end - field.begin()));
    }
    // Dotted IPv4 parts in the order the address fields carry them.
    static uint32_t Address(std::array<uint8_t, 4> ip);

    // --- Login server.
    // The answer to an account login (code 66): action 5 in the top byte, the result in bits
    // 8..23; the code is the low byte of the record's Size.
    static Bytes LoginResult(int32_t result);
    static Bytes LoginReply(uint32_t param);
    // The character list (code 55); `count` is what the list says, whatever the roles given.
    static Bytes RoleList(std::span<const ST_Role> roles, int count = -1);
    // The hand-over to a game server (code 52).
    static Bytes NotifyPlayerLogin(std::array<uint8_t, 4> ip, uint16_t port, const ST_GUID& guid);

    // --- Game server.
    // The change of game server (code 53).
    static Bytes NotifyPlayerExchange(std::array<uint8_t, 4> ip, uint16_t port, std::array<uint8_t, 4> ip1,
                                      uint16_t port1, const ST_GUID& guid);
    // The server's ping (code 142) or its answer to a ping reply (code 165).
    static Bytes Ping(uint32_t time, uint8_t code = s2c_ping);
    // A message of fixed size: the code and `size - 1` filler bytes.
    static Bytes Fixed(uint8_t code, size_t size, uint8_t filler = 0);
    // A ticket whose every field differs with the seed.
    static ST_GUID Ticket(uint32_t seed);

    // --- Client commands, as payloads of a client frame.
    // c2s_login then ST_KLoginAccountInfo.
    static Bytes AccountLogin(std::string_view account, std::string_view digest, int32_t seri);
    static Bytes SelectRole(std::string_view name, std::string_view account, std::string_view digest);
    static Bytes LogicLogin(const ST_GUID& guid);
    // The creation request of a new character (code 69): "AccName" and the choices.
    static Bytes NewPlayer(std::string_view name, uint8_t sex, uint8_t series, uint16_t village);
    static Bytes PingReply(uint32_t serverTime, uint32_t clientTime);
};

}  // namespace devlink
