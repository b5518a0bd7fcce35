#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Vector.h"

// The character-list bundle, the model and card templates in it, and where the list puts
// them. The creation screen makes its models from the same templates.
class UiThanhCongDef {
public:
    UiThanhCongDef() = delete;

    static constexpr std::string_view STA_AB_UI_LOGIN_THANHCONG = "prefab_ui_login_thanhcong";

    static constexpr std::string_view AB_PREFAB_UI_LOGIN_THANHCONG_FOLDER =
        "Assets/AssetBundles/Prefab/Ui/Login/ThanhCong/";
    static constexpr std::string_view AB_PREFAB_UI_LOGIN_THANHCONG_MAN = "Man/UiTCMan";
    static constexpr std::string_view AB_PREFAB_UI_LOGIN_THANHCONG_WOMAN = "Woman/UiTCWoman";
    static constexpr std::string_view AB_PREFAB_UI_LOGIN_THANHCONG_TIN = "UiTCTin.prefab";

    // The model of a sex (1 woman, any other value man) in a series (0..4; any other value
    // takes the metal one, as series 0 does).
    static std::string ModelPath(int32_t nSex, int32_t nSeri) {
        std::string strPath(AB_PREFAB_UI_LOGIN_THANHCONG_FOLDER);
        strPath += nSex == 1 ? AB_PREFAB_UI_LOGIN_THANHCONG_WOMAN : AB_PREFAB_UI_LOGIN_THANHCONG_MAN;
        switch (nSeri) {
            case 1:
                strPath += "Moc.prefab";
                break;
            case 2:
                strPath += "Thuy.prefab";
                break;
            case 3:
                strPath += "Hoa.prefab";
                break;
            case 4:
                strPath += "Tho.prefab";
                break;
            default:
                strPath += "Kim.prefab";
                break;
        }
        return strPath;
    }
    static std::string CardPath() {
        return std::string(AB_PREFAB_UI_LOGIN_THANHCONG_FOLDER) + std::string(AB_PREFAB_UI_LOGIN_THANHCONG_TIN);
    }

    // The list's own children, which selection and deletion never touch.
    static constexpr std::array<std::string_view, 4> FIXED_CHILDREN = {"UiTCNen", "UiTCXacNhan", "UiTCTao",
                                                                       "UiTCHuyBo"};

    static constexpr platform::Vec3 SCALE_MODEL{1.3f, 1.3f, 1.0f};
    static constexpr platform::Vec3 SCALE_CARD{1.0f, 1.0f, 1.0f};

    // Canvas units under the list, by number of characters (1..3) and index; the cards sit a
    // little wider apart than their models.
    struct ST_Place {
        platform::Vec2 v2Model;
        platform::Vec2 v2Card;
    };
    static constexpr std::array<std::array<ST_Place, 3>, 3> PLACES = {{
        {{{{0, 50}, {0, -210}}, {}, {}}},
        {{{{-225, 50}, {-250, -210}}, {{225, 50}, {250, -210}}, {}}},
        {{{{-375, 50}, {-400, -210}}, {{0, 50}, {0, -210}}, {{375, 50}, {400, -210}}}},
    }};
};
