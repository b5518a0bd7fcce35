/*
 * Opens a zip archive from disk or memory, indexes it through its manifest and turns entries into
 * shared objects on demand. Both ways of opening end in Build, which hands out a bundle only after
 * ReadManifest has accepted every entry. Lookups go through Find to an entry index, and LoadEntry
 * reads under the lock, decodes outside it and caches the result under the lock again. The entry
 * list is not changed after opening, so it is read without the lock; the archive handle and the
 * per-entry caches need it. A null handle means closed and must be tested before a cache is
 * indexed, because Close empties the caches.
 */
#include "platform/content/AssetBundle.h"

#include <zip.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/Log.h"
#include "platform/SceneDescription.h"
#include "platform/content/BundleManifest.h"

namespace platform {

namespace {

// The message belongs to the error object, so it is copied before zip_error_fini releases it.
std::string ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// Whether `text` read in lower case is `lower`.
bool EqualsLower(std::string_view lower, std::string_view text) {
    // `lower` must already be folded: only `text` is converted here, so a capital in `lower` would
    // never match.
    if (lower.size() != text.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lower[i]) return false;
    }
    return true;
}

// "ui/icon.big.png" gives "icon.big": only the last extension goes. A name that starts with its
// only dot, such as ".cfg", is kept whole rather than becoming empty.
std::string LastSegmentStem(std::string_view lowerPath) {
    size_t slash = lowerPath.rfind('/');
    std::string_view name = slash == std::string_view::npos ? lowerPath : lowerPath.substr(slash + 1);
    size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return std::string(name);
}

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::Open(const std::string& file) {
    int code = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) {
        Log::Line("Loi AssetBundle Open ", AssetDef::Printable(file), " ", ZipErrorText(code));
        return nullptr;
    }
    return Build(archive, file, {});
}

std::shared_ptr<AssetBundle> AssetBundle::OpenFromMemory(std::vector<uint8_t> bytes, std::string name) {
    zip_error_t error;
    zip_error_init(&error);
    // The source reads `bytes` in place; they move into the bundle, which keeps them as long
    // as the archive is open (a vector's buffer does not move with it).
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    if (!archive) {
        Log::Line("Loi AssetBundle Open ", AssetDef::Printable(name), " ", zip_error_strerror(&error));
        // A failed zip_open_from_source leaves the source with the caller, so it is freed here;
        // after a successful open the archive owns it.
        if (source) zip_source_free(source);
        zip_error_fini(&error);
        return nullptr;
    }
    zip_error_fini(&error);
    return Build(archive, std::move(name), std::move(bytes));
}

std::shared_ptr<BundleOpenOperation> AssetBundle::OpenAsync(const std::string& file) {
    return BundleOpenOperation::Start([file](const auto&) { return Open(file); });
}

// Takes over the archive: from here the bundle discards it, on a refused manifest through Close
// and otherwise in Close or the destructor. ReadManifest has released the lock by the time Close
// takes it, which matters because the mutex is not recursive.
std::shared_ptr<AssetBundle> AssetBundle::Build(zip_t* archive, std::string name, std::vector<uint8_t> memory) {
    auto bundle = std::shared_ptr<AssetBundle>(new AssetBundle());
    bundle->m_strName = std::move(name);
    bundle->m_memory = std::move(memory);
    bundle->m_zip = archive;
    if (!bundle->ReadManifest()) {
        bundle->Close(true);
        return nullptr;
    }
    return bundle;
}

AssetBundle::~AssetBundle() {
    std::lock_guard lock(m_mutex);
    // Discarding happens in the destructor body, before the members go, so an archive opened from
    // memory still has m_memory to read from. Nothing was changed in the archive, so there is
    // nothing to write back.
    if (m_zip) zip_discard(m_zip);
}

bool AssetBundle::IsOpen() const {
    std::lock_guard lock(m_mutex);
    return m_zip != nullptr;
}

// Fills the entry list and the path lists while holding the lock. A failure midway leaves them
// partly filled, which is harmless only because Build then drops the whole bundle.
bool AssetBundle::ReadManifest() {
    std::lock_guard lock(m_mutex);
    auto fail = [&](std::string_view why) {
        Log::Line("Loi AssetBundle Open ", AssetDef::Printable(m_strName), " ", why);
        return false;
    };
    zip_int64_t count = zip_get_num_entries(m_zip, 0);
    // An asset takes at most two entries, its own and a frame table, and the manifest one more: 2
    // * 65536 + 1 = 131073.
    if (count < 1 || uint64_t(count) > 2 * AssetDef::MAX_ASSETS + 1) return fail("entry count out of bounds");

    zip_int64_t manifestIndex = zip_name_locate(m_zip, std::string(AssetDef::MANIFEST_ENTRY).c_str(), ZIP_FL_ENC_RAW);
    if (manifestIndex < 0) return fail("no manifest");
    auto bytes = ReadEntryLocked(uint64_t(manifestIndex));
    if (!bytes) return fail("manifest unreadable");
    auto manifest = BundleManifest::Read(*bytes, m_strName);
    if (!manifest) return fail("manifest refused");

    // Finds an entry by its exact bytes, letter case included, and applies the size bound at
    // opening, so an oversized asset refuses the bundle instead of failing at its first load. The
    // size field means something only when its valid bit is set.
    auto locate = [&](const std::string& path) -> std::optional<uint64_t> {
        zip_int64_t index = zip_name_locate(m_zip, path.c_str(), ZIP_FL_ENC_RAW);
        if (index < 0) return std::nullopt;
        zip_stat_t st;
        if (zip_stat_index(m_zip, uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
            st.size > AssetDef::MAX_ASSET_BYTES)
            return std::nullopt;
        return uint64_t(index);
    };
    for (auto& e : manifest->aEntry) {
        auto index = locate(e.strPath);
        if (!index) return fail("asset entry missing or too large");
        Entry entry{e.strPath, AssetDef::Lower(e.strPath), {}, e.kind, *index, std::nullopt};
        // Derived from the folded path, so the entry has to exist first; Find compares against
        // both.
        entry.strLowerName = LastSegmentStem(entry.strLower);
        if (e.kind == EN_ASSET_KIND::SpriteSheet) {
            entry.framesIndex = locate(e.strFrames);
            if (!entry.framesIndex) return fail("frame table entry missing or too large");
        }
        if (e.kind == EN_ASSET_KIND::Scene) m_aStrScenePath.push_back(entry.strPath);
        else m_aStrAssetPath.push_back(entry.strLower);
        m_entries.push_back(std::move(entry));
    }
    // The caches run parallel to m_entries, one slot per entry, so one index serves them all.
    m_loaded.resize(m_entries.size());
    m_templates.resize(m_entries.size());
    m_templateRefused.assign(m_entries.size(), false);
    return true;
}

// The caller must hold m_mutex; taking it here would deadlock with ReadManifest and LoadEntry.
// Gives the whole entry or nothing, never a partial buffer.
std::optional<std::vector<uint8_t>> AssetBundle::ReadEntryLocked(uint64_t index) {
    if (!m_zip) return std::nullopt;
    zip_stat_t st;
    if (zip_stat_index(m_zip, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || st.size > AssetDef::MAX_ASSET_BYTES)
        return std::nullopt;
    zip_file_t* file = zip_fopen_index(m_zip, index, 0);
    if (!file) return std::nullopt;
    // The size comes from the archive's directory: past a modest bound the buffer grows with
    // what is really read rather than trusting it up front.
    constexpr uint64_t TRUSTED_BYTES = 16u << 20;
    std::vector<uint8_t> bytes(size_t(std::min<uint64_t>(st.size, TRUSTED_BYTES)));
    size_t got = 0;
    bool ok = true;
    while (got < st.size) {
        // Doubles up to the stated size: a 40 MiB entry goes through buffers of 16, 32 and 40 MiB.
        // The buffer is never empty here, since an entry of size 0 skips the loop.
        if (got == bytes.size()) bytes.resize(size_t(std::min<uint64_t>(st.size, uint64_t(bytes.size()) * 2)));
        zip_int64_t n = zip_fread(file, bytes.data() + got, bytes.size() - got);
        if (n <= 0) {
            ok = false;
            break;
        }
        got += size_t(n);
    }
    // Reading past the end is what makes libzip check the CRC, and it shows an entry that
    // holds more than its directory says.
    uint8_t extra;
    if (ok && zip_fread(file, &extra, 1) != 0) ok = false;
    zip_fclose(file);
    if (!ok) return std::nullopt;
    return bytes;
}

std::optional<size_t> AssetBundle::Find(std::string_view pathOrName, EN_ASSET_KIND kind) const {
    // Compared in place: effects look their templates up every step, and a lookup must not
    // allocate.
    std::optional<size_t> found;
    // Full paths are tried over all entries before names, so a path match wins wherever it stands;
    // among equal names the first in manifest order is taken. The kind is compared only
    // afterwards, so a match of another kind ends the lookup rather than continuing it.
    for (size_t i = 0; i < m_entries.size() && !found; ++i)
        if (EqualsLower(m_entries[i].strLower, pathOrName)) found = i;
    for (size_t i = 0; i < m_entries.size() && !found; ++i)
        if (EqualsLower(m_entries[i].strLowerName, pathOrName)) found = i;
    if (found && m_entries[*found].kind != kind) return std::nullopt;
    return found;
}

// Two threads may decode the same entry at once. The second visit to the lock settles it: the
// first to store wins and the other returns the stored object, dropping its own.
std::shared_ptr<const Asset> AssetBundle::LoadEntry(size_t entryIndex) {
    const Entry& entry = m_entries[entryIndex];
    std::optional<std::vector<uint8_t>> bytes, frames;
    {
        std::lock_guard lock(m_mutex);
        if (!m_zip) return nullptr;
        if (m_loaded[entryIndex]) return m_loaded[entryIndex];
        bytes = ReadEntryLocked(entry.index);
        // Both reads share one hold of the lock, so a Close cannot fall between an image and its
        // frame table.
        if (bytes && entry.framesIndex) frames = ReadEntryLocked(*entry.framesIndex);
    }
    if (!bytes || (entry.framesIndex && !frames)) {
        Log::Line("Loi AssetBundle damaged entry ", AssetDef::Printable(entry.strPath), " in ",
                  AssetDef::Printable(m_strName));
        return nullptr;
    }
    // Decoding happens outside the lock: it is the slow part and touches no archive state.
    auto asset = Asset::FromBytes(entry.kind, entry.strPath, std::move(*bytes),
                                  frames ? std::move(*frames) : std::vector<uint8_t>{});
    if (!asset) return nullptr;
    std::lock_guard lock(m_mutex);
    // Storing now would index an emptied cache, and returning the asset would hand out an object
    // that Close(true) had no chance to destroy.
    if (!m_zip) return nullptr;  // closed while decoding
    if (m_loaded[entryIndex]) return m_loaded[entryIndex];  // another load got there first
    m_loaded[entryIndex] = asset;
    return asset;
}

std::shared_ptr<const Asset> AssetBundle::Load(std::string_view pathOrName, EN_ASSET_KIND kind) {
    auto index = Find(pathOrName, kind);
    return index ? LoadEntry(*index) : nullptr;
}

std::shared_ptr<const SceneFile> AssetBundle::LoadTemplate(std::string_view pathOrName) {
    const std::optional<size_t> index = Find(pathOrName, EN_ASSET_KIND::Template);
    if (!index) return nullptr;
    {
        // This lock must be released before LoadEntry, which takes the same mutex.
        std::lock_guard lock(m_mutex);
        if (!m_zip || m_templateRefused[*index]) return nullptr;
        if (m_templates[*index]) return m_templates[*index];
    }
    const std::shared_ptr<const Asset> asset = LoadEntry(*index);
    if (!asset) return nullptr;
    // A description is read once; one that is refused says so once, not at every lookup.
    std::shared_ptr<const SceneFile> file = SceneDescription::Parse(asset->Path(), asset->Bytes());
    std::lock_guard lock(m_mutex);
    if (!m_zip) return nullptr;
    if (!file) {
        m_templateRefused[*index] = true;
        return nullptr;
    }
    // If another thread parsed the same template meanwhile, its description stays and this one is
    // dropped, so callers share one.
    if (!m_templates[*index]) m_templates[*index] = std::move(file);
    return m_templates[*index];
}

std::shared_ptr<AssetLoadOperation> AssetBundle::LoadAsync(std::string_view pathOrName, EN_ASSET_KIND kind) {
    // The lookup runs on the calling thread, so the worker needs only the index and `pathOrName`
    // need not outlive the call. The captured self keeps the bundle alive until the work is done.
    auto index = Find(pathOrName, kind);
    if (!index || !IsOpen()) return AssetLoadOperation::Done(nullptr);
    return AssetLoadOperation::Start([self = shared_from_this(), i = *index](
                                         const auto&) -> std::shared_ptr<const Asset> { return self->LoadEntry(i); });
}

std::vector<std::shared_ptr<const Asset>> AssetBundle::LoadAll(std::optional<EN_ASSET_KIND> kind) {
    std::vector<std::shared_ptr<const Asset>> all;
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (!kind || m_entries[i].kind == *kind)
            if (auto asset = LoadEntry(i)) all.push_back(std::move(asset));
    return all;
}

std::shared_ptr<AssetLoadAllOperation> AssetBundle::LoadAllAsync() {
    return AssetLoadAllOperation::Start([self = shared_from_this()](const std::function<void(float)>& report) {
        // Reading the archive is serialised by the bundle's lock; decoding is not, so a few
        // helpers share the entries and the decoding of textures runs side by side.
        const size_t n = self->m_entries.size();
        // The calling worker counts as a helper: with 8 hardware threads this gives 4, so 3 more
        // are started. The clamp also covers hardware_concurrency() returning 0, and an empty
        // bundle starts none.
        const size_t helpers = std::min<size_t>(n, std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4));
        std::vector<std::shared_ptr<const Asset>> byEntry(n);
        std::atomic<size_t> next{0}, done{0};
        auto work = [&] {
            // Each index is handed out once by the atomic counter, so threads write separate slots
            // of byEntry and need no lock for it.
            for (size_t i = next++; i < n; i = next++) {
                byEntry[i] = self->LoadEntry(i);
                ++done;
            }
        };
        std::vector<std::thread> threads;
        for (size_t k = 1; k < helpers; ++k) threads.emplace_back(work);
        for (size_t i = next++; i < n; i = next++) {
            byEntry[i] = self->LoadEntry(i);
            // Only this thread reports, since the report function keeps its last value in a plain
            // variable; `done` still counts the helpers' entries.
            report(float(++done) / float(n));
        }
        // The join must come before byEntry is read, and before the locals the threads use by
        // reference go away. Collecting by slot restores manifest order.
        for (auto& t : threads) t.join();
        std::vector<std::shared_ptr<const Asset>> all;
        for (auto& asset : byEntry)
            if (asset) all.push_back(std::move(asset));
        return all;
    });
}

// Can be called again: a second call finds no archive and empty caches, so Close(true) after
// Close(false) destroys nothing. Entries and path lists stay, so Contains still answers on a
// closed bundle.
void AssetBundle::Close(bool unloadLoadedObjects) {
    std::lock_guard lock(m_mutex);
    if (m_zip) zip_discard(m_zip);
    m_zip = nullptr;
    if (unloadLoadedObjects)
        for (auto& asset : m_loaded)
            if (asset) asset->Destroy();
    m_loaded.clear();
    m_templates.clear();
    m_templateRefused.clear();
}

}  // namespace platform
