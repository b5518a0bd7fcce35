#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "skills/SkillDef.h"

// Constants of the quick-slot bar. Never instantiated.
class UiTTSDCayKyDef {
public:
    UiTTSDCayKyDef() = delete;

    // Slot 0 the attack skill, 1..4 skills cast at once, the last one the aura.
    static constexpr int32_t MAX_NUM_SKILL_IN_SKILL_TREE = 6;
    // A slot's icon template is this folder followed by the skill's icon name.
    static constexpr std::string_view RS_PREFAB_TRUNGTAM_SUDUNG_CAYKY_FOLDER = "Prefab/Ui/Game/TrungTam/SuDung/CayKy/";
    // The flash's states: none, then one per slot that can be used.
    static constexpr std::array<std::string_view, 6> TRUNGTAM_SUDUNG_CAYKY_CHON_ANIM_STATE = {"Khong", "Nut0", "Nut1",
                                                                                              "Nut2",  "Nut3", "Nut4"};

    // A skill the own character's list offered the bar, as it was handed over.
    struct ST_VoCongMacDinh {
        uint32_t uSkillId = 0;
        bool bIsAura = false;
        SkillDef::EN_eSkillLRInfo slriSkillLRInfo = SkillDef::NoneSkill;
        std::string strSkillIcon;
        bool operator==(const ST_VoCongMacDinh&) const = default;
    };
};
