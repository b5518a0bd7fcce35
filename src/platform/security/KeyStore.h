#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/security/SecretBox.h"

namespace platform::security {

// Keeps this application's one random 256-bit key in a file only the user can read (mode
// 0600, folder 0700), in the user's configuration folder: $XDG_CONFIG_HOME/<app>, or
// ~/.config/<app>. It lives apart from the data folder on purpose, so that a copy of the
// data folder does not carry the key to its own files.
class KeyStore {
public:
    static constexpr std::string_view KEY_FILE_NAME = "login.key";

    explicit KeyStore(std::string_view appName);

    // Tests and portable installs point the store elsewhere.
    void SetDirectory(std::filesystem::path directory) { m_directory = std::move(directory); }
    const std::filesystem::path& Directory() const { return m_directory; }
    std::filesystem::path KeyPath() const { return m_directory / KEY_FILE_NAME; }

    // The stored key; none when there is no key file, or it is not a private regular file of
    // exactly the key's size owned by this user (such a key is not trusted).
    std::optional<SecretBox::Key> LoadKey() const;

    // The stored key, or a new random one written first (replacing an untrusted file).
    std::optional<SecretBox::Key> LoadOrCreateKey();

private:
    std::filesystem::path m_directory;
};

}  // namespace platform::security
