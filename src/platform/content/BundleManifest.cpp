/*
 * Turns a bundle's manifest between JSON bytes and a list of entries. Read parses under size and
 * depth limits, then checks the top object and each asset before it returns anything, so a caller
 * gets a complete manifest or none. Write does the reverse by joining text, leaving only the
 * quoting and escaping of strings to the JSON library. Read checks what it is given, while Write
 * emits its entries without checking them.
 */
#include "platform/content/BundleManifest.h"

#include <boost/json.hpp>

#include <set>

#include "platform/Log.h"

namespace platform {

namespace json = boost::json;

namespace {

// Gives null both for an absent key and for a value that is not a string, so callers need one
// test. The pointer looks into the parsed document and lasts only as long as it does.
const json::string* StringField(const json::object& o, std::string_view key) {
    const json::value* v = o.if_contains(key);
    return v ? v->if_string() : nullptr;
}

}  // namespace

std::optional<ST_BundleManifest> BundleManifest::Read(std::span<const uint8_t> bytes, std::string_view what) {
    auto fail = [&](std::string_view why) -> std::optional<ST_BundleManifest> {
        Log::Line("Loi BundleManifest ", why, " ", AssetDef::Printable(what));
        return std::nullopt;
    };
    if (bytes.size() > AssetDef::MAX_MANIFEST_BYTES) return fail("too large");

    json::parse_options options;
    // The format nests three deep, object in array in object, so 8 leaves room while bounding the
    // nesting.
    options.max_depth = 8;
    std::error_code ec;
    json::value root =
        json::parse(json::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), ec, {}, options);
    if (ec) return fail("not JSON");
    const json::object* top = root.if_object();
    if (!top) return fail("not an object");
    const json::value* format = top->if_contains("format");
    // Only an integer passes: 1 is read as int64, while 1.0 is read as a double and refused.
    if (!format || !format->is_int64() || format->as_int64() != FORMAT) return fail("unknown format");
    const json::value* assets = top->if_contains("assets");
    if (!assets || !assets->is_array()) return fail("no asset list");
    if (assets->as_array().size() > AssetDef::MAX_ASSETS) return fail("too many assets");

    ST_BundleManifest manifest;
    std::set<std::string> seen;
    for (const json::value& item : assets->as_array()) {
        const json::object* o = item.if_object();
        if (!o) return fail("asset is not an object");
        const json::string* path = StringField(*o, "path");
        const json::string* kindName = StringField(*o, "kind");
        if (!path || !kindName) return fail("asset without path or kind");
        auto kind = AssetDef::KindFromName(std::string_view(*kindName));
        if (!kind) return fail("unknown asset kind");
        ST_BundleManifestEntry entry{std::string(*path), *kind, {}};
        if (!AssetDef::IsConfinedPath(entry.strPath) || entry.strPath == AssetDef::MANIFEST_ENTRY)
            return fail("bad asset path");
        // The set holds lowered paths, so "Assets/A.png" after "Assets/a.png" fails; the entry
        // itself keeps its spelling.
        if (!seen.insert(AssetDef::Lower(entry.strPath)).second) return fail("asset path twice");
        if (*kind == EN_ASSET_KIND::SpriteSheet) {
            const json::string* frames = StringField(*o, "frames");
            if (!frames || !AssetDef::IsConfinedPath(std::string_view(*frames)))
                return fail("sprite sheet without frame table");
            entry.strFrames = std::string(*frames);
        }
        manifest.aEntry.push_back(std::move(entry));
    }
    return manifest;
}

std::string BundleManifest::Write(const ST_BundleManifest& manifest) {
    // Built by hand rather than through json::object so the key order is fixed.
    std::string out = "{\"format\":" + std::to_string(FORMAT) + ",\"assets\":[";
    bool first = true;
    for (const auto& e : manifest.aEntry) {
        if (!first) out += ',';
        first = false;
        out += "{\"path\":" + json::serialize(json::value(e.strPath)) +
               ",\"kind\":" + json::serialize(json::value(AssetDef::KindName(e.kind)));
        if (e.kind == EN_ASSET_KIND::SpriteSheet) out += ",\"frames\":" + json::serialize(json::value(e.strFrames));
        out += '}';
    }
    out += "]}";
    return out;
}

}  // namespace platform
