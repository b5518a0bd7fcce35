/*
 * Maps asset kinds to and from manifest names through the KINDS table, and checks, folds or cleans
 * path text without any shared state.
 */
#include "platform/content/AssetDef.h"

#include <string>

namespace platform {

std::string_view AssetDef::KindName(EN_ASSET_KIND kind) {
    for (const auto& row : KINDS)
        if (row.kind == kind) return row.manifestName;
    return "?";
}

std::optional<EN_ASSET_KIND> AssetDef::KindFromName(std::string_view name) {
    for (const auto& row : KINDS)
        if (row.manifestName == name) return row.kind;
    return std::nullopt;
}

bool AssetDef::IsConfinedPath(std::string_view path) {
    if (path.empty() || path.size() > MAX_PATH_BYTES || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    // Whole segments are compared, so "a/../b" is refused while "a..b" passes.
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

// Folds ASCII letters only, just as the bundle's EqualsLower does; the two must agree or lookups
// miss.
std::string AssetDef::Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string AssetDef::Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Without the cast, a signed char would make byte 0xC3 negative, hence below 0x20, and UTF-8
    // letters would turn into '?'.
    for (char c : text) out.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c);
    return out;
}

}  // namespace platform
