/*
 * Lays out and takes apart the byte forms of the link. The little-endian helpers write the length
 * and key fields of the packet and frame builders. Scramble and DescrambleByte both take their key
 * bytes from At, one adding and the other subtracting, so a change to At keeps the two inverse.
 * Nothing is kept between calls: position and keys alone decide how a byte moves.
 */
#include "devlink/LinkFrames.h"

#include <algorithm>

namespace devlink {

namespace {

// The three key bytes that byte i of a frame is moved by: the kept client key, the kept
// server key and their product, each taken at the byte of i mod 4.
struct ST_ScrambleBytes {
    unsigned c, s, p;
};

// The product wraps at 32 bits, and the key bytes repeat every four positions. With server key
// 0xFFFFFFFE and client key 0xFFFFFFFD the kept values are 1 and 2 and the product is 2, so byte 0
// gets c=2, s=1, p=2 and moves by 3: 0x10 becomes 0x13.
ST_ScrambleBytes At(size_t i, uint32_t serverKey, uint32_t clientKey) {
    const uint32_t keptServer = ~serverKey;
    const uint32_t keptClient = ~clientKey;
    const uint32_t product = keptServer * keptClient;
    const unsigned shift = 8u * static_cast<unsigned>(i % 4);
    return {(keptClient >> shift) & 0xFFu, (keptServer >> shift) & 0xFFu, (product >> shift) & 0xFFu};
}

}  // namespace

// The caller must leave two bytes at `at`, since the span is not checked; bits of `v` above the
// sixteenth are dropped.
void LinkFrames::PutLe16(std::span<uint8_t> out, size_t at, uint32_t v) {
    out[at] = static_cast<uint8_t>(v & 0xFFu);
    out[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFFu);
}

void LinkFrames::PutLe32(std::span<uint8_t> out, size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>((v >> (8 * i)) & 0xFFu);
}

uint32_t LinkFrames::GetLe16(std::span<const uint8_t> in, size_t at) {
    return static_cast<uint32_t>(in[at]) | (static_cast<uint32_t>(in[at + 1]) << 8);
}

uint32_t LinkFrames::GetLe32(std::span<const uint8_t> in, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(in[at + i]) << (8 * i);
    return v;
}

std::vector<uint8_t> LinkFrames::KeyPacket(uint32_t serverKey, uint32_t clientKey) {
    // The filler stays visible in bytes 2..9 and 18..33.
    std::vector<uint8_t> p(KEY_PACKET_SIZE, 0xA5);
    PutLe16(p, 0, KEY_PACKET_SIZE);
    PutLe32(p, 10, serverKey);
    PutLe32(p, 14, clientKey);
    return p;
}

std::vector<uint8_t> LinkFrames::ServerFrame(std::span<const uint8_t> body) {
    // 65533 bytes of body give the length 0xFFFF; one more would wrap the field to 0.
    if (body.size() > MAX_SERVER_BODY) return {};
    std::vector<uint8_t> f(body.size() + 2);
    PutLe16(f, 0, static_cast<uint32_t>(f.size()));
    std::copy(body.begin(), body.end(), f.begin() + 2);
    return f;
}

std::vector<uint8_t> LinkFrames::Join(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::vector<uint8_t> LinkFrames::ClientFrame(std::span<const uint8_t> payload, uint32_t clientKey) {
    std::vector<uint8_t> f(payload.size() + CLIENT_HEADER_SIZE);
    // The length counts the header too: a 10-byte payload says 16. Keeping to MAX_CLIENT_PAYLOAD
    // is up to the caller.
    PutLe16(f, 0, static_cast<uint32_t>(f.size() & 0xFFFFu));
    PutLe32(f, 2, clientKey);
    std::copy(payload.begin(), payload.end(), f.begin() + CLIENT_HEADER_SIZE);
    return f;
}

void LinkFrames::Scramble(std::span<uint8_t> frame, uint32_t serverKey, uint32_t clientKey) {
    for (size_t i = 0; i < frame.size(); ++i) {
        const ST_ScrambleBytes k = At(i, serverKey, clientKey);
        frame[i] = static_cast<uint8_t>((frame[i] + k.c - k.s + k.p) & 0xFFu);
    }
}

// `index` counts from the start of the frame, header included. No byte depends on another, so a
// reader can undo the length bytes before the rest has arrived.
uint8_t LinkFrames::DescrambleByte(uint8_t b, size_t index, uint32_t serverKey, uint32_t clientKey) {
    const ST_ScrambleBytes k = At(index, serverKey, clientKey);
    return static_cast<uint8_t>((b - k.c + k.s - k.p) & 0xFFu);
}

void LinkFrames::Descramble(std::span<uint8_t> frame, uint32_t serverKey, uint32_t clientKey) {
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = DescrambleByte(frame[i], i, serverKey, clientKey);
}

}  // namespace devlink
