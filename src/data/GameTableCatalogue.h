#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/GameTables.h"

// The fixed list of the 27 game tables in load order, and the work of one table step once its
// text is in hand. The staged loader of the data hub walks Steps() in order: it fetches each
// asset's text from the bundles, hands it to RunStep, and stops at the first step that fails.
class GameTableCatalogue {
public:
    GameTableCatalogue() = delete;

    using ParseFn = bool (*)(std::span<const uint8_t> text, GameTables& tables, ST_GameTableLoaderRows& rows,
                             std::string& error);

    struct ST_Step {
        int nStep;  // 1..27
        std::string_view strAssetPath;  // a MainDataDef constant, as written there
        std::string_view strTasName;  // the captured text's name in the failure line
        std::string_view strFailureLine;  // logged, exactly, when the text cannot be had
        ParseFn pfnParse;  // text -> the table's root record, where it lands
    };

    // Resources packed with the application, as the special-equipment build needs them. A
    // lookup that finds nothing returns none; the build then leaves that entry empty.
    struct ST_ResourceSource {
        std::function<std::shared_ptr<const platform::TextureData>(const std::string& path)> LoadTexture;
        std::function<std::optional<std::vector<uint8_t>>(const std::string& path)> LoadText;
    };

    // The resources packed with the application, by resource path (the loader's source).
    static ST_ResourceSource PackedResources();

    static constexpr int TABLE_COUNT = 27;
    static constexpr int SPECIAL_EQUIP_STEP = 26;

    static std::span<const ST_Step> Steps();

    // The bundles index their assets in lower case.
    static std::string LowerAssetPath(std::string_view path);

    // One table step after its text load. `text` is none when the text could not be had.
    // Logs the step's failure line (missing text) or a parse line (rejected text) and returns
    // false; otherwise the table is in place (step 26 also builds the equipment sheets).
    static bool RunStep(const ST_Step& step, const std::vector<uint8_t>* text, GameTables& tables,
                        ST_GameTableLoaderRows& rows, const ST_ResourceSource& resources);

    // Rebuilds `out` from the file pairs: one layer entry per layer, one pair entry per pair,
    // each with its two textures and two frame sheets from the application's resources.
    static void BuildSpecialEquip(const MainDataDef::ST_NpcResSpecialEquipData& pairs,
                                  const ST_ResourceSource& resources,
                                  MainDataDef::ST_NpcResSpecialEquipDataFullLoad& out);

    // A file name from table text may only name something inside its resource folder.
    static bool IsConfinedName(std::string_view name);
};
