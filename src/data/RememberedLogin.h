#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "data/MainDataDef.h"

namespace platform::security {
class KeyStore;
}

// The last account that logged in, kept in "/LoginAccountData.ifd" of the data folder so the
// login screen can offer it again. The login server takes the password digest in place of
// the password, so the file holds it sealed (AES-256-GCM) under the key store's key, never in
// the clear. Files of the older plain form (a serialized record) are still read, and are
// rewritten sealed at once.
class RememberedLogin {
public:
    static constexpr std::string_view LOGIN_CLASS_NAME = "Script.MainDataDef.MainDataDef+ST_LoginData";
    // Opens every sealed file; a plain serialized stream begins with a zero byte instead.
    static constexpr std::string_view PROTECTED_MARKER = "KLP\x01";
    // A login is two short texts; anything near this size is not our file.
    static constexpr size_t MAX_FILE_SIZE = 64 * 1024;
    static constexpr size_t MAX_TEXT_SIZE = 4096;

    RememberedLogin(std::filesystem::path dataFolder, platform::security::KeyStore& keyStore);

    std::filesystem::path FilePath() const;

    // False, with `login` emptied, when there is no file or it cannot be read, opened or
    // understood; such a file is left as it is until the next save replaces it.
    bool Load(MainDataDef::ST_LoginData& login);

    // Seals the record and replaces the file whole; false when it cannot be written.
    bool Save(const MainDataDef::ST_LoginData& login);

    // The sealed box's content: two length-prefixed texts.
    static std::vector<uint8_t> EncodeRecord(const MainDataDef::ST_LoginData& login);
    static std::optional<MainDataDef::ST_LoginData> DecodeRecord(std::span<const uint8_t> bytes);

private:
    std::optional<MainDataDef::ST_LoginData> ReadProtected(std::span<const uint8_t> bytes) const;
    static std::optional<MainDataDef::ST_LoginData> ReadPlain(std::span<const uint8_t> bytes);

    std::filesystem::path m_dataFolder;
    platform::security::KeyStore& m_keyStore;
};
