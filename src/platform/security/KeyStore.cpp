/*
 * Finds the folder for the key file, loads the key when the file passes its checks, and otherwise
 * makes a new one. The constructor picks the folder from the environment; if that yields none it
 * stays empty, and both load methods then return none.
 */
#include "platform/security/KeyStore.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Log.h"
#include "platform/security/AtomicFile.h"

namespace platform::security {

namespace {

// Creates each missing level from the root down with mode 0700; levels that already exist keep
// their own mode.
bool MakePrivateDirectories(const std::filesystem::path& directory) {
    std::filesystem::path partial;
    for (const auto& part : directory) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat st {};
    // EEXIST is also reported for a plain file of that name, so the end result has to be checked
    // as a folder.
    return ::stat(directory.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

KeyStore::KeyStore(std::string_view appName) {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative value is passed over and HOME is tried next, so the key's place does not depend
    // on the working directory.
    if (xdg && xdg[0] == '/') {
        m_directory = std::filesystem::path(xdg) / std::string(appName);
        return;
    }
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') m_directory = std::filesystem::path(home) / ".config" / std::string(appName);
}

std::optional<SecretBox::Key> KeyStore::LoadKey() const {
    if (m_directory.empty()) return std::nullopt;
    const auto path = KeyPath();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    // No key file is the normal first run and is not logged; a file that fails the checks is.
    if (fd < 0) return std::nullopt;
    struct stat st {};
    // The mask 077 covers the group and other bits: 0600 passes, while 0640 leaves 040 and is
    // refused. The fields of st are looked at only after fstat has succeeded.
    bool trusted = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                   (st.st_mode & 077) == 0 && st.st_size == static_cast<off_t>(SecretBox::KEY_SIZE);
    SecretBox::Key key{};
    if (trusted) trusted = ::read(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
    ::close(fd);
    if (!trusted) {
        Log::Line("Loi KeyStore LoadKey trusted == false ", path.string());
        return std::nullopt;
    }
    return key;
}

std::optional<SecretBox::Key> KeyStore::LoadOrCreateKey() {
    // Any failure to load leads on to a new key, which takes the place of whatever file was there.
    if (auto key = LoadKey()) return key;
    if (m_directory.empty() || !MakePrivateDirectories(m_directory)) {
        Log::Line("Loi KeyStore LoadOrCreateKey MakePrivateDirectories == false ", m_directory.string());
        return std::nullopt;
    }
    SecretBox::Key key{};
    if (!SecretBox::Random(key)) return std::nullopt;
    // The key is returned only once it is on disk, so no caller works with one that the next run
    // could not load.
    if (!AtomicFile::Write(KeyPath(), key, 0600)) {
        Log::Line("Loi KeyStore LoadOrCreateKey Write == false ", KeyPath().string());
        return std::nullopt;
    }
    return key;
}

}  // namespace platform::security
