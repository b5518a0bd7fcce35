#pragma once

// A headless world for the skill lists: the world owner with a small skill table built in
// code, the own player, the interface objects the lists look for (the game screen hidden,
// as it is while the characters are made), two characters with their lists (the first is
// the own character) and the entry and icon templates of tests/skills/resources.

#include "data/MainDataDef.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/content/Resources.h"
#include "skills/SkillList.h"
#include "ui/UiTTSDCayKy.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct ST_SkillRowSpec {
    int32_t nId = 0;
    int32_t nStyle = SkillDef::SKILL_SS_Missles;
    int32_t nLevels = 1;  // level blocks 1..nLevels
    std::string strIcon = "IconLua";
    int32_t nLRSkillInfo = SkillDef::BothSkill;
    int32_t nIsAura = 0;
    std::vector<std::pair<int32_t, int32_t>> aAddDame{};  // given at every level
};

inline MainDataDef::ST_MemberSkillsData SkillRow(const ST_SkillRowSpec& spec) {
    MainDataDef::ST_MemberSkillsData row;
    row.nId = spec.nId;
    row.nSkillStyle = spec.nStyle;
    row.nMaxSkillLevel = spec.nLevels;
    row.strSkillIcon = spec.strIcon;
    row.nLRSkillInfo = spec.nLRSkillInfo;
    row.nIsAura = spec.nIsAura;
    for (int32_t level = 1; level <= spec.nLevels; ++level) {
        MainDataDef::ST_MemberChildDataByLevel block;
        block.nLevel = level;
        block.nMinTimePerCast = 18;
        for (auto [other, percent] : spec.aAddDame) block.aMasdcdAddSkillsDame.push_back({other, percent});
        row.aStMemberChildDataByLevel.push_back(std::move(block));
    }
    return row;
}

// What the skill lists offered the quick-slot bar since it was last emptied, in order.
inline std::vector<UiTTSDCayKyDef::ST_VoCongMacDinh>& OfferedToBar() {
    static std::vector<UiTTSDCayKyDef::ST_VoCongMacDinh> offers;
    return offers;
}

class SkillListWorld {
public:
    explicit SkillListWorld(const std::vector<ST_SkillRowSpec>& rows) {
        OfferedToBar().clear();
        UiTTSDCayKy::SetOfferWatch([](const UiTTSDCayKyDef::ST_VoCongMacDinh* offer) {
            if (offer) OfferedToBar().push_back(*offer);
            else OfferedToBar().clear();
        });
        m_strRootBefore = platform::Resources::Root();
        platform::Resources::SetRoot(std::string(CLIENT_SOURCE_DIR) + "/tests/skills/resources");
        shell = Tagged("MainCoreShell")->AddComponent<MainCoreShell>();
        player = Tagged("MainPlayer")->AddComponent<MainPlayer>();
        platform::GameObject* goUi = Tagged("MainUi");
        platform::GameObject* goGame = world.CreateObject("UiGame", goUi);
        goGame->SetActive(false);
        goKNDanhSach = world.CreateObject("UiKNDanhSach", world.CreateObject("UiKyNang", goGame));
        platform::GameObject* goSuDung = world.CreateObject("UiTTSuDung", world.CreateObject("UiTrungTam", goGame));
        bar = world.CreateObject("UiTTSDCayKy", goSuDung)->AddComponent<UiTTSDCayKy>();

        MainDataDef::ST_SkillData table;
        for (const ST_SkillRowSpec& spec : rows) table.aStMemberSkillsData.push_back(SkillRow(spec));
        shell->LoadGameDataStart(table, {});

        goOwn = Tagged("Npc");
        goOther = Tagged("Npc");
        player->m_goNpc = goOwn;
        own.Create(goOwn);
        other.Create(goOther);
    }
    ~SkillListWorld() {
        UiTTSDCayKy::SetOfferWatch(nullptr);
        platform::Resources::SetRoot(m_strRootBefore);
    }
    const std::vector<UiTTSDCayKyDef::ST_VoCongMacDinh>& Offers() const { return OfferedToBar(); }
    SkillListWorld(const SkillListWorld&) = delete;
    SkillListWorld& operator=(const SkillListWorld&) = delete;

    platform::GameObject* Tagged(const char* tag) {
        platform::GameObject* o = world.CreateObject(tag);
        o->SetTag(tag);
        return o;
    }

    platform::World world;
    MainCoreShell* shell = nullptr;
    MainPlayer* player = nullptr;
    UiTTSDCayKy* bar = nullptr;
    platform::GameObject* goKNDanhSach = nullptr;
    platform::GameObject* goOwn = nullptr;
    platform::GameObject* goOther = nullptr;
    SkillList own;
    SkillList other;

private:
    std::string m_strRootBefore;
};

}  // namespace testsupport
