/*
 * Replaces a small file in one step and reads one back under a size limit. Write fills and flushes
 * a temporary file and then renames it over the target, so a reader finds either the old content
 * or the new. Read checks the descriptor it has opened and returns the full content or nothing.
 */
#include "platform/security/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::security {

namespace {

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take just part of the bytes or be interrupted by a signal, so the loop goes on
        // from where it stopped.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::span<const uint8_t> bytes, unsigned mode) {
    // Beside the target because rename works only within one file system; mkstemp fills in the X's
    // in place.
    std::string temp = path.string() + ".tmp.XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    // The flush comes before the rename, or a crash could leave the new name on data that never
    // reached the disk.
    bool ok = ::fchmod(fd, static_cast<mode_t>(mode)) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // close stands first so that it runs even after a failure, and its own error counts too.
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable; a failure here leaves a complete file either way.
    int dir = ::open(path.has_parent_path() ? path.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::optional<std::vector<uint8_t>> AtomicFile::Read(const std::filesystem::path& path, size_t maxBytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    // Checks the open descriptor, not the path, so the file checked is the file read. The limit is
    // applied before the buffer is allocated.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 ||
        static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    // A file that shrank in the meantime gives none; an empty file gives an empty vector.
    if (done != bytes.size()) return std::nullopt;
    return bytes;
}

}  // namespace platform::security
