/*
 * Queues the key packet and framed messages in one outgoing buffer, in call order, so SendKeys has
 * to come before the first Say.
 */
#include "devserver/DevPeer.h"

#include "devlink/LinkFrames.h"

namespace devserver {

DevPeer::DevPeer(int fd, uint32_t serverKey, uint32_t clientKey)
    : m_nFd(fd), m_uServerKey(serverKey), m_uClientKey(clientKey), m_reader(serverKey, clientKey) {}

void DevPeer::SendKeys() {
    const std::vector<uint8_t> keys = devlink::LinkFrames::KeyPacket(m_uServerKey, m_uClientKey);
    m_aByOut.insert(m_aByOut.end(), keys.begin(), keys.end());
}

void DevPeer::Say(std::span<const uint8_t> body) {
    // A body too long for a frame comes back empty, so nothing is queued for it.
    const std::vector<uint8_t> frame = devlink::LinkFrames::ServerFrame(body);
    m_aByOut.insert(m_aByOut.end(), frame.begin(), frame.end());
}

}  // namespace devserver
