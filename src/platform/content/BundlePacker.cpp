/*
 * Packs a folder into a zip bundle in stages. It first collects the files in a sorted map, then
 * finds which of them are frame tables, then reads each file into memory while building the
 * manifest, and last writes the archive with the manifest in front. Checks on paths, letter case
 * and file count all come before the old bundle is removed, so a refused folder leaves that bundle
 * in place. The zip library reads the buffers only when the archive is closed, so they must live
 * until then.
 */
#include "platform/content/BundlePacker.h"

#include <zip.h>

#include <algorithm>
#include <fstream>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/content/AssetDef.h"
#include "platform/content/BundleManifest.h"

namespace platform {

namespace {

struct ST_PackRule {
    std::string_view extension;  // lower case
    EN_ASSET_KIND kind;
    bool store;  // already compressed: kept as it is
};

// The first matching row wins; a file matching none becomes a deflated text asset. SpriteSheet has
// no row because the extension alone cannot tell it from a texture.
constexpr ST_PackRule PACK_RULES[] = {
    {".prefab", EN_ASSET_KIND::Template, false}, {".scene", EN_ASSET_KIND::Scene, false},
    {".png", EN_ASSET_KIND::Texture, true},      {".ogg", EN_ASSET_KIND::AudioClip, true},
    {".wav", EN_ASSET_KIND::AudioClip, false},
};

// DOS date 1980-01-01 00:00, the earliest a zip entry can carry: no clock, no time zone.
constexpr zip_uint16_t FIXED_DOS_TIME = 0;
// The year since 1980 sits from bit 9, the month from bit 5 and the day in the low bits: 0, 1 and
// 1 give 33.
constexpr zip_uint16_t FIXED_DOS_DATE = (1 << 5) | 1;

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

const ST_PackRule* RuleFor(std::string_view lowerPath) {
    for (const auto& rule : PACK_RULES)
        if (EndsWith(lowerPath, rule.extension)) return &rule;
    return nullptr;
}

// Cuts the extension only when the last dot lies after the last slash: "a/b.png" gives "a/b",
// while "a.b/c" stays whole.
std::string StemPath(std::string_view path) {
    size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return std::string(path);
    return std::string(path.substr(0, dot));
}

bool ReadFile(const std::filesystem::path& file, std::vector<uint8_t>& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0 || uint64_t(size) > AssetDef::MAX_ASSET_BYTES) return false;
    in.seekg(0);
    out.resize(size_t(size));
    return bool(in.read(reinterpret_cast<char*>(out.data()), size));
}

}  // namespace

bool BundlePacker::Pack(const std::filesystem::path& folder, const std::filesystem::path& bundleFile,
                        std::string_view entryPrefix) {
    auto fail = [&](std::string_view why, std::string_view what) {
        Log::Line("Loi BundlePacker ", why, " ", AssetDef::Printable(what));
        return false;
    };

    // Relative path -> file, in byte order of the relative path.
    std::map<std::string, std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        files[it->path().lexically_relative(folder).generic_string()] = it->path();
    }
    // An iterator error ends the loop just as the normal end does, so it is told apart here;
    // otherwise a partly read folder would be packed.
    if (ec) return fail("cannot read folder", folder.string());

    // Needs a pass of its own: "a.frames.json" sorts before "a.png", so the packing loop meets the
    // table before its sheet and must already know it is no text asset.
    std::set<std::string> frameTables;
    for (const auto& [rel, file] : files) {
        std::string lower = AssetDef::Lower(rel);
        if (EndsWith(lower, ".png") && files.count(StemPath(rel) + std::string(AssetDef::FRAME_TABLE_SUFFIX)))
            frameTables.insert(StemPath(rel) + std::string(AssetDef::FRAME_TABLE_SUFFIX));
    }

    ST_BundleManifest manifest;
    std::set<std::string> lowerSeen;
    struct Pending {
        std::string entry;
        bool store;
        std::vector<uint8_t> bytes;
    };
    std::list<Pending> pending;  // buffers stay where they are until the archive is written
    for (const auto& [rel, file] : files) {
        std::string entry = std::string(entryPrefix) + rel;
        std::string lower = AssetDef::Lower(entry);
        if (!AssetDef::IsConfinedPath(entry) || entry == AssetDef::MANIFEST_ENTRY)
            return fail("path cannot be an asset path", entry);
        if (!lowerSeen.insert(lower).second) return fail("two paths differ only in letter case", entry);
        Pending p{entry, false, {}};
        if (!ReadFile(file, p.bytes)) return fail("cannot read file", file.string());
        if (frameTables.count(rel)) {
            pending.push_back(std::move(p));  // packed as the frame table of its sheet
            continue;
        }
        const ST_PackRule* rule = RuleFor(lower);
        EN_ASSET_KIND kind = rule ? rule->kind : EN_ASSET_KIND::TextAsset;
        p.store = rule && rule->store;
        ST_BundleManifestEntry m{entry, kind, {}};
        std::string frames = StemPath(rel) + std::string(AssetDef::FRAME_TABLE_SUFFIX);
        if (kind == EN_ASSET_KIND::Texture && frameTables.count(frames)) {
            m.kind = EN_ASSET_KIND::SpriteSheet;
            m.strFrames = std::string(entryPrefix) + frames;
        }
        manifest.aEntry.push_back(std::move(m));
        pending.push_back(std::move(p));
    }
    // Frame tables are not counted, since they have no manifest entry of their own.
    if (manifest.aEntry.size() > AssetDef::MAX_ASSETS) return fail("too many files", folder.string());

    std::string manifestText = BundleManifest::Write(manifest);
    pending.push_front(Pending{std::string(AssetDef::MANIFEST_ENTRY), false,
                               std::vector<uint8_t>(manifestText.begin(), manifestText.end())});

    // ZIP_EXCL fails on an existing file, so the old bundle goes first. The result of the removal
    // is not needed: a file that stays makes zip_open fail.
    std::filesystem::remove(bundleFile, ec);
    int code = 0;
    zip_t* archive = zip_open(bundleFile.c_str(), ZIP_CREATE | ZIP_EXCL, &code);
    if (!archive) return fail("cannot create", bundleFile.string());
    for (const Pending& p : pending) {
        zip_source_t* source = zip_source_buffer(archive, p.bytes.data(), p.bytes.size(), 0);
        zip_int64_t index = source ? zip_file_add(archive, p.entry.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        // zip_file_add takes over the source only on success, so after a failure it must be freed
        // here.
        if (index < 0) {
            if (source) zip_source_free(source);
            zip_discard(archive);
            return fail("cannot add", p.entry);
        }
        zip_set_file_compression(archive, zip_uint64_t(index), p.store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
        zip_file_set_dostime(archive, zip_uint64_t(index), FIXED_DOS_TIME, FIXED_DOS_DATE, 0);
    }
    if (zip_close(archive) != 0) {
        // A failed zip_close leaves the archive open; its error text must be copied before
        // zip_discard frees it.
        std::string why = zip_strerror(archive);
        zip_discard(archive);
        return fail("cannot write", bundleFile.string() + " " + why);
    }
    return true;
}

}  // namespace platform
