#pragma once

// The world of the missile tests and benchmark: a 4 x 2-region map (2048 x 2048 map pixels),
// one launcher and targets of the opposite camp, a skill table of one skill (id 1, level 1)
// whose events a test switches on, the missile-effect bundle packed from templates that
// record each object made from them, and the journal of the missile events raised.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"
#include "platform/content/AssetBundle.h"
#include "platform/content/BundlePacker.h"
#include "skills/Missle.h"
#include "skills/MissleLib.h"
#include "skills/Skill.h"
#include "support/WorldBench.h"

namespace testsupport {

// Writes the object's name into the journal when an effect object is made from a template
// that carries it.
class EffectProbe : public platform::Component {
public:
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> j;
        return j;
    }

protected:
    void Create() override { Journal().push_back(gameObject()->Name()); }
};

// One missile event as the skill saw it.
struct ST_MissleEventSeen {
    SkillDef::EN_MissleEventType metEvent;
    int32_t nLife;  // the missile's life counter then
    SkillDef::EN_eMissleStatus msStatus;
    bool bActive;  // its object still held its pool slot
    bool bSlotFree;  // the pool offered that object to a new cast
    int32_t nMpsX, nMpsY;
};

// Where a layout would put a missile, and what it would give it.
struct ST_Shot {
    int32_t nX = 500;
    int32_t nY = 500;
    int32_t nDir = 0;
    int32_t nStart = 0;  // the start step, the slot's wait and delay
    int32_t nXFactor = 0;
    int32_t nYFactor = 0;
    int32_t nTagetX = -1;
    int32_t nTagetY = -1;
    platform::GameObject* goFollow = nullptr;
    platform::GameObject* goParent = nullptr;
    platform::GameObject* goLauncher = nullptr;  // none: the world's launcher
    int32_t nTemplate = 1;
};

class MissleWorld {
public:
    static constexpr std::string_view HIT = "Hit";
    static constexpr std::string_view FLY = "Fly";

    MissleWorld() {
        platform::TypeRegistry::Instance().Add<EffectProbe>("EffectProbe");
        EffectProbe::Journal().clear();
        Events().clear();
        Skill::SetMissleEventWatch(&Watch);
        map = w.MakeMap(4, 2);
        launcher = w.AddNpc(300, 300);
        launcher->m_ncaCurrentCamp = camp_justice;
        LoadSkill();
        PackEffects();
    }
    ~MissleWorld() { Skill::SetMissleEventWatch(nullptr); }
    MissleWorld(const MissleWorld&) = delete;
    MissleWorld& operator=(const MissleWorld&) = delete;

    static std::vector<ST_MissleEventSeen>& Events() {
        static std::vector<ST_MissleEventSeen> e;
        return e;
    }

    // A template that flies on in a line, as most do: 32 map pixels up, long-lived, hits what
    // it meets and vanishes, with both effects of the bundle.
    static MissleLib Template() {
        MissleLib lib;
        lib.Create();
        lib.m_nMissleId = 1;
        lib.m_nHeight = 10 << 10;
        lib.m_nLifeTime = 100;
        lib.m_nSpeed = 10;
        lib.m_nCollideRange = 1;
        lib.m_bCollideVanish = true;
        lib.m_mmkMoveKind = SkillDef::MISSLE_MMK_Line;
        lib.m_strFlyAnimFileName = std::string(FLY);
        lib.m_nFlyAnimTotalFrame = 16;
        lib.m_nFlyAnimDir = 8;
        lib.m_nFlyAnimInterval = 1;
        lib.m_bLoopAnim = true;
        lib.m_strCollisionAnimFileName = std::string(HIT);
        lib.m_nCollisionAnimTotalFrame = 24;
        lib.m_nCollisionAnimDir = 8;
        lib.m_nCollisionAnimInterval = 2;
        return lib;
    }

    // A character of the opposite camp, counted on the map.
    Npc* AddTarget(int32_t x, int32_t y) {
        Npc* npc = w.AddNpc(x, y);
        if (npc) npc->m_ncaCurrentCamp = camp_evil;
        return npc;
    }

    // Fills a pooled missile as a layout fills the slot of a base skill, without its first
    // step; none when the pool is full.
    Missle* Place(const MissleLib& lib, const ST_Shot& shot = {}) {
        platform::GameObject* go = w.shell->AddMissle(shot.nX, shot.nY);
        Missle* m = go ? go->GetComponent<Missle>() : nullptr;
        if (!m) return nullptr;
        m->m_nDir = m->m_nDirIndex = shot.nDir;
        m->m_nTempParam1 = m->m_nTempParam2 = 0;
        m->CopyTemplate(lib);
        const Skill* skill = w.shell->m_smSkillManager.GetSkill(1, 1);
        m->m_nLevel = 1;
        m->m_bCollideEvent = skill->m_bCollideEvent;
        m->m_bVanishedEvent = skill->m_bVanishedEvent;
        m->m_bFlyEvent = skill->m_bFlyingEvent;
        m->m_nFlyEventTime = skill->m_nFlyEventTime;
        m->m_nMissleId = shot.nTemplate;
        m->m_bClientSend = skill->m_bClientSend;
        m->m_nInteruptTypeWhenMove = skill->m_nInteruptTypeWhenMove;
        m->m_bHeelAtParent = skill->m_bHeelAtParent;
        platform::GameObject* goLauncher = shot.goLauncher ? shot.goLauncher : launcher->gameObject();
        if (const Npc* npc = goLauncher->GetComponent<Npc>(); npc && m->m_nInteruptTypeWhenMove != 0) {
            m->m_nLauncherSrcPX = npc->m_nMpsX;
            m->m_nLauncherSrcPY = npc->m_nMpsY;
        }
        m->m_nrRelation = skill->m_nrRelation;
        m->DoWait();
        m->m_goFollowNpc = shot.goFollow;
        m->m_goLauncher = goLauncher;
        m->m_goParentMissle = shot.goParent;
        m->m_nSkillId = 1;
        m->m_nStartLifeTime = shot.nStart;
        m->m_nLifeTime = Wrap32Add(m->m_nLifeTime, shot.nStart);
        m->m_nRefPX = shot.nX;
        m->m_nRefPY = shot.nY;
        m->m_nXFactor = shot.nXFactor;
        m->m_nYFactor = shot.nYFactor;
        m->m_nTagetX = shot.nTagetX;
        m->m_nTagetY = shot.nTagetY;
        return m;
    }

    // The skill's own record, for a test to switch its events on before placing.
    Skill& SkillRecord() { return const_cast<Skill&>(*w.shell->m_smSkillManager.GetSkill(1, 1)); }

    // One fixed step of the whole world.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) w.loop.RunFrame();
    }

    static bool Active(const Missle* m) { return m && m->gameObject()->ActiveSelf(); }

    WorldBench w;
    MapWorld* map = nullptr;
    Npc* launcher = nullptr;

private:
    static void Watch(const Skill&, SkillDef::EN_MissleEventType metEvent, Missle& m) {
        const MainCoreShell* shell = m.m_scMainCoreShell.Get();
        bool bFree = false;
        if (shell)
            for (const auto& go : shell->m_aGoMissle)
                if (go.Get() == m.gameObject() && !go->ActiveSelf()) bFree = true;
        Events().push_back({metEvent, m.m_nCurrentLife, m.m_msMissleStatus, m.gameObject()->ActiveSelf(), bFree,
                            m.m_nMpsX, m.m_nMpsY});
    }

    void LoadSkill() {
        MainDataDef::ST_SkillData skills;
        MainDataDef::ST_MemberSkillsData row;
        row.nId = 1;
        row.nMaxSkillLevel = 1;
        row.nRelation = relation_enemy;
        row.nBaseSkill = 1;
        MainDataDef::ST_MemberChildDataByLevel block;
        block.nLevel = 1;
        block.nChildSkillNum = 1;
        row.aStMemberChildDataByLevel.push_back(block);
        skills.aStMemberSkillsData.push_back(row);
        w.shell->m_smSkillManager.LoadGameDataStart(skills);
    }

    // Both effects carry an animator and a sprite; "Bare" carries neither.
    void PackEffects() {
        const std::filesystem::path src = w.root / "missleres-src";
        const std::filesystem::path folder = src / "Prefab/MissleRes";
        for (std::string_view name : {HIT, FLY})
            WriteText(folder / (std::string(name) + ".prefab"),
                      R"({"objects": [{"name": ")" + std::string(name) +
                          R"(", "components": [{"type": "EffectProbe"}, {"type": "Animator"},)"
                          R"( {"type": "SpriteRenderer"}]}]})");
        WriteText(folder / "Bare.prefab",
                  R"({"objects": [{"name": "Bare", "components": [{"type": "EffectProbe"}]}]})");
        const std::filesystem::path file = w.root / "prefab_missleres";
        platform::BundlePacker::Pack(src, file);
        w.data->m_abMissleResAllNotUn = platform::AssetBundle::Open(file.string());
    }
};

}  // namespace testsupport
