/*
 * Saves and loads the login record straight through RememberedLogin, with the file and its key in
 * separate folders under a temporary root. Plain files are built with NrbfTestStream and must come
 * back sealed after one load. Sealed files are then cut, altered or robbed of their key, and the
 * load must report false with empty fields and leave the bytes on disk alone. A last test checks
 * the record encoding by itself, without file or key.
 */
#include "data/RememberedLogin.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/Log.h"
#include "platform/security/AtomicFile.h"
#include "platform/security/KeyStore.h"
#include "support/NrbfTestStream.h"

using platform::security::AtomicFile;
using platform::security::KeyStore;

namespace {

constexpr const char* kDigest = "E10ADC3949BA59ABBE56E057F20F883E";

class RememberedLoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the template has to be a writable
        // string and not a literal.
        std::string t = (std::filesystem::temp_directory_path() / "login_test_XXXXXX").string();
        m_root = ::mkdtemp(t.data());
        std::filesystem::create_directories(m_root / "data");
        // The key directory is named but not created here, so a test starts without a key.
        m_keys.SetDirectory(m_root / "config" / "client");
    }
    void TearDown() override { std::filesystem::remove_all(m_root); }

    // A new object per call means that a Load after a Save can take the login just from the file
    // and the key store, not from leftover members.
    RememberedLogin Login() { return RememberedLogin(m_root / "data", m_keys); }
    std::filesystem::path File() { return m_root / "data" / "LoginAccountData.ifd"; }
    // A read without a result becomes an empty vector, so check for emptiness before looking at
    // the content.
    std::vector<uint8_t> OnDisk() { return AtomicFile::Read(File(), 1 << 20).value_or(std::vector<uint8_t>{}); }
    // ASSERT_TRUE requires a void function. A failed write is recorded and ends Put, but the
    // calling test runs on.
    void Put(const std::vector<uint8_t>& bytes) { ASSERT_TRUE(AtomicFile::Write(File(), bytes)); }
    static bool Holds(const std::vector<uint8_t>& bytes, std::string_view text) {
        return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
    }

    std::filesystem::path m_root;
    KeyStore m_keys{"client"};
};

}  // namespace

TEST_F(RememberedLoginTest, NoFileGivesFalseAndEmptyFields) {
    // Filled beforehand, so the empty fields below must come from Load.
    MainDataDef::ST_LoginData login{"stale", "stale"};
    EXPECT_FALSE(Login().Load(login));
    EXPECT_EQ(login.strAccount, "");
    EXPECT_EQ(login.strPasswordMD5, "");
}

TEST_F(RememberedLoginTest, PlainFileIsReadAndRewrittenSealedAtOnce) {
    Put(NrbfTestStream::Login("player", kDigest));
    MainDataDef::ST_LoginData login;
    ASSERT_TRUE(Login().Load(login));
    EXPECT_EQ(login.strAccount, "player");
    EXPECT_EQ(login.strPasswordMD5, kDigest);

    auto disk = OnDisk();
    // std::equal below reads as many bytes as the marker has, so an empty result must stop the
    // test first.
    ASSERT_FALSE(disk.empty());
    EXPECT_TRUE(
        std::equal(RememberedLogin::PROTECTED_MARKER.begin(), RememberedLogin::PROTECTED_MARKER.end(), disk.begin()));
    EXPECT_FALSE(Holds(disk, "player"));
    EXPECT_FALSE(Holds(disk, kDigest));
    struct stat st {};
    ASSERT_EQ(::stat(File().c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permissions; 0600 lets the owner read and
    // write and gives group and others nothing.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The fixture made no key, so sealing during the load must have created one.
    EXPECT_TRUE(std::filesystem::exists(m_keys.KeyPath()));
    EXPECT_NE(m_keys.KeyPath().parent_path(), File().parent_path());

    // The first load read the plain form; this one has to open the sealed file it left behind.
    MainDataDef::ST_LoginData again;
    ASSERT_TRUE(Login().Load(again));
    EXPECT_EQ(again.strAccount, "player");
    EXPECT_EQ(again.strPasswordMD5, kDigest);
}

TEST_F(RememberedLoginTest, PlainMembersSharedAndNull) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* account;
        const char* digest;
    };
    // Common start of the cases: library 2 and class object 1 with two members. A case then
    // appends the two member values in that order and ends the stream.
    auto stream = [] {
        NrbfTestStream s;
        s.Header()
            .Library(2, "Assembly-CSharp")
            .Class(1, NrbfTestStream::LOGIN_CLASS, {"strAccount", "strPasswordMD5"}, 2);
        return s;
    };
    const Case cases[] = {
        {"shared string",
         [&] {
             // The second member refers back to string object 3, so both fields must read "same".
             auto s = stream();
             s.String(3, "same").Ref(3).End();
             return s.bytes;
         }(),
         "same", "same"},
        {"null digest",
         [&] {
             // A null member still makes a valid login; its field loads as an empty string.
             auto s = stream();
             s.String(3, "acc").Null().End();
             return s.bytes;
         }(),
         "acc", ""},
        {"null account",
         [&] {
             auto s = stream();
             s.Null().String(3, "d").End();
             return s.bytes;
         }(),
         "", "d"},
    };
    for (const auto& c : cases) {
        // The load seals the file, so a case has to put its own plain bytes there first.
        Put(c.bytes);
        MainDataDef::ST_LoginData login;
        ASSERT_TRUE(Login().Load(login)) << c.name;
        EXPECT_EQ(login.strAccount, c.account) << c.name;
        EXPECT_EQ(login.strPasswordMD5, c.digest) << c.name;
    }
}

TEST_F(RememberedLoginTest, DamagedFilesCountAsMissingAndStayUntouched) {
    auto plain = NrbfTestStream::Login("player", kDigest);
    // Saving also leaves the matching key in place, so the sealed cases below fail because of
    // their damage and not for want of a key.
    ASSERT_TRUE(Login().Save({"player", kDigest}));
    auto sealed = OnDisk();

    std::vector<std::pair<std::string, std::vector<uint8_t>>> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"plain truncated", std::vector<uint8_t>(plain.begin(), plain.end() - 3)});
    cases.push_back({"sealed truncated", std::vector<uint8_t>(sealed.begin(), sealed.end() - 1)});
    cases.push_back({"marker only", std::vector<uint8_t>(sealed.begin(), sealed.begin() + 4)});
    // Starts behind the marker, so these files still begin like sealed ones. One bit is flipped in
    // every seventh byte, in a fresh copy, so a case differs from the good file by a single bit.
    for (size_t i = RememberedLogin::PROTECTED_MARKER.size(); i < sealed.size(); i += 7) {
        auto flipped = sealed;
        flipped[i] ^= 0x10;
        cases.push_back({"sealed bit " + std::to_string(i), flipped});
    }
    // A complete stream with the right member names but another class name: the names alone must
    // not make it a login.
    auto otherClass = NrbfTestStream{};
    otherClass.Header()
        .Library(2, "x")
        .Class(1, "Other", {"strAccount", "strPasswordMD5"}, 2)
        .String(3, "a")
        .String(4, "b")
        .End();
    cases.push_back({"other class", otherClass.bytes});

    for (const auto& [name, bytes] : cases) {
        Put(bytes);
        MainDataDef::ST_LoginData login{"x", "y"};
        platform::LogCapture log;
        EXPECT_FALSE(Login().Load(login)) << name;
        EXPECT_EQ(login.strAccount, "") << name;
        EXPECT_EQ(login.strPasswordMD5, "") << name;
        // The bytes must be exactly those put there: a failed load neither reseals nor deletes the
        // file.
        EXPECT_EQ(OnDisk(), bytes) << name;
    }
}

TEST_F(RememberedLoginTest, TwoSavesKeepTheSecond) {
    ASSERT_TRUE(Login().Save({"first", "11111111111111111111111111111111"}));
    ASSERT_TRUE(Login().Save({"second", kDigest}));
    MainDataDef::ST_LoginData login;
    ASSERT_TRUE(Login().Load(login));
    EXPECT_EQ(login.strAccount, "second");
    EXPECT_EQ(login.strPasswordMD5, kDigest);
    size_t files = 0;
    // is_regular_file() adds 1 or 0. A total of 1 shows that saving twice left no temporary file
    // beside the login file.
    for (auto& e : std::filesystem::directory_iterator(m_root / "data")) files += e.is_regular_file();
    EXPECT_EQ(files, 1u);
}

TEST_F(RememberedLoginTest, MissingOrReplacedKeyMakesTheFileUnreadable) {
    ASSERT_TRUE(Login().Save({"player", kDigest}));
    auto sealed = OnDisk();

    std::filesystem::remove(m_keys.KeyPath());
    MainDataDef::ST_LoginData login;
    EXPECT_FALSE(Login().Load(login));
    EXPECT_FALSE(std::filesystem::exists(m_keys.KeyPath()));  // loading never invents a key
    EXPECT_EQ(OnDisk(), sealed);

    ASSERT_TRUE(m_keys.LoadOrCreateKey());  // a new, different key
    // A key exists again, but not the one that sealed the file, so this must fail just like the
    // missing key.
    EXPECT_FALSE(Login().Load(login));
    EXPECT_EQ(login.strAccount, "");
    EXPECT_EQ(OnDisk(), sealed);

    ASSERT_TRUE(Login().Save({"again", kDigest}));  // the next save replaces it
    ASSERT_TRUE(Login().Load(login));
    EXPECT_EQ(login.strAccount, "again");
}

TEST_F(RememberedLoginTest, UnwritableFolderFailsTheSaveQuietly) {
    // Neither folder exists. Save must answer with false; an exception would fail the test.
    RememberedLogin nowhere(m_root / "no" / "such", m_keys);
    EXPECT_FALSE(nowhere.Save({"player", kDigest}));
}

TEST(RememberedLoginRecord, EncodeDecodeRoundTripAndRefusesTrailingBytes) {
    // The bytes 0xE0 and 0xB6 do not form valid UTF-8 here, so the record has to carry the account
    // as raw bytes without converting it.
    MainDataDef::ST_LoginData login{"t\xe0i kho\xb6n", kDigest};
    auto bytes = RememberedLogin::EncodeRecord(login);
    auto back = RememberedLogin::DecodeRecord(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->strAccount, login.strAccount);
    bytes.push_back(0);
    // The record must use up its whole input: the same bytes that decoded above are refused with
    // one zero byte more.
    EXPECT_FALSE(RememberedLogin::DecodeRecord(bytes));
    EXPECT_FALSE(RememberedLogin::DecodeRecord(std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}));
}
