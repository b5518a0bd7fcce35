// The two JSON texts of the content update that come from outside: the update info file as
// the update server sends it, and a bundle info file as the content cache holds it on disk.
// The input is the update info text, then (after a zero byte) the bundle info text, which
// goes into the cache beside the first bundle the update info names, so the freshness test of
// every record meets a missing file, a readable one or a damaged one.
// Checked on top of the sanitizers: a bundle counts as current exactly when its info file
// reads and its version is at least the record's; a name that could leave the cache folder is
// refused; and whatever the client reads it writes back as text it reads the same again.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "data/ContentCache.h"
#include "data/MainDataDef.h"
#include "data/RecordJsonWriter.h"
#include "platform/json/JsonBinder.h"

namespace {

using MDD = MainDataDef;

// No JSON text holds a zero byte, so it parts the two without taking anything from either.
constexpr char kSeparator = '\0';
// Enough records for every list to be walked; a longer list only repeats the test.
constexpr size_t kMaxRecords = 64;

std::string g_strFolder;

std::vector<const MDD::ST_InfoUpdateGameDataAB*> Records(const MDD::ST_InfoUpdateGameData& info) {
    std::vector<const MDD::ST_InfoUpdateGameDataAB*> out;
    for (const MDD::ST_InfoUpdateGameDataStatus* half :
         {&info.stInfoUpdateGameDataStatic, &info.stInfoUpdateGameDataMovable}) {
        const MDD::ST_InfoUpdateGameDataPrefab& prefab = half->stInfoUpdateGameDataPrefab;
        for (const std::vector<MDD::ST_InfoUpdateGameDataAB>* list :
             {&prefab.aStInfoUpdateGameDataPNRSpecial, &prefab.aStInfoUpdateGameDataPNRNormal,
              &prefab.aStInfoUpdateGameDataPSkillAndMissleRes, &prefab.aStInfoUpdateGameDataPUi,
              &half->aStInfoUpdateGameDataScene, &half->aStInfoUpdateGameDataTextAsset})
            for (const MDD::ST_InfoUpdateGameDataAB& record : *list)
                if (out.size() < kMaxRecords) out.push_back(&record);
    }
    return out;
}

// What the client writes it must read back to the same record: written twice, the texts agree.
template <class T> void CheckRoundTrip(const T& record) {
    const std::string written = RecordJsonWriter::Write(record);
    T again;
    std::string error;
    FuzzSupport::Check(platform::json::JsonBinder::ReadObject(written, again, error));
    FuzzSupport::Check(RecordJsonWriter::Write(again) == written);
}

bool IsInsideCache(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name != "." && name != ".." && name.find('\0') == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::QuietSetUp();
    const std::filesystem::path folder = FuzzSupport::Scratch() / "Android";
    std::filesystem::create_directories(folder);
    g_strFolder = folder.string() + "/";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find(kSeparator);
    const std::string_view infoText = input.substr(0, cut);
    const std::optional<std::string_view> savedText =
        cut == std::string_view::npos ? std::nullopt : std::optional(input.substr(cut + 1));

    std::string error;
    const std::optional<MDD::ST_InfoUpdateGameData> info = ContentCache::ReadUpdateInfo(infoText, error);
    if (!info) return 0;
    CheckRoundTrip(*info);
    const std::vector<const MDD::ST_InfoUpdateGameDataAB*> records = Records(*info);

    // The saved file goes beside the first bundle the client would fetch.
    const MDD::ST_InfoUpdateGameDataAB* cached = nullptr;
    for (const MDD::ST_InfoUpdateGameDataAB* record : records) {
        const bool bName = ContentCache::IsBundleName(record->strName);
        if (bName) FuzzSupport::Check(IsInsideCache(record->strName) && record->strName.front() != '.');
        if (bName && !cached) cached = record;
    }
    std::optional<MDD::ST_GameDataFileInfoSaveAB> saved;
    std::string savedPath;
    if (cached && savedText) {
        savedPath = g_strFolder + cached->strName + std::string(ContentCache::BUNDLE_INFO_EXTENSION);
        if (std::FILE* file = std::fopen(savedPath.c_str(), "wb")) {
            std::fwrite(savedText->data(), 1, savedText->size(), file);
            std::fclose(file);
        }
        MDD::ST_GameDataFileInfoSaveAB parsed;
        if (platform::json::JsonBinder::ReadObject(*savedText, parsed, error)) {
            saved = parsed;
            CheckRoundTrip(parsed);
            FuzzSupport::Check(ContentCache::BundleInfoText(parsed) == RecordJsonWriter::Write(parsed));
        }
    }

    for (const MDD::ST_InfoUpdateGameDataAB* record : records) {
        if (!ContentCache::IsBundleName(record->strName)) continue;
        const ContentCache::ST_Freshness fresh = ContentCache::TestFreshness(g_strFolder, *record);
        const bool bOwnFile = cached && savedText && record->strName == cached->strName;
        const bool bWant = bOwnFile && saved && saved->nVersion >= record->nVersion;
        FuzzSupport::Check(fresh.bCurrent == bWant);
        if (bOwnFile && saved) FuzzSupport::Check(fresh.aStrPathAsset == saved->aStrPathAsset);
        if (!bOwnFile || !saved) FuzzSupport::Check(fresh.aStrPathAsset.empty());
    }
    if (!savedPath.empty()) std::remove(savedPath.c_str());
    return 0;
}
