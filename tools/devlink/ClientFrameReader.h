#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace devlink {

// Cuts the byte stream of one client connection into client frames, as a login or game server
// must: every frame is a 6-byte header whose 16-bit length counts the whole frame, then the
// payload. The reader is bounded like the client's own: a length below the header or above
// one send-ring slot (1024) is malformed, so a caller that takes every whole frame after each
// append holds at most one partial frame: a peer that sends garbage cannot make it grow. The
// next frames it is told to expect
// scrambled (the account login) are descrambled, header first, before the length is read.
class ClientFrameReader {
public:
    enum class EN_READ { Frame, More, Malformed };

    struct ST_Frame {
        std::vector<uint8_t> raw;  // as it came over the wire
        std::vector<uint8_t> plain;  // with the login scramble undone when it had one
        bool scrambled = false;
        std::span<const uint8_t> Payload() const;
        uint32_t HeaderKey() const;
    };

    // The keys as this connection's key packet carried them.
    ClientFrameReader(uint32_t serverKey, uint32_t clientKey);

    // Takes received bytes; nothing is cut yet.
    void Append(std::span<const uint8_t> bytes);
    // The next `count` frames come with the login scramble.
    void ExpectScrambled(int count) { m_nScrambledLeft += count; }
    int ScrambledLeft() const { return m_nScrambledLeft; }

    // Frame: `out` holds the next frame. More: no whole frame is held yet. Malformed: the
    // bytes at the front cannot start a frame (`why` says what was wrong); the stream stays
    // as it is, for a caller that wants it (TakeRest) before it drops the connection.
    EN_READ Next(ST_Frame& out, std::string& why);
    // Everything held and not yet taken, as it came.
    std::vector<uint8_t> TakeRest();
    size_t Held() const { return m_aByStream.size(); }

private:
    uint32_t m_uServerKey;
    uint32_t m_uClientKey;
    int m_nScrambledLeft = 0;
    std::vector<uint8_t> m_aByStream;
};

}  // namespace devlink
