/*
 * Runs AES-256-GCM through OpenSSL's EVP interface. Seal draws a nonce, feeds the associated data
 * and then the plaintext, and stores the tag last; Open walks the same layout back and returns the
 * plaintext only after the final call has checked the tag. A failed step in either ends in
 * nullopt.
 */
#include "platform/security/SecretBox.h"

#include <climits>
#include <memory>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace platform::security {

namespace {

// Frees the context on every return path, early failures included.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

// The secrets are a few dozen bytes; the cap keeps every length inside OpenSSL's int.
constexpr size_t MAX_SIZE = 1u << 20;

}  // namespace

bool SecretBox::Random(std::span<uint8_t> out) {
    return out.size() <= MAX_SIZE && RAND_bytes(out.data(), static_cast<int>(out.size())) == 1;
}

std::optional<std::vector<uint8_t>> SecretBox::Seal(const Key& key, std::span<const uint8_t> plain,
                                                    std::span<const uint8_t> associated) {
    if (plain.size() > MAX_SIZE || associated.size() > MAX_SIZE) return std::nullopt;
    // A 32-byte secret gives 12 + 32 + 16 = 60 bytes.
    std::vector<uint8_t> box(NONCE_SIZE + plain.size() + TAG_SIZE);
    // GCM breaks down if a nonce repeats under one key, so without fresh random bytes nothing is
    // sealed.
    if (!Random(std::span(box.data(), NONCE_SIZE))) return std::nullopt;
    Ctx ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), box.data()) != 1)
        return std::nullopt;
    // A null output pointer marks the input as associated data, which must go in before any
    // plaintext.
    if (!associated.empty() &&
        EVP_EncryptUpdate(ctx.get(), nullptr, &len, associated.data(), static_cast<int>(associated.size())) != 1)
        return std::nullopt;
    if (!plain.empty() &&
        EVP_EncryptUpdate(ctx.get(), box.data() + NONCE_SIZE, &len, plain.data(), static_cast<int>(plain.size())) != 1)
        return std::nullopt;
    if (EVP_EncryptFinal_ex(ctx.get(), box.data() + NONCE_SIZE + plain.size(), &len) != 1) return std::nullopt;
    // The tag exists only after the final call, which itself writes no bytes in GCM.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(TAG_SIZE),
                            box.data() + NONCE_SIZE + plain.size()) != 1)
        return std::nullopt;
    return box;
}

std::optional<std::vector<uint8_t>> SecretBox::Open(const Key& key, std::span<const uint8_t> sealed,
                                                    std::span<const uint8_t> associated) {
    // 28 bytes is the smallest box: an empty plaintext with its nonce and tag.
    if (sealed.size() < NONCE_SIZE + TAG_SIZE || sealed.size() > MAX_SIZE || associated.size() > MAX_SIZE)
        return std::nullopt;
    const size_t cipherSize = sealed.size() - NONCE_SIZE - TAG_SIZE;
    std::vector<uint8_t> plain(cipherSize);
    // The control call takes a non-const pointer, hence a copy of the tag.
    std::array<uint8_t, TAG_SIZE> tag{};
    std::copy(sealed.end() - TAG_SIZE, sealed.end(), tag.begin());
    Ctx ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), sealed.data()) != 1)
        return std::nullopt;
    if (!associated.empty() &&
        EVP_DecryptUpdate(ctx.get(), nullptr, &len, associated.data(), static_cast<int>(associated.size())) != 1)
        return std::nullopt;
    if (cipherSize > 0 &&
        EVP_DecryptUpdate(ctx.get(), plain.data(), &len, sealed.data() + NONCE_SIZE, static_cast<int>(cipherSize)) != 1)
        return std::nullopt;
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(TAG_SIZE), tag.data()) != 1)
        return std::nullopt;
    uint8_t end[16];
    // Until this succeeds, plain holds unverified bytes and must not leave the function.
    if (EVP_DecryptFinal_ex(ctx.get(), end, &len) != 1) return std::nullopt;
    return plain;
}

}  // namespace platform::security
