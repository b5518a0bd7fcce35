/*
 * Collects the received bytes of a connection and cuts client frames off the front, one per call
 * of Next. The length is read first, descrambled if need be, and bytes leave the buffer only once
 * the whole frame is there. Scrambling is decided when a frame is cut, not when it arrives, so
 * ExpectScrambled must come before the Next that reaches such a frame.
 */
#include "devlink/ClientFrameReader.h"

#include <algorithm>

#include "devlink/LinkFrames.h"

namespace devlink {

std::span<const uint8_t> ClientFrameReader::ST_Frame::Payload() const {
    // The span points into plain, so it lasts only as long as the frame is kept unchanged.
    if (plain.size() < LinkFrames::CLIENT_HEADER_SIZE) return {};
    return std::span<const uint8_t>(plain).subspan(LinkFrames::CLIENT_HEADER_SIZE);
}

uint32_t ClientFrameReader::ST_Frame::HeaderKey() const {
    return plain.size() < LinkFrames::CLIENT_HEADER_SIZE ? 0u : LinkFrames::GetLe32(plain, 2);
}

ClientFrameReader::ClientFrameReader(uint32_t serverKey, uint32_t clientKey)
    : m_uServerKey(serverKey), m_uClientKey(clientKey) {}

void ClientFrameReader::Append(std::span<const uint8_t> bytes) {
    m_aByStream.insert(m_aByStream.end(), bytes.begin(), bytes.end());
}

ClientFrameReader::EN_READ ClientFrameReader::Next(ST_Frame& out, std::string& why) {
    if (m_aByStream.size() < 2) return EN_READ::More;
    const bool scrambled = m_nScrambledLeft > 0;
    uint8_t b0 = m_aByStream[0], b1 = m_aByStream[1];
    if (scrambled) {
        // Only copies are descrambled: after More the stored bytes are still as received, and the
        // next call starts over.
        b0 = LinkFrames::DescrambleByte(b0, 0, m_uServerKey, m_uClientKey);
        b1 = LinkFrames::DescrambleByte(b1, 1, m_uServerKey, m_uClientKey);
    }
    // Low byte first: 0x10, 0x01 gives 272, header included.
    const size_t len = static_cast<size_t>(b0) | (static_cast<size_t>(b1) << 8);
    if (len < LinkFrames::CLIENT_HEADER_SIZE || len > LinkFrames::MAX_CLIENT_FRAME) {
        why = "frame length " + std::to_string(len) + " outside 6..1024";
        return EN_READ::Malformed;
    }
    if (m_aByStream.size() < len) return EN_READ::More;
    out.raw.assign(m_aByStream.begin(), m_aByStream.begin() + static_cast<std::ptrdiff_t>(len));
    out.plain = out.raw;
    out.scrambled = scrambled;
    if (scrambled) {
        LinkFrames::Descramble(out.plain, m_uServerKey, m_uClientKey);
        --m_nScrambledLeft;
    }
    m_aByStream.erase(m_aByStream.begin(), m_aByStream.begin() + static_cast<std::ptrdiff_t>(len));
    return EN_READ::Frame;
}

std::vector<uint8_t> ClientFrameReader::TakeRest() {
    std::vector<uint8_t> rest;
    rest.swap(m_aByStream);
    return rest;
}

}  // namespace devlink
