#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace platform::security {

// Small files that must be whole or absent: a write goes to a temporary file beside the
// target, is flushed to disk, and then renamed over it, so a crash or a full disk never
// leaves half a file behind.
class AtomicFile {
public:
    AtomicFile() = delete;

    // Creates the file with the given permission bits (the umask may narrow them further).
    static bool Write(const std::filesystem::path& path, std::span<const uint8_t> bytes, unsigned mode = 0600);

    // The whole file, or none when it is missing, unreadable, not a regular file, or larger
    // than `maxBytes` (a settings file that big is not ours).
    static std::optional<std::vector<uint8_t>> Read(const std::filesystem::path& path, size_t maxBytes);
};

}  // namespace platform::security
