/*
 * Exercises the key store and the file helper against real folders and permission bits, so it
 * needs a POSIX system. Key tests point the store at a temporary folder, create a key, then alter
 * the file's mode or length and check that loading refuses it. The folder test changes environment
 * variables for the whole process and puts them back when it ends.
 */
#include "platform/security/KeyStore.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/security/AtomicFile.h"

using platform::security::AtomicFile;
using platform::security::KeyStore;

namespace {

class TempDir {
public:
    TempDir() {
        std::string t = (std::filesystem::temp_directory_path() / "keystore_test_XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters, so it needs a writable buffer, and
        // the path then takes its own copy.
        m_path = ::mkdtemp(t.data());
    }
    ~TempDir() { std::filesystem::remove_all(m_path); }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

unsigned Mode(const std::filesystem::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    // The mask drops the file type bits and leaves the permissions, so results compare directly
    // with values such as 0600.
    return st.st_mode & 0777;
}

}  // namespace

TEST(KeyStore, FolderComesFromXdgConfigHomeThenHome) {
    struct Saved {
        const char* name;
        // Keeps an unset variable apart from an empty one, so the destructor knows whether to
        // restore or remove it. It is declared before value, whose initializer reads it.
        bool had;
        std::string value;
        explicit Saved(const char* n) : name(n), had(std::getenv(n) != nullptr), value(had ? std::getenv(n) : "") {}
        ~Saved() { had ? ::setenv(name, value.c_str(), 1) : ::unsetenv(name); }
    } xdg("XDG_CONFIG_HOME"), home("HOME");
    ::setenv("HOME", "/home/tester", 1);
    ::setenv("XDG_CONFIG_HOME", "/tmp/xdg-here", 1);
    EXPECT_EQ(KeyStore("game").Directory(), "/tmp/xdg-here/game");
    ::setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored
    EXPECT_EQ(KeyStore("game").Directory(), "/home/tester/.config/game");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(KeyStore("game").Directory(), "/home/tester/.config/game");
}

TEST(KeyStore, CreatesOnePrivateKeyAndKeepsIt) {
    TempDir dir;
    KeyStore store("game");
    store.SetDirectory(dir.Path() / "conf" / "game");
    // Loading alone creates nothing; conf and game do not exist until the next call makes them.
    EXPECT_FALSE(store.LoadKey());
    auto key = store.LoadOrCreateKey();
    ASSERT_TRUE(key);
    EXPECT_EQ(Mode(store.KeyPath()), 0600u);
    EXPECT_EQ(Mode(store.Directory()), 0700u);
    EXPECT_EQ(std::filesystem::file_size(store.KeyPath()), 32u);
    EXPECT_EQ(store.LoadOrCreateKey(), key);
    EXPECT_EQ(store.LoadKey(), key);
}

TEST(KeyStore, DistrustsAKeyOthersCanReadOrOfTheWrongSize) {
    TempDir dir;
    KeyStore store("game");
    store.SetDirectory(dir.Path());
    auto key = store.LoadOrCreateKey();
    ASSERT_TRUE(key);
    ::chmod(store.KeyPath().c_str(), 0644);
    // The bytes are unchanged, so the wider mode by itself makes the load fail.
    EXPECT_FALSE(store.LoadKey());
    auto replaced = store.LoadOrCreateKey();
    ASSERT_TRUE(replaced);
    // The exposed key is replaced by a new one, not kept with its mode repaired.
    EXPECT_NE(replaced, key);
    EXPECT_EQ(Mode(store.KeyPath()), 0600u);

    // One byte short of the 32 a key has. It is written with mode 0600, so the length is the
    // reason for the refusal.
    std::vector<uint8_t> shortKey(31, 1);
    ASSERT_TRUE(AtomicFile::Write(store.KeyPath(), shortKey, 0600));
    EXPECT_FALSE(store.LoadKey());
}

TEST(AtomicFile, ReplacesWholeAndLeavesNoTemporary) {
    TempDir dir;
    auto path = dir.Path() / "f.bin";
    ASSERT_TRUE(AtomicFile::Write(path, std::vector<uint8_t>{1, 2, 3}));
    // The second content is shorter on purpose: writing over the old bytes in place without
    // cutting the file would leave 9, 2, 3.
    ASSERT_TRUE(AtomicFile::Write(path, std::vector<uint8_t>{9}));
    EXPECT_EQ(AtomicFile::Read(path, 100), std::vector<uint8_t>{9});
    EXPECT_FALSE(AtomicFile::Read(path, 0));  // larger than allowed
    EXPECT_FALSE(AtomicFile::Read(dir.Path() / "missing", 100));
    // The parent folders are missing and Write does not make them.
    EXPECT_FALSE(AtomicFile::Write(dir.Path() / "no" / "such" / "dir", std::vector<uint8_t>{1}));
    size_t files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.Path())) files += e.is_regular_file();
    // The one file is f.bin, so neither the two good writes nor the failed one left anything
    // beside it.
    EXPECT_EQ(files, 1u);
}
