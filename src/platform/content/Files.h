#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Whole-file helpers for the data folder. Main thread.
class Files {
public:
    static constexpr uint64_t MAX_TEXT_BYTES = 16ull << 20;

    static bool Exists(const std::string& path);  // a file or a folder
    static bool FolderExists(const std::string& path);
    static bool CreateFolder(const std::string& path);  // with its parents; true when it exists after
    // None when missing, unreadable or larger than `maxBytes`.
    static std::optional<std::string> ReadAllText(const std::string& path, uint64_t maxBytes = MAX_TEXT_BYTES);
    // Written beside the target and renamed over it, so a failed write leaves the old file.
    static bool WriteAllText(const std::string& path, std::string_view text);
};

}  // namespace platform
