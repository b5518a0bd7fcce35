#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform::security {

// Authenticated encryption of small secrets with AES-256-GCM. A sealed box is
// nonce (12 bytes) | ciphertext | tag (16 bytes); the nonce is fresh and random per seal.
// Opening fails on any changed byte, a wrong key or different associated data.
class SecretBox {
public:
    SecretBox() = delete;

    static constexpr size_t KEY_SIZE = 32;
    static constexpr size_t NONCE_SIZE = 12;
    static constexpr size_t TAG_SIZE = 16;
    using Key = std::array<uint8_t, KEY_SIZE>;

    static std::optional<std::vector<uint8_t>> Seal(const Key& key, std::span<const uint8_t> plain,
                                                    std::span<const uint8_t> associated);
    static std::optional<std::vector<uint8_t>> Open(const Key& key, std::span<const uint8_t> sealed,
                                                    std::span<const uint8_t> associated);

    // Fills `out` from the system's cryptographic random source.
    static bool Random(std::span<uint8_t> out);
};

}  // namespace platform::security
