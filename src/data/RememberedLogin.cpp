/*
 * Stores one login record on disk and brings it back. Save encodes the two texts, seals them and
 * writes marker plus box; Load checks the marker, then takes either the sealed path, which undoes
 * those steps, or the plain path, which parses a serialized object. A record read by the plain
 * path goes straight through Save. Both directions must agree on the marker, the field order and
 * the text size limit.
 */
#include "data/RememberedLogin.h"

#include <algorithm>
#include <string>

#include "platform/Log.h"
#include "platform/security/AtomicFile.h"
#include "platform/security/KeyStore.h"
#include "platform/security/NrbfReader.h"
#include "platform/security/SecretBox.h"

namespace {

using platform::security::AtomicFile;
using platform::security::NrbfReader;
using platform::security::SecretBox;

std::span<const uint8_t> MarkerBytes() {
    // The span outlives this call because the marker views a string literal; separate calls
    // therefore also give matching begin and end iterators.
    auto m = RememberedLogin::PROTECTED_MARKER;
    return {reinterpret_cast<const uint8_t*>(m.data()), m.size()};
}

void PutText(std::vector<uint8_t>& out, const std::string& text) {
    const uint32_t n = static_cast<uint32_t>(text.size());
    // The length goes lowest byte first, whatever the machine's byte order: 300 (0x12C) becomes 2C
    // 01 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((n >> (8 * i)) & 0xFFu));
    out.insert(out.end(), text.begin(), text.end());
}

// Consumes one text from the front of `in`, so successive calls walk through the record. After a
// failure `in` may already be past the length, so the caller must give up.
bool TakeText(std::span<const uint8_t>& in, std::string& text) {
    if (in.size() < 4) return false;
    uint32_t n = 0;
    for (int i = 0; i < 4; ++i) n |= static_cast<uint32_t>(in[static_cast<size_t>(i)]) << (8 * i);
    in = in.subspan(4);
    // The length comes from the data, so it is checked against the bytes left before any are
    // copied.
    if (n > RememberedLogin::MAX_TEXT_SIZE || n > in.size()) return false;
    text.assign(reinterpret_cast<const char*>(in.data()), n);
    in = in.subspan(n);
    return true;
}

}  // namespace

RememberedLogin::RememberedLogin(std::filesystem::path dataFolder, platform::security::KeyStore& keyStore)
    : m_dataFolder(std::move(dataFolder)), m_keyStore(keyStore) {}

std::filesystem::path RememberedLogin::FilePath() const {
    // The file name begins with its own slash, so it is joined as a string; the path operator /
    // would treat it as absolute and drop the folder.
    return std::filesystem::path(m_dataFolder.string() + std::string(MainDataDef::LOGIN_ACCOUNT_DATA_FILE));
}

std::vector<uint8_t> RememberedLogin::EncodeRecord(const MainDataDef::ST_LoginData& login) {
    std::vector<uint8_t> out;
    // Cut to the limit that TakeText enforces; a longer text would be saved but refused on
    // reading.
    PutText(out, login.strAccount.substr(0, MAX_TEXT_SIZE));
    PutText(out, login.strPasswordMD5.substr(0, MAX_TEXT_SIZE));
    return out;
}

std::optional<MainDataDef::ST_LoginData> RememberedLogin::DecodeRecord(std::span<const uint8_t> bytes) {
    MainDataDef::ST_LoginData login;
    // The order must match EncodeRecord, and leftover bytes reject the record.
    if (!TakeText(bytes, login.strAccount) || !TakeText(bytes, login.strPasswordMD5) || !bytes.empty())
        return std::nullopt;
    return login;
}

std::optional<MainDataDef::ST_LoginData> RememberedLogin::ReadProtected(std::span<const uint8_t> bytes) const {
    // Only an existing key can open the file; a new key would never fit it.
    auto key = m_keyStore.LoadKey();
    if (!key) return std::nullopt;
    // Skipping the marker relies on Load having checked that the file is at least that long.
    auto plain = SecretBox::Open(*key, bytes.subspan(PROTECTED_MARKER.size()), MarkerBytes());
    if (!plain) return std::nullopt;
    return DecodeRecord(*plain);
}

std::optional<MainDataDef::ST_LoginData> RememberedLogin::ReadPlain(std::span<const uint8_t> bytes) {
    auto members = NrbfReader::ReadStringObject(bytes, LOGIN_CLASS_NAME);
    if (!members) return std::nullopt;
    auto find = [&](std::string_view name) -> const platform::security::NrbfStringMember* {
        auto it = std::find_if(members->begin(), members->end(), [&](const auto& m) { return m.strName == name; });
        return it == members->end() ? nullptr : &*it;
    };
    const auto* account = find("strAccount");
    const auto* digest = find("strPasswordMD5");
    if (!account || !digest) return std::nullopt;
    MainDataDef::ST_LoginData login;
    // A null member counts as an empty text, while a missing one rejects the whole record.
    login.strAccount = account->bNull ? std::string() : account->strValue;
    login.strPasswordMD5 = digest->bNull ? std::string() : digest->strValue;
    return login;
}

bool RememberedLogin::Load(MainDataDef::ST_LoginData& login) {
    login = {};
    auto bytes = AtomicFile::Read(FilePath(), MAX_FILE_SIZE);
    if (!bytes) return false;

    const std::span<const uint8_t> all(*bytes);
    const bool sealed =
        all.size() >= PROTECTED_MARKER.size() && std::equal(MarkerBytes().begin(), MarkerBytes().end(), all.begin());
    std::optional<MainDataDef::ST_LoginData> read = sealed ? ReadProtected(all) : ReadPlain(all);
    if (!read) {
        platform::Log::Line("Loi MainData LoadLoginData read == null ", sealed ? "sealed" : "plain");
        return false;
    }
    login = std::move(*read);
    if (!sealed) Save(login);  // the digest must not stay on disk in the clear
    return true;
}

bool RememberedLogin::Save(const MainDataDef::ST_LoginData& login) {
    // Unlike reading, saving may create the key, so a first save works.
    auto key = m_keyStore.LoadOrCreateKey();
    if (!key) return false;
    auto box = SecretBox::Seal(*key, EncodeRecord(login), MarkerBytes());
    if (!box) return false;
    // The marker stays readable in front of the box, since Load needs it before opening anything.
    std::vector<uint8_t> file(MarkerBytes().begin(), MarkerBytes().end());
    file.insert(file.end(), box->begin(), box->end());
    // Mode 0600 lets only the file's owner read and write it.
    if (!AtomicFile::Write(FilePath(), file, 0600)) {
        platform::Log::Line("Loi MainData SaveLoginData Write == false ", FilePath().string());
        return false;
    }
    return true;
}
