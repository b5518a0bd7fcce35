#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/GameComponent.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "skills/SkillDef.h"
#include "ui/UiTTSDCayKyDef.h"

namespace platform {
class TypeRegistry;
}

class MainCoreShell;
class MainPlayer;
class UiTTVoCong;

// The quick-slot bar of the game screen: six skill buttons, a filled slot being an active
// button with the skill's icon as its only child. The own character's list fills it as skills
// are learnt, the player may put a skill chosen in the skill panel into a filled slot, and a
// tap on a slot otherwise uses its skill. A changed aura slot is passed to the own character,
// which tells the server, on the next fixed step.
class UiTTSDCayKy : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);
    template <class V> static void SceneReferences(V& v) {
        v(&UiTTSDCayKy::m_aGoUiTTSDCKNut, "m_aGoUiTTSDCKNut");
        v(&UiTTSDCayKy::m_goUiTTSDCKChon, "m_goUiTTSDCKChon");
        v(&UiTTSDCayKy::m_scMainPlayer, "m_scMainPlayer");
        v(&UiTTSDCayKy::m_scMainCoreShell, "m_scMainCoreShell");
        v(&UiTTSDCayKy::m_scUiTTVoCong, "m_scUiTTVoCong");
    }

    // Automatic placement of a skill the own character can cast, by its kind.
    void ThemVoCongMacDinh(uint32_t uSkillId, bool bIsAura, SkillDef::EN_eSkillLRInfo slriSkillLRInfo,
                           const std::string& strSkillIcon);
    // Empties every slot; the server is not told, the active aura stays till the slot changes.
    void XoaToanBoVoCongMacDinh();
    // Bound to each slot's button with its index.
    void LuaChonHoacSuDungVoCong(int32_t nVt);
    void LuaChonVoCong(int32_t nVt, platform::GameObject* goUiSkill);
    void SuDungVoCong(int32_t nVt);

    // The attack slot's skill, 0 for none (also for a bar without slots).
    uint32_t AttackSkillId() const { return m_aUSkillId.empty() ? 0u : m_aUSkillId[0]; }

    // Sees every skill offered to the bar, and none (a null record) for every emptying, before
    // the bar acts; tests follow what the skill lists offer by it. None by default.
    using OfferWatch = void (*)(const UiTTSDCayKyDef::ST_VoCongMacDinh* offer);
    static void SetOfferWatch(OfferWatch fnWatch) { m_fnOfferWatch = fnWatch; }

    std::vector<platform::Ref<platform::GameObject>> m_aGoUiTTSDCKNut;
    std::vector<uint32_t> m_aUSkillId;
    uint32_t m_uAuraSkillIdPrev = 0;
    platform::Ref<platform::GameObject> m_goUiTTSDCKChon;
    platform::Ref<MainPlayer> m_scMainPlayer;
    platform::Ref<MainCoreShell> m_scMainCoreShell;
    platform::Ref<UiTTVoCong> m_scUiTTVoCong;

protected:
    void Create() override;
    void Activate() override;

private:
    // The button of a slot that exists and is filled, else none.
    platform::GameObject* FilledButton(int32_t nSlot) const;
    // The first slot of first..last (within the bar) whose button is there and empty; -1.
    int32_t FirstEmpty(int32_t nFirst, int32_t nLast) const;
    bool PlaceIcon(int32_t nSlot, const std::string& strSkillIcon);
    int32_t SlotCount() const { return static_cast<int32_t>(m_aUSkillId.size()); }

    static inline OfferWatch m_fnOfferWatch = nullptr;
};
