/*
 * Wraps whole-file reads and writes for the data folder so that failures come back as false or an
 * empty optional. Filesystem queries use the error_code forms, which report through the return
 * value instead of throwing filesystem errors.
 */
#include "platform/content/Files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/Log.h"
#include "platform/security/AtomicFile.h"

namespace platform {

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool Files::FolderExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

bool Files::CreateFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // create_directories returns false for a folder that already exists, so success is judged by
    // what is there afterwards.
    return FolderExists(path);
}

std::optional<std::string> Files::ReadAllText(const std::string& path, uint64_t maxBytes) {
    std::error_code ec;
    // Keeps folders and pipes out; opening a pipe could block until something writes to it.
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0 || uint64_t(size) > maxBytes) return std::nullopt;
    in.seekg(0);
    std::string text(size_t(size), '\0');
    if (!in.read(text.data(), size)) return std::nullopt;
    return text;
}

bool Files::WriteAllText(const std::string& path, std::string_view text) {
    // Whole or absent: a crash or a full disk never leaves half a cache file behind.
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    if (security::AtomicFile::Write(path, std::span<const uint8_t>(bytes, text.size()), 0644)) return true;
    Log::Line("Loi Files cannot write ", path);
    return false;
}

}  // namespace platform
