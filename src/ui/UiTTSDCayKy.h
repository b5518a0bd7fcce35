#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/GameComponent.h"
#include "skills/SkillDef.h"
#include "ui/UiTTSDCayKyDef.h"

namespace platform {
class TypeRegistry;
}

// The quick-slot bar of the game screen. For now it keeps the skills the own character's
// list offers it, in the order offered, until the list empties it; the slots, their buttons
// and the placement rules come with the game screen.
class UiTTSDCayKy : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);

    void ThemVoCongMacDinh(uint32_t uSkillId, bool bIsAura, SkillDef::EN_eSkillLRInfo slriSkillLRInfo,
                           const std::string& strSkillIcon);
    void XoaToanBoVoCongMacDinh();

    std::vector<UiTTSDCayKyDef::ST_VoCongMacDinh> m_lStVoCongMacDinh;
    // The skill on each quick slot, 0 for an empty one: slot 0 attacks, slot 5 holds the aura.
    std::vector<uint32_t> m_aUSkillId;
};
