#include "ui/UiTTSDCayKy.h"

#include "platform/TypeRegistry.h"

void UiTTSDCayKy::Register(platform::TypeRegistry& registry) { registry.Add<UiTTSDCayKy>("UiTTSDCayKy"); }

void UiTTSDCayKy::ThemVoCongMacDinh(uint32_t uSkillId, bool bIsAura, SkillDef::EN_eSkillLRInfo slriSkillLRInfo,
                                    const std::string& strSkillIcon) {
    m_lStVoCongMacDinh.push_back({uSkillId, bIsAura, slriSkillLRInfo, strSkillIcon});
}

void UiTTSDCayKy::XoaToanBoVoCongMacDinh() { m_lStVoCongMacDinh.clear(); }
