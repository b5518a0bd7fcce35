// Feeds the timed states of the own character and the state lists of another one from
// arbitrary bytes, as a hostile server would: state records with any skill ids, levels, times,
// attribute counts, attribute ids and values; the freeze, poison and stun flags; an aura;
// fixed steps of the world with the head displays refreshed; deaths and revives. No crash,
// hang or sanitizer report, and after every operation the own character's values that the
// additive handlers change stand exactly at their start plus what the stored entries of its
// slots undo (their negation), with the 32-bit wrap: nothing a state applied is lost or
// applied twice.
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "FuzzFeed.h"
#include "app/GameTypes.h"
#include "core/Wrap32.h"
#include "platform/Log.h"
#include "skills/SkillDef.h"
#include "world/CharacterSkillWorld.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"
#include "world/MapWorld.h"

namespace {

using testsupport::CharacterSkillWorld;
using testsupport::SkillRowOf;
using Row = MainDataDef::ST_MemberSkillsData;
using Level = MainDataDef::ST_MemberChildDataByLevel;

constexpr int32_t kAura = 20;
constexpr int32_t kAuraChild = 21;

using Feed = FuzzFeed;

void Check(bool ok) {
    if (!ok) std::abort();
}

// The state skills (two of them among the seven that keep their higher level), shown by effect
// rows 1 to 3 and by a row past the table, an aura with its child, and the skill a stun lets
// through.
std::vector<Row> Skills() {
    std::vector<Row> rows;
    int32_t nShown = 0;
    for (int32_t id : {1, 202, 205, 206, 207, 300}) {
        rows.push_back(SkillRowOf(
            id, SkillDef::SKILL_SS_InitiativeNpcState, [nShown](Row& r, Level&) { r.nStateSpecialId = nShown; }, 9));
        nShown = nShown == 3 ? 9 : nShown + 1;
    }
    rows.push_back(SkillRowOf(
        kAura, SkillDef::SKILL_SS_InitiativeNpcState,
        [](Row& r, Level&) {
            r.nIsAura = 1;
            r.nChildSkillId = kAuraChild;
        },
        2));
    rows.push_back(SkillRowOf(kAuraChild, SkillDef::SKILL_SS_Missles, {}, 2));
    rows.push_back(SkillRowOf(416, SkillDef::SKILL_SS_Missles));
    return rows;
}

CharacterSkillWorld& World() {
    static CharacterSkillWorld* world = [] {
        platform::Log::SetEcho(false);
        auto* w = new CharacterSkillWorld(Skills());
        w->PackEffects({{"Lua", CharacterSkillWorld::EffectTemplate("Lua")},
                        {"Dat", CharacterSkillWorld::EffectTemplate("Dat")},
                        {"Khoi", CharacterSkillWorld::EffectTemplate("Khoi")}});
        w->StateRows({{.nType = 1, .nBackStart = 2, .nBackEnd = 6, .nTotalFrame = 16, .nTotalDir = 2, .strName = "Lua"},
                      {.nType = 2, .nInterVal = 0, .strName = "Dat"},
                      {.nType = 3, .nInterVal = 3, .strName = "Khoi"},
                      {.nType = 1, .strName = "KhongCo"}});
        return w;
    }();
    return *world;
}

// The values the additive handlers change, in one order.
enum EN_Field : size_t {
    F_DEFEND,
    F_ATTACK_RATING,
    F_LIFE_MAX,
    F_MANA_MAX,
    F_POISON_RES,
    F_FIRE_RES,
    F_LIGHT_RES,
    F_PHYSICS_RES,
    F_COLD_RES,
    F_ADD_PHYSICS,
    F_COLD_ENH,
    F_FIRE_ENH,
    F_LIGHT_ENH,
    F_POISON_ENH,
    F_RANGE_ENH,
    F_HAND_ENH,
    F_MELEE_ENH,
    F_STRENGTH = F_MELEE_ENH + GameDef::MAX_MELEE_WEAPON,
    F_DEXTERITY,
    F_VITALITY,
    F_ENERGY,
    F_COUNT
};
using Fields = std::array<int32_t, F_COUNT>;

Fields Snapshot(const Npc& npc, const MainPlayer& player) {
    Fields f{npc.m_nCurrentDefend,           npc.m_nCurrentAttackRating,  npc.m_nCurrentLifeMax,
             npc.m_nCurrentManaMax,          npc.m_nCurrentPoisonResist,  npc.m_nCurrentFireResist,
             npc.m_nCurrentLightResist,      npc.m_nCurrentPhysicsResist, npc.m_nCurrentColdResist,
             npc.m_nCurrentAddPhysicsDamage, npc.m_nCurrentColdEnhance,   npc.m_nCurrentFireEnhance,
             npc.m_nCurrentLightEnhance,     npc.m_nCurrentPoisonEnhance, npc.m_nCurrentRangeEnhance,
             npc.m_nCurrentHandEnhance};
    for (size_t i = 0; i < static_cast<size_t>(GameDef::MAX_MELEE_WEAPON); ++i)
        f[F_MELEE_ENH + i] = npc.m_aNCurrentMeleeEnhance[i];
    f[F_STRENGTH] = player.m_nCurStrength;
    f[F_DEXTERITY] = player.m_nCurDexterity;
    f[F_VITALITY] = player.m_nCurVitality;
    f[F_ENERGY] = player.m_nCurEngergy;
    return f;
}

int32_t Percent(int32_t nBase, int32_t nPercent) {
    return Wrap32(static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(nBase) * nPercent / 100)));
}

// What applying `a` adds to the fields, worked out again from the rules of each id.
void AddApplied(Fields& f, const Npc& npc, const MainPlayer& player, const ST_KMagicAttrib& a) {
    const int32_t A = a.nValue[0];
    const auto add = [&](size_t i, int32_t v) { f[i] = Wrap32Add(f[i], v); };
    const auto melee = [&] {
        for (size_t i = 0; i < static_cast<size_t>(GameDef::MAX_MELEE_WEAPON); ++i) add(F_MELEE_ENH + i, A);
    };
    switch (a.nAttribType) {
        case magic_armordefense_v:
        case magic_adddefense_v:
            add(F_DEFEND, A);
            break;
        case magic_attackrating_v:
        case magic_attackratingenhance_v:
            add(F_ATTACK_RATING, A);
            break;
        case magic_attackrating_p:
        case magic_attackratingenhance_p:
            add(F_ATTACK_RATING, Percent(npc.m_nAttackRating, A));
            break;
        case magic_lifemax_v:
            add(F_LIFE_MAX, A);
            break;
        case magic_lifemax_p:
            add(F_LIFE_MAX, Percent(npc.m_nLifeMax, A));
            break;
        case magic_manamax_v:
            add(F_MANA_MAX, A);
            break;
        case magic_manamax_p:
            add(F_MANA_MAX, Percent(npc.m_nManaMax, A));
            break;
        case magic_strength_v:
            add(F_STRENGTH, A);
            break;
        case magic_dexterity_v:
            // The own player's dexterity carries its rating and its defence along.
            add(F_DEXTERITY, A);
            add(F_ATTACK_RATING, Wrap32Mul(A, 4));
            add(F_DEFEND, Div32(A, 4));
            break;
        case magic_vitality_v:
            add(F_VITALITY, A);
            add(F_LIFE_MAX, Wrap32Mul(A, player.GetLifePerVitality(npc.m_oatSeries)));
            break;
        case magic_energy_v:
            add(F_ENERGY, A);
            add(F_MANA_MAX, Wrap32Mul(A, player.GetManaPerEnergy(npc.m_oatSeries)));
            break;
        case magic_allres_p:
            for (size_t i : {F_POISON_RES, F_FIRE_RES, F_LIGHT_RES, F_PHYSICS_RES, F_COLD_RES}) add(i, A);
            break;
        case magic_poisonres_p:
            add(F_POISON_RES, A);
            break;
        case magic_fireres_p:
            add(F_FIRE_RES, A);
            break;
        case magic_lightingres_p:
            add(F_LIGHT_RES, A);
            break;
        case magic_physicsres_p:
            add(F_PHYSICS_RES, A);
            break;
        case magic_coldres_p:
            add(F_COLD_RES, A);
            break;
        case magic_addphysicsdamage_v:
            add(F_ADD_PHYSICS, A);
            break;
        case magic_coldenhance_p:
            add(F_COLD_ENH, A);
            break;
        case magic_fireenhance_p:
            add(F_FIRE_ENH, A);
            break;
        case magic_lightingenhance_p:
            add(F_LIGHT_ENH, A);
            break;
        case magic_poisonenhance_p:
            add(F_POISON_ENH, A);
            break;
        case magic_addphysicsdamage_p: {
            const int64_t w = a.nValue[2] < 0 ? -static_cast<int64_t>(a.nValue[2]) : a.nValue[2];
            if (w >= 0 && w < GameDef::MAX_MELEE_WEAPON) add(F_MELEE_ENH + static_cast<size_t>(w), A);
            else if (w == GameDef::MAX_MELEE_WEAPON) {
                melee();
                add(F_HAND_ENH, A);
                add(F_RANGE_ENH, A);
            } else if (w == GameDef::MAX_MELEE_WEAPON + 1) add(F_RANGE_ENH, A);
            else if (w == GameDef::MAX_MELEE_WEAPON + 2) melee();
            else if (w == GameDef::MAX_MELEE_WEAPON + 3) add(F_HAND_ENH, A);
            break;
        }
        default:
            break;
    }
}

bool IsPercent(int32_t nId) {
    return nId == magic_attackrating_p || nId == magic_attackratingenhance_p || nId == magic_lifemax_p ||
           nId == magic_manamax_p;
}

// The fields against start plus the negation of every stored entry of a timed slot. A percent
// of exactly INT32_MIN has no negation in 32 bits, so its removal adds the same amount again;
// after one arrived the three percent fields are left out; likewise a dexterity of INT32_MIN,
// whose quarter added to the defence does not come off again.
void CheckSlots(const Npc& npc, const MainPlayer& player, const Fields& start, bool bPercentExact, bool bDefendExact) {
    Fields expected = start;
    for (const ST_KStateNode& k : npc.m_aKsnStateSkillList) {
        if (k.m_SkillID == 0) continue;
        for (const ST_KMagicAttrib& e : k.m_State)
            if (e.nAttribType != 0)
                AddApplied(expected, npc, player,
                           {e.nAttribType, {Wrap32Neg(e.nValue[0]), Wrap32Neg(e.nValue[1]), Wrap32Neg(e.nValue[2])}});
    }
    Fields now = Snapshot(npc, player);
    if (!bPercentExact)
        for (size_t i : {F_ATTACK_RATING, F_LIFE_MAX, F_MANA_MAX}) now[i] = expected[i];
    if (!bDefendExact) now[F_DEFEND] = expected[F_DEFEND];
    Check(now == expected);
}

// Mostly the ids with a handler and the edges of the table, at times any id.
int32_t AttribId(Feed& feed) {
    static constexpr std::array<int32_t, 44> kIds = {-1,  0,   208, 207, 30,  56,  57,  85,  86,  89,  90,
                                                     97,  98,  99,  100, 101, 102, 103, 104, 105, 114, 121,
                                                     122, 123, 124, 125, 126, 140, 141, 142, 143, 144, 150,
                                                     161, 162, 163, 164, 166, 167, 1,   29,  209, 255, INT32_MIN};
    const uint8_t b = feed.Byte();
    if (b < 200) return kIds[b % kIds.size()];
    return (b & 1) ? feed.Int() : feed.Byte();
}

int32_t SkillId(Feed& feed) {
    static constexpr std::array<int32_t, 10> kIds = {1, 202, 205, 206, 207, 300, kAura, 416, 0, -1};
    const uint8_t b = feed.Byte();
    if (b < 224) return kIds[b % kIds.size()];
    return feed.Value(-8, 520);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CharacterSkillWorld& w = World();
    MainCoreShell& shell = *w.bench.shell;
    MainPlayer& player = *w.bench.player;
    shell.RemoveAllNpc();
    player.m_goNpc.Reset();
    w.map->m_uCurrentTime = 0;
    Feed feed(std::span<const uint8_t>(data, size));

    Npc* own = w.AddOwn(500, 500);
    Npc* other = w.Add(540, 560);
    if (!own || !other) return 0;
    own->m_nkKind = kind_player;
    own->m_nFightMode = feed.Byte() & 1;
    other->m_nkKind = static_cast<EN_NPCKIND>(feed.Byte() % kind_num);
    // Bases of any size, so the percents reach past 32 bits; every current value starts at its base.
    own->m_nAttackRating = own->m_nCurrentAttackRating = feed.Value(-50, 2000);
    own->m_nLifeMax = own->m_nCurrentLifeMax = feed.Value(-50, 5000);
    own->m_nManaMax = own->m_nCurrentManaMax = feed.Value(-50, 5000);
    player.m_nCurStrength = player.m_nCurDexterity = player.m_nCurVitality = player.m_nCurEngergy = 0;
    CharacterSkillWorld::Learn(own, kAura, feed.Byte() % 3);
    const Fields start = Snapshot(*own, player);
    bool bPercentExact = true;
    bool bDefendExact = true;

    std::array<ST_KMagicAttrib, GameDef::MAX_SKILL_STATE> attribs{};
    std::array<uint8_t, 24> list{};
    for (int op = 0; op < 256 && !feed.Empty(); ++op) {
        // The other character may have died and left the world; the own one never leaves.
        Npc* npc = (feed.Byte() & 3) == 0 && other->gameObject()->ActiveSelf() ? other : own;
        switch (feed.Byte() % 12) {
            case 0:
            case 1:
            case 2: {
                const int32_t nSkill = SkillId(feed);
                const int32_t nLevel = feed.Value(-1, 11);
                const int32_t nTime = feed.Value(-4, 12);
                const int32_t nDataNum = feed.Value(-2, 15);
                const size_t nGiven = feed.Byte() % (attribs.size() + 1);
                for (ST_KMagicAttrib& a : attribs) {
                    a = {AttribId(feed), {feed.Value(-100, 200), feed.Value(-100, 200), feed.Value(-12, 24)}};
                    if (npc == own && IsPercent(a.nAttribType) && a.nValue[0] == INT32_MIN) bPercentExact = false;
                    if (npc == own && a.nAttribType == magic_dexterity_v && a.nValue[0] == INT32_MIN)
                        bDefendExact = false;
                }
                npc->SetStateSkillEffect(nullptr, nSkill, nLevel, std::span(attribs).first(nGiven), nDataNum, nTime);
                break;
            }
            case 3:
            case 4: {
                const size_t n = feed.Byte() % (list.size() + 1);
                for (size_t i = 0; i < n; ++i) list[i] = feed.Byte() % 8 == 0 ? feed.Byte() : feed.Byte() % 6;
                // The server's lists are for the other characters; the own one's states are
                // its timed ones, which a list would drop without undoing them.
                if (npc == other) npc->SetNpcState(std::span(list).first(n));
                break;
            }
            case 5:
            case 6:
            case 7: {
                const int n = 1 + feed.Byte() % 6;
                for (int i = 0; i < n; ++i) {
                    // Kept fresh, so the world does not drop it as unrefreshed.
                    if (other->gameObject()->ActiveSelf())
                        other->m_nSyncSignal = static_cast<int32_t>(w.map->m_uCurrentTime);
                    w.Step();
                    shell.UpdateUiAllNpc();
                }
                break;
            }
            case 8:
                if (feed.Byte() & 1) npc->DoRevive();
                else npc->ProcNetCommand(do_revive, 0, 0, 0);
                break;
            case 9:
                npc->ProcNetCommand(do_death, 0, 0, 0);
                break;
            case 10: {
                const uint8_t b = feed.Byte();
                npc->m_ksFreezeState.nTime = (b & 1) ? 1 : 0;
                npc->m_ksPoisonState.nTime = (b & 2) ? 2 : 0;
                npc->m_ksStunState.nTime = (b & 8) ? 8 : 0;
                if (b & 0x80) npc->m_ksStunState.nTime = feed.Int();
                break;
            }
            default:
                npc->m_nActiveAuraID = (feed.Byte() & 1) ? kAura : feed.Value(-2, 520);
                npc->m_nLoopFrames = feed.Int();
                break;
        }
        CheckSlots(*own, player, start, bPercentExact, bDefendExact);
    }
    own->ClearStateSkillEffect();
    w.Step();
    CheckSlots(*own, player, start, bPercentExact, bDefendExact);
    return 0;
}
