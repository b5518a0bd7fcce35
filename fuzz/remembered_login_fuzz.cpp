// The whole read path of the remembered-login file, under a fixed key: the file as it lies on
// disk is read as the client reads it at the login screen (the marker, then the nonce, the
// tag and the texts' lengths of a sealed file, or the serialized record of the older plain
// form, which is then rewritten sealed). The first input byte says what the rest is:
//   0  the whole file as it is on disk;
//   1  the file's sealed content (two length-prefixed texts), sealed here under the key, so
//      the decrypted texts are what the fuzzer wrote;
//   2  what follows the marker, so a sealed file's nonce, box and tag are the fuzzer's.
// Checked on top of the sanitizers: a sealed content is read exactly when it decodes, to the
// texts it holds; whatever is read once reads the same again, and after the first read the
// file is in sealed form.

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "FuzzSupport.h"
#include "data/MainDataDef.h"
#include "data/RememberedLogin.h"
#include "platform/security/AtomicFile.h"
#include "platform/security/KeyStore.h"
#include "platform/security/SecretBox.h"

namespace {

using platform::security::SecretBox;

constexpr SecretBox::Key kKey = {0x4b, 0x4c, 0x50, 0x01, 0x10, 0x32, 0x54, 0x76, 0x98, 0xba, 0xdc,
                                 0xfe, 0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef, 0x0f, 0x1e,
                                 0x2d, 0x3c, 0x4b, 0x5a, 0x69, 0x78, 0x87, 0x96, 0xa5, 0xb4};

struct ST_Login {
    platform::security::KeyStore keys{"fuzz"};
    std::filesystem::path folder;
    std::optional<RememberedLogin> file;
};

ST_Login* g_login = nullptr;

std::span<const uint8_t> Marker() {
    return {reinterpret_cast<const uint8_t*>(RememberedLogin::PROTECTED_MARKER.data()),
            RememberedLogin::PROTECTED_MARKER.size()};
}

void WriteFile(std::span<const uint8_t> first, std::span<const uint8_t> rest) {
    std::FILE* out = std::fopen(g_login->file->FilePath().c_str(), "wb");
    FuzzSupport::Check(out != nullptr);
    if (!first.empty()) std::fwrite(first.data(), 1, first.size(), out);
    if (!rest.empty()) std::fwrite(rest.data(), 1, rest.size(), out);
    std::fclose(out);
}

bool Same(const MainDataDef::ST_LoginData& a, const MainDataDef::ST_LoginData& b) {
    return a.strAccount == b.strAccount && a.strPasswordMD5 == b.strPasswordMD5;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::QuietSetUp();
    g_login = new ST_Login();
    g_login->folder = FuzzSupport::Scratch() / "login";
    std::filesystem::create_directories(g_login->folder);
    g_login->keys.SetDirectory(FuzzSupport::Scratch() / "login-key");
    std::filesystem::create_directories(g_login->keys.Directory());
    FuzzSupport::Check(platform::security::AtomicFile::Write(g_login->keys.KeyPath(), kKey, 0600));
    g_login->file.emplace(g_login->folder, g_login->keys);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::span<const uint8_t> rest(data + 1, size - 1);
    std::optional<MainDataDef::ST_LoginData> want;
    bool bKnown = false;
    switch (data[0] % 3) {
        case 0:
            WriteFile({}, rest);
            break;
        case 1: {
            const std::optional<std::vector<uint8_t>> box = SecretBox::Seal(kKey, rest, Marker());
            FuzzSupport::Check(box.has_value());
            WriteFile(Marker(), *box);
            want = RememberedLogin::DecodeRecord(rest);
            bKnown = true;
            break;
        }
        default:
            WriteFile(Marker(), rest);
            break;
    }

    MainDataDef::ST_LoginData login;
    const bool bRead = g_login->file->Load(login);
    if (bKnown) {
        FuzzSupport::Check(bRead == want.has_value());
        if (want) FuzzSupport::Check(Same(login, *want));
    }
    if (!bRead) {
        FuzzSupport::Check(login.strAccount.empty() && login.strPasswordMD5.empty());
    } else {
        // A plain file has been rewritten sealed by now; either way it reads the same again.
        MainDataDef::ST_LoginData again;
        FuzzSupport::Check(g_login->file->Load(again) && Same(again, login));
        std::FILE* in = std::fopen(g_login->file->FilePath().c_str(), "rb");
        FuzzSupport::Check(in != nullptr);
        std::array<uint8_t, 4> head{};
        const size_t n = std::fread(head.data(), 1, head.size(), in);
        std::fclose(in);
        FuzzSupport::Check(n == head.size() && std::equal(head.begin(), head.end(), Marker().begin()));
    }
    return 0;
}
