#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace devlink {

// The byte forms of the link between the client and a login or game server, from the
// server's side: the key packet that opens every connection, the server frame, the client
// frame with its 6-byte header, and the login scramble that only the account login carries.
// Keys are given as the server sends them; the client keeps their complements, and the
// scramble is worked with those kept values, as the client works it.
class LinkFrames {
public:
    LinkFrames() = delete;

    static constexpr size_t KEY_PACKET_SIZE = 34;
    static constexpr size_t CLIENT_HEADER_SIZE = 6;
    // A client frame never exceeds one slot of the client's send ring.
    static constexpr size_t MAX_CLIENT_FRAME = 1024;
    static constexpr size_t MAX_CLIENT_PAYLOAD = MAX_CLIENT_FRAME - CLIENT_HEADER_SIZE;
    // The server frame's length field counts itself and is 16 bits wide.
    static constexpr size_t MAX_SERVER_BODY = 0xFFFF - 2;

    // ST_SendAccountBegin with the two keys at bytes 10..13 and 14..17. The fields the client
    // does not read carry non-zero filler, so that a reader at the wrong offset shows.
    static std::vector<uint8_t> KeyPacket(uint32_t serverKey, uint32_t clientKey);
    // A 16-bit little-endian length counting its own two bytes, then the body. A body too long
    // for the length field gives an empty frame, which the caller must not send.
    static std::vector<uint8_t> ServerFrame(std::span<const uint8_t> body);
    // Several server frames, or any byte strings, one after the other.
    static std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts);
    // The header (total length, the client key as the key packet carried it) and the payload.
    static std::vector<uint8_t> ClientFrame(std::span<const uint8_t> payload, uint32_t clientKey);

    // The client's login scramble over a whole frame, header included, and its inverse.
    static void Scramble(std::span<uint8_t> frame, uint32_t serverKey, uint32_t clientKey);
    static void Descramble(std::span<uint8_t> frame, uint32_t serverKey, uint32_t clientKey);
    static uint8_t DescrambleByte(uint8_t b, size_t index, uint32_t serverKey, uint32_t clientKey);

    static void PutLe16(std::span<uint8_t> out, size_t at, uint32_t v);
    static void PutLe32(std::span<uint8_t> out, size_t at, uint32_t v);
    static uint32_t GetLe16(std::span<const uint8_t> in, size_t at);
    static uint32_t GetLe32(std::span<const uint8_t> in, size_t at);
};

}  // namespace devlink
