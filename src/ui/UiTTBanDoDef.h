#pragma once

#include <string_view>

// Where the mini-maps come from: one bundle per map file, each holding one template named
// after the file.
class UiTTBanDoDef {
public:
    UiTTBanDoDef() = delete;

    static constexpr std::string_view AB_PREFAB_TRUNGTAM_BANDO_SOLUOC_FOLDER =
        "Assets/AssetBundles/Prefab/Ui/Game/TrungTam/BanDo/SoLuoc/";
    static constexpr std::string_view STA_UI_TRUNGTAM_BANDO_SOLUOC_ABNAME = "prefab_ui_game_trungtam_bando_soluoc_";
};
