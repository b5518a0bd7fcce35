#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/MainDataDef.h"

// The content cache in the game data folder: each downloaded bundle as the file
// <folder><strName> with its bundle info file <folder><strName>.json beside it, and nothing
// else (no index). The freshness test looks only at the info file; whether the bundle itself
// opens is found out when it is opened.
class ContentCache {
public:
    ContentCache() = delete;

    static constexpr std::string_view BUNDLE_INFO_EXTENSION = ".json";
    // A bundle info file lists a bundle's paths; anything near this size is not one of ours.
    static constexpr uint64_t MAX_BUNDLE_INFO_BYTES = 16ull << 20;

    // Bundle names from the update info file become file names and address parts: only
    // letters, digits, '.', '_' and '-', not empty and not starting with '.', so that a name
    // can neither leave the game data folder nor change the address it is fetched from.
    static bool IsBundleName(std::string_view name);

    struct ST_Freshness {
        bool bCurrent = false;
        // From the bundle info file when it was read (kept for the bundle table).
        std::vector<std::string> aStrPathAsset;
    };
    // Current when the bundle info file exists, reads as a bundle info record and its saved
    // version is at least the record's; stale in every other case (there is no downgrade).
    static ST_Freshness TestFreshness(const std::string& strGameDataFloder,
                                      const MainDataDef::ST_InfoUpdateGameDataAB& record);

    // The bundle info file's text: one compact object, "nVersion" first, "aStrPathAsset" second.
    static std::string BundleInfoText(const MainDataDef::ST_GameDataFileInfoSaveAB& info);
    // Replaces the bundle info file of `strName`; false (logged) when it cannot be written.
    static bool WriteBundleInfo(const std::string& strGameDataFloder, const std::string& strName, int32_t nVersion,
                                const std::vector<std::string>& aStrPathAsset);

    // The received update info file; none, with the reason in `error`, when the text is not
    // JSON of that record (wrong kinds and numbers outside 32 bits included).
    static std::optional<MainDataDef::ST_InfoUpdateGameData> ReadUpdateInfo(std::string_view text, std::string& error);
};
