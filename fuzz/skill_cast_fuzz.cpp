// Reads arbitrary bytes as a few skill rows and missile templates (forms, counts, values,
// generate styles, children and events naming one another), casts them from characters on a
// small map and runs 100 fixed steps, as a broken or hostile skill table would. No crash,
// hang or sanitizer report, and afterwards every pooled missile is either free or stepping
// (a live template, its launcher known).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "FuzzFeed.h"
#include "FuzzSupport.h"
#include "core/GameMath.h"
#include "platform/Log.h"
#include "skills/Missle.h"
#include "skills/MissleLib.h"
#include "skills/Skill.h"
#include "world/CharacterWorld.h"
#include "world/MainCoreShell.h"

namespace {

using testsupport::CharacterWorld;

// Row ids run from 1 to this count and SkillId draws against it, so table size and
// cross-references change together.
constexpr int32_t kSkills = 6;
constexpr int32_t kTemplates = 4;
constexpr int32_t kCharacters = 4;

using Feed = FuzzFeed;

// The world is built on the first call and kept for the whole process, so each input has to clear
// the missiles and characters of the one before it.
CharacterWorld& World() {
    static CharacterWorld* world = [] {
        platform::Log::SetEcho(false);
        return new CharacterWorld(2, 2);
    }();
    return *world;
}

// A skill id of the table, now and then one it lacks.
int32_t SkillId(Feed& feed) { return feed.Small(1, kSkills + 1); }

// The feed is consumed in statement order, so moving or adding a draw changes what the later bytes
// of a saved input mean. The row gets a single entry for level 1, the level the casts ask for.
MainDataDef::ST_MemberSkillsData SkillRow(Feed& feed, int32_t nId) {
    MainDataDef::ST_MemberSkillsData row;
    row.nId = nId;
    row.nMaxSkillLevel = 1;
    // A byte divisible by three draws a style from the feed; the others give a missile skill, so 6
    // draws and 7 does not.
    row.nSkillStyle = feed.Byte() % 3 == 0 ? feed.Small(0, 14) : SkillDef::SKILL_SS_Missles;
    row.nBaseSkill = feed.Flag();
    row.nByMissle = feed.Flag();
    // A base skill's child is a missile template id, otherwise it is another skill's id, so
    // nBaseSkill must be set first. A row may name itself or form a ring with others.
    row.nChildSkillId = row.nBaseSkill ? feed.Small(0, kTemplates + 1) : SkillId(feed);
    row.nChildSkillLevel = feed.Small(0, 2);
    row.nStartEvent = feed.Flag();
    row.nFlyingEvent = feed.Flag();
    row.nCollideEvent = feed.Flag();
    row.nVanishedEvent = feed.Flag();
    row.nStartSkillId = SkillId(feed);
    row.nFlySkillId = SkillId(feed);
    row.nCollideSkillId = SkillId(feed);
    row.nVanishedSkillId = SkillId(feed);
    row.nFlyEventTime = feed.Small(0, 4);
    row.nMisslesGenerateStyle = feed.Small(0, 7);
    row.nMisslesGenerateData = feed.Small(0, 5);
    row.nWaitTime = feed.Small(-2, 5);
    row.nHeelAtParent = feed.Flag();
    row.nInteruptTypeWhenMove = feed.Flag();
    row.nRelation = feed.Small(0, 32);
    MainDataDef::ST_MemberChildDataByLevel level;
    level.nLevel = 1;
    level.nChildSkillNum = feed.Small(-1, 9);
    level.nMisslesForm = feed.Small(-1, 15);
    level.nValue1 = feed.Small(-40, 100);
    level.nValue2 = feed.Small(-40, 100);
    level.nEventSkillLevel = feed.Small(0, 2);
    const int32_t nAttribs = feed.Byte() % 3;
    // The braces fix the draws' order from left to right.
    for (int32_t i = 0; i < nAttribs; ++i)
        level.aMmacdMissleAttribs.push_back({feed.Small(14, 8), feed.Small(-4, 40), 0, 0});
    row.aStMemberChildDataByLevel.push_back(level);
    return row;
}

MissleLib Template(Feed& feed, int32_t nId) {
    MissleLib lib;
    lib.Create();
    lib.m_nMissleId = nId;
    // The draw is scaled by 1024: 3 becomes 3072.
    lib.m_nHeight = feed.Small(0, 40) << 10;
    lib.m_nLifeTime = feed.Small(0, 60);
    lib.m_nSpeed = feed.Small(-2, 40);
    lib.m_nCollideRange = feed.Small(0, 3);
    lib.m_bCollideVanish = feed.Flag();
    lib.m_bRangeDamage = feed.Flag();
    lib.m_nDamageRange = feed.Small(0, 4);
    // The modulus below must match the number of entries. A byte of 20 gives index 9, which is
    // kind 100.
    static constexpr int32_t kKinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 100, 101};
    lib.m_mmkMoveKind = static_cast<SkillDef::EN_eMissleMoveKind>(kKinds[feed.Byte() % 11]);
    lib.m_mfkFollowKind = static_cast<SkillDef::EN_eMissleFollowKind>(feed.Byte() % 3);
    lib.m_nZAcceleration = feed.Small(-3, 8);
    lib.m_nHeightSpeed = feed.Small(-10, 40);
    lib.m_nParam1 = feed.Small(-2, 20);
    lib.m_nParam2 = feed.Small(-2, 20);
    lib.m_nParam3 = feed.Small(-2, 20);
    lib.m_bAutoExplode = feed.Flag();
    lib.m_nCollisionAnimDir = feed.Small(0, 9);
    return lib;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CharacterWorld& w = World();
    MainCoreShell& shell = *w.bench.shell;
    // Leftovers from the previous input would make a failure impossible to repeat from its own
    // bytes.
    shell.RemoveAllMissle();
    shell.RemoveAllNpc();
    Feed feed(std::span<const uint8_t>(data, size));
    // Seeding from the input makes the game's random draws repeat with it.
    GameMath::g_RandomSeed(static_cast<uint32_t>(feed.Int()));

    MainDataDef::ST_SkillData table;
    for (int32_t id = 1; id <= kSkills; ++id) table.aStMemberSkillsData.push_back(SkillRow(feed, id));
    shell.m_smSkillManager.LoadGameDataStart(table);
    // The slot index equals the template's own id; slot 0 is not written here.
    for (int32_t id = 1; id <= kTemplates; ++id) shell.m_mlMisslesLib[static_cast<size_t>(id)] = Template(feed, id);

    std::vector<Npc*> npcs;
    for (int32_t i = 0; i < kCharacters; ++i) {
        Npc* npc = w.Add(feed.Small(0, 1024), feed.Small(0, 2048));
        if (!npc) continue;
        npc->m_ncaCurrentCamp = static_cast<EN_NPCCAMP>(feed.Byte() % 4);
        npc->m_nCurrentPiercePercent = feed.Small(0, 101);
        npc->m_bCurrentSlowMissle = feed.Flag();
        npcs.push_back(npc);
    }
    // The casts take a byte modulo the list's size, which must not be zero.
    if (npcs.empty()) return 0;

    for (int cast = 0; cast < 8 && !feed.Empty(); ++cast) {
        const Skill* skill = shell.m_smSkillManager.GetSkill(SkillId(feed), 1);
        Npc* from = npcs[feed.Byte() % npcs.size()];
        Npc* at = npcs[feed.Byte() % npcs.size()];
        // The draws above are already spent when a cast is skipped. The caster must be active, but
        // the target is not tested and may be the caster itself.
        if (!skill || !from->gameObject()->ActiveSelf()) continue;
        int32_t p1 = feed.Small(-2, 1100);
        int32_t p2 = feed.Small(0, 2100);
        // The second draw replaces the first, whose bytes stay consumed.
        if (p1 == -2) p2 = feed.Small(-1, 66);
        skill->Cast(from->gameObject(), p1, p2, at->gameObject(), feed.Small(-1, 4), SkillDef::SKILL_SLT_Npc);
    }
    // Stepping starts after the last cast, so missiles of several skills can be in flight
    // together.
    for (int step = 0; step < 100; ++step) w.Step();

    // An inactive pool entry counts as free and is passed over; an active one needs its component,
    // a template id from 1 up to but excluding MAX_MISSLESTYLE, and a launcher that still
    // resolves.
    for (const auto& go : shell.m_aGoMissle) {
        if (!go->ActiveSelf()) continue;
        const Missle* m = go->GetComponent<Missle>();
        FuzzSupport::Check(m && m->m_nMissleId >= 1 && m->m_nMissleId < SkillDef::MAX_MISSLESTYLE &&
                           m->m_goLauncher.Get() != nullptr);
    }
    return 0;
}
