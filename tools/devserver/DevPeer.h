#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "devlink/ClientFrameReader.h"

namespace devserver {

// One client connection as the services see it: the reader of its frames and the bytes waiting
// to go out. It holds no socket, so that a service can be driven without one; the server moves
// bytes between the two.
class DevPeer {
public:
    DevPeer(int fd, uint32_t serverKey, uint32_t clientKey);

    int Fd() const { return m_nFd; }
    uint32_t ServerKey() const { return m_uServerKey; }
    uint32_t ClientKey() const { return m_uClientKey; }
    devlink::ClientFrameReader& Reader() { return m_reader; }

    // The key packet that opens the connection.
    void SendKeys();
    // One server message in a server frame of its own.
    void Say(std::span<const uint8_t> body);
    std::vector<uint8_t>& Outgoing() { return m_aByOut; }

    // The connection ends once what is waiting has gone out.
    void Close() { m_bClosing = true; }
    bool Closing() const { return m_bClosing; }

private:
    int m_nFd;
    uint32_t m_uServerKey;
    uint32_t m_uClientKey;
    devlink::ClientFrameReader m_reader;
    std::vector<uint8_t> m_aByOut;
    bool m_bClosing = false;
};

}  // namespace devserver
