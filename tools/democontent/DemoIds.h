#pragma once

#include <cstdint>
#include <string_view>

namespace demo {

// The numbers by which the demo server and the demo tables refer to the same things: rows of
// the character settings and ground-object tables, skills and missiles. Both sides take them
// from here, so a row the server names is a row the tables hold.
class DemoIds {
public:
    DemoIds() = delete;

    // Rows of the character settings table (the setting index the server sends).
    static constexpr int32_t SETTING_WOLF = 0;
    static constexpr int32_t SETTING_TIGER = 1;
    static constexpr int32_t SETTING_KEEPER = 2;
    static constexpr int32_t SETTING_COUNT = 3;

    // Skills: two missile skills and an aura for the player, and the tiger's claw.
    static constexpr int32_t SKILL_FIREBALL = 1;
    static constexpr int32_t SKILL_ICE = 2;
    static constexpr int32_t SKILL_AURA = 3;
    static constexpr int32_t SKILL_CLAW = 4;
    // The levels each skill has in the skill table; the server raises none beyond them.
    static constexpr int32_t SKILL_FIREBALL_LEVELS = 20;
    static constexpr int32_t SKILL_ICE_LEVELS = 20;
    static constexpr int32_t SKILL_AURA_LEVELS = 10;
    static constexpr int32_t SKILL_CLAW_LEVELS = 1;
    static constexpr int32_t MaxSkillLevel(int32_t nSkillId) {
        switch (nSkillId) {
            case SKILL_FIREBALL:
                return SKILL_FIREBALL_LEVELS;
            case SKILL_ICE:
                return SKILL_ICE_LEVELS;
            case SKILL_AURA:
                return SKILL_AURA_LEVELS;
            case SKILL_CLAW:
                return SKILL_CLAW_LEVELS;
            default:
                return 0;
        }
    }
    static constexpr int32_t MISSLE_FIREBALL = 1;
    static constexpr int32_t MISSLE_ICE = 2;
    static constexpr int32_t MISSLE_CLAW = 3;
    // The aura's state effect: row 1 of the state-effect table.
    static constexpr int32_t STATE_AURA = 1;

    // Rows of the ground-object table, counted from 1 as the server sends them.
    static constexpr int32_t OBJ_MONEY = 1;
    static constexpr int32_t OBJ_ITEM = 2;
    static constexpr int32_t OBJ_CAMPFIRE = 3;

    // Maps (the server's sub-world ids).
    static constexpr int32_t MAP_FIELD = 1;
    static constexpr int32_t MAP_BAMBOO = 2;

    // Sheet names the tables give and the painter paints: the characters' own sheets, the
    // player's equipment sheets by sex ("Man/" or "Woman/" before them), the ground objects.
    static constexpr std::string_view SHEET_WOLF = "SoiXam";
    static constexpr std::string_view SHEET_TIGER = "HoVan";
    static constexpr std::string_view SHEET_KEEPER = "ChuRuong";
    static constexpr std::string_view SHEET_HEAD = "Dau";
    static constexpr std::string_view SHEET_HAT = "NonLa";
    static constexpr std::string_view SHEET_CLOTH = "Ao";
    static constexpr std::string_view SHEET_PLATE = "Giap";
    static constexpr std::string_view SHEET_SWORD = "Kiem";
    static constexpr std::string_view SHEET_MONEY = "TienVang";
    static constexpr std::string_view SHEET_ITEM = "VatPham";
    static constexpr std::string_view SHEET_ITEM_DROP = "VatPhamRoi";
    static constexpr std::string_view SHEET_CAMPFIRE = "LuaTrai";
    // The looks the server gives a player: helm 0 bare-headed, 1 the hat; armour 18 cloth and
    // 39 plate (the only armour entries the sprite layers use); weapon 0 the sword.
    static constexpr int32_t HELM_BARE = 0;
    static constexpr int32_t HELM_HAT = 1;
    static constexpr int32_t ARMOR_CLOTH = 18;
    static constexpr int32_t ARMOR_PLATE = 39;
    static constexpr int32_t WEAPON_SWORD = 0;

    // Effect templates of the two resident bundles and the frames each has.
    static constexpr std::string_view EFFECT_FIREBALL = "HoaCau";
    static constexpr std::string_view EFFECT_FIREBALL_HIT = "HoaNo";
    static constexpr std::string_view EFFECT_ICE = "BangTien";
    static constexpr std::string_view EFFECT_ICE_HIT = "BangVo";
    static constexpr std::string_view EFFECT_CLAW = "HoTrao";
    static constexpr std::string_view EFFECT_AURA = "HoThe";
    static constexpr std::string_view EFFECT_PRECAST = "TuKhi";
    static constexpr int32_t EFFECT_FRAMES = 4;
};

}  // namespace demo
