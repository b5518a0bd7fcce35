/*
 * Decides whether a downloaded bundle is still current, and keeps the small JSON file that records
 * its version and asset paths. ReadUpdateInfo turns the received text into records, TestFreshness
 * compares one of them with the file saved under its name, and WriteBundleInfo replaces that file
 * for the next test to read. Nothing is held in memory between calls. Folder and name are joined
 * as they stand, so the folder must end with its separator and the name should have gone through
 * IsBundleName first.
 */
#include "data/ContentCache.h"

#include "data/RecordJsonWriter.h"
#include "platform/content/Files.h"
#include "platform/json/JsonBinder.h"
#include "platform/json/JsonDocument.h"

bool ContentCache::IsBundleName(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    for (char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '.' && c != '_' && c != '-') return false;
    }
    return true;
}

ContentCache::ST_Freshness ContentCache::TestFreshness(const std::string& strGameDataFloder,
                                                       const MainDataDef::ST_InfoUpdateGameDataAB& record) {
    ST_Freshness result;
    const std::string path = strGameDataFloder + record.strName + std::string(BUNDLE_INFO_EXTENSION);
    if (!platform::Files::Exists(path)) return result;
    auto text = platform::Files::ReadAllText(path, MAX_BUNDLE_INFO_BYTES);
    if (!text) return result;
    MainDataDef::ST_GameDataFileInfoSaveAB saved;
    std::string error;
    if (!platform::json::JsonBinder::ReadObject(*text, saved, error)) return result;
    // With version 5 in the record, a saved 5 or 7 is current and a saved 4 is stale.
    result.bCurrent = saved.nVersion >= record.nVersion;
    // The paths go out for a stale bundle too, so having them does not mean it is current.
    result.aStrPathAsset = std::move(saved.aStrPathAsset);
    return result;
}

std::string ContentCache::BundleInfoText(const MainDataDef::ST_GameDataFileInfoSaveAB& info) {
    return RecordJsonWriter::Write(info);
}

bool ContentCache::WriteBundleInfo(const std::string& strGameDataFloder, const std::string& strName, int32_t nVersion,
                                   const std::vector<std::string>& aStrPathAsset) {
    MainDataDef::ST_GameDataFileInfoSaveAB info;
    info.nVersion = nVersion;
    info.aStrPathAsset = aStrPathAsset;
    return platform::Files::WriteAllText(strGameDataFloder + strName + std::string(BUNDLE_INFO_EXTENSION),
                                         BundleInfoText(info));
}

std::optional<MainDataDef::ST_InfoUpdateGameData> ContentCache::ReadUpdateInfo(std::string_view text,
                                                                               std::string& error) {
    MainDataDef::ST_InfoUpdateGameData info;
    if (!platform::json::JsonBinder::ReadObject(text, info, error)) return std::nullopt;
    return info;
}
