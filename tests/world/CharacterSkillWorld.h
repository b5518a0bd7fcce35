#pragma once

// Characters with skills: the character world with a skill table built by rows through the
// world owner's own loader, state-effect rows, skill-effect templates in a bundle packed for
// the test and opened as the resident one, and a record of every cast that goes ahead (the
// casts place no missiles yet, so a test sees them here).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/MainData.h"
#include "data/MainDataDef.h"
#include "platform/GameObject.h"
#include "platform/content/AssetBundle.h"
#include "platform/content/BundlePacker.h"
#include "skills/Skill.h"
#include "world/CharacterWorld.h"
#include "world/MainCoreShell.h"
#include "world/Npc.h"

namespace testsupport {

using SkillRowEdit =
    std::function<void(MainDataDef::ST_MemberSkillsData& row, MainDataDef::ST_MemberChildDataByLevel& level)>;

// A skill row of one style with level blocks 1..nLevels, each edited alike.
inline MainDataDef::ST_MemberSkillsData SkillRowOf(int32_t nId, int32_t nStyle, const SkillRowEdit& edit = {},
                                                   int32_t nLevels = 1) {
    MainDataDef::ST_MemberSkillsData row;
    row.nId = nId;
    row.strName = "skill" + std::to_string(nId);
    row.nSkillStyle = nStyle;
    row.nMaxSkillLevel = nLevels;
    row.nEquiptLimited = -2;
    for (int32_t level = 1; level <= nLevels; ++level) {
        MainDataDef::ST_MemberChildDataByLevel block;
        block.nLevel = level;
        if (edit) edit(row, block);
        row.aStMemberChildDataByLevel.push_back(block);
    }
    return row;
}

// One cast that went ahead, as the skill saw it.
struct ST_SeenCast {
    uint32_t uSkill = 0;
    uint32_t uLevel = 0;
    platform::GameObject* goLauncher = nullptr;
    int32_t nParam1 = 0;
    int32_t nParam2 = 0;
    platform::GameObject* goTarget = nullptr;
    bool operator==(const ST_SeenCast&) const = default;
};

inline std::vector<ST_SeenCast>& SeenCasts() {
    static std::vector<ST_SeenCast> casts;
    return casts;
}

// Records every cast while it lives.
class CastRecorder {
public:
    CastRecorder() {
        SeenCasts().clear();
        Skill::SetCastWatch(&Record);
    }
    ~CastRecorder() { Skill::SetCastWatch(nullptr); }
    CastRecorder(const CastRecorder&) = delete;
    CastRecorder& operator=(const CastRecorder&) = delete;

    std::vector<uint32_t> Ids() const {
        std::vector<uint32_t> ids;
        for (const ST_SeenCast& c : SeenCasts()) ids.push_back(c.uSkill);
        return ids;
    }
    void Clear() { SeenCasts().clear(); }

private:
    static void Record(const Skill& skill, platform::GameObject* goLauncher, int32_t nParam1, int32_t nParam2,
                       platform::GameObject* goTarget, int32_t) {
        SeenCasts().push_back({skill.GetSkillId(), skill.m_uLevel, goLauncher, nParam1, nParam2, goTarget});
    }
};

class CharacterSkillWorld : public CharacterWorld {
public:
    explicit CharacterSkillWorld(const std::vector<MainDataDef::ST_MemberSkillsData>& rows = {}, int32_t w = 2,
                                 int32_t h = 2)
        : CharacterWorld(w, h) {
        if (!rows.empty()) LoadSkills(rows);
    }

    void LoadSkills(const std::vector<MainDataDef::ST_MemberSkillsData>& rows) {
        MainDataDef::ST_SkillData table;
        table.aStMemberSkillsData = rows;
        bench.shell->LoadGameDataStart(table, {});
    }
    const Skill* SkillAt(int32_t nId, int32_t nLevel = 1) const {
        return bench.shell->m_smSkillManager.GetSkill(nId, nLevel);
    }
    static void Learn(Npc* npc, int32_t nId, int32_t nLevel = 1) { npc->m_slSkillList.Add(nId, nLevel, 0, 0); }

    void StateRows(std::vector<MainDataDef::ST_MemberStateMagic> rows) {
        bench.data->m_stStateMagic.aStMemberStateMagic = std::move(rows);
    }

    // Effect templates by asset name, packed as the resident skill-effect bundle.
    bool PackEffects(const std::vector<std::pair<std::string, std::string>>& templates) {
        const std::filesystem::path src = bench.root / "skill-effects";
        std::filesystem::remove_all(src);
        for (const auto& [name, text] : templates) WriteText(src / "Prefab/Skill" / (name + ".prefab"), text);
        const std::filesystem::path file = bench.root / "skill_all_not_un";
        if (!platform::BundlePacker::Pack(src, file)) return false;
        bench.data->m_abSkillAllNotUn = platform::AssetBundle::Open(file.string());
        return bench.data->m_abSkillAllNotUn != nullptr;
    }
    // An effect with a renderer and an animator, named after its asset.
    static std::string EffectTemplate(const std::string& strName) {
        return R"({"objects": [{"name": ")" + strName +
               R"(", "components": [{"type": "SpriteRenderer"}, {"type": "Animator", "states": ["A"],
               "defaultState": "A"}]}]})";
    }
};

}  // namespace testsupport
