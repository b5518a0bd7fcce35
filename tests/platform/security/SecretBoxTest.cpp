/*
 * Checks SecretBox::Seal and Open as a pair: a box opens to the same bytes under the same key and
 * extra data, and fails to open when the box, the key or the extra data differs.
 */
#include "platform/security/SecretBox.h"

#include <gtest/gtest.h>

using platform::security::SecretBox;

namespace {
const std::vector<uint8_t> kAad = {'a', 'a', 'd'};
std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }
}  // namespace

TEST(SecretBox, RoundTripAndFreshNonce) {
    SecretBox::Key key{};
    key[0] = 7;
    auto a = SecretBox::Seal(key, Bytes("secret digest"), kAad);
    auto b = SecretBox::Seal(key, Bytes("secret digest"), kAad);
    ASSERT_TRUE(a && b);
    // The 13 bytes of text gain a nonce and a tag, but no padding.
    EXPECT_EQ(a->size(), SecretBox::NONCE_SIZE + 13 + SecretBox::TAG_SIZE);
    EXPECT_NE(*a, *b);
    auto plain = SecretBox::Open(key, *a, kAad);
    ASSERT_TRUE(plain);
    EXPECT_EQ(*plain, Bytes("secret digest"));
}

TEST(SecretBox, AnyChangeFailsToOpen) {
    SecretBox::Key key{};
    auto box = *SecretBox::Seal(key, Bytes("x"), kAad);
    for (size_t i = 0; i < box.size(); ++i) {
        // Lowest and highest bit of each byte, in nonce, text and tag alike.
        for (uint8_t bit : {uint8_t{0x01}, uint8_t{0x80}}) {
            auto flipped = box;
            flipped[i] ^= bit;
            EXPECT_FALSE(SecretBox::Open(key, flipped, kAad)) << i;
        }
    }
    SecretBox::Key other{};
    other[31] = 1;
    EXPECT_FALSE(SecretBox::Open(other, box, kAad));
    EXPECT_FALSE(SecretBox::Open(key, box, Bytes("other")));
    // One byte too short to hold a nonce and a tag, even around an empty text.
    EXPECT_FALSE(SecretBox::Open(key, std::span(box.data(), SecretBox::NONCE_SIZE + SecretBox::TAG_SIZE - 1), kAad));
}
