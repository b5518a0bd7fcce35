// The relation table, how one character sees another, the own character's target search and
// the distances between characters.

#include <cstdlib>
#include <limits>

#include "core/GameMath.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"
#include "world/Npc.h"
#include "world/PlayerPK.h"

using platform::GameObject;

namespace {

// Compared with m_nTypeNpc, which is no index of the relation table, so RelationOf has to apply
// the rules for it before the lookup.
constexpr int32_t NPC_TYPE_NEUTRAL = 3;

bool IsPlayer(const Npc& n) { return n.m_nkKind == kind_player; }
bool IsInFight(const Npc& n) { return n.m_nFightMode != 0; }

// A duel or enmity opponent of the own character. An aim of 0 or less names nobody: the
// state starts at 0, and a character with id 0 must not become everybody's enemy.
bool IsOpponent(int32_t nAim, const Npc& n) { return nAim > 0 && static_cast<uint32_t>(nAim) == n.m_uID; }

}  // namespace

// The first matching rule wins, so the order is part of the result. Swapping the two characters
// gives the same answer; the one-sided cases come from RelationOf.
EN_NPC_RELATION MainCoreShell::GenOneRelation(EN_NPCKIND Kind1, EN_NPCKIND Kind2, EN_NPCCAMP Camp1, EN_NPCCAMP Camp2) {
    if (Kind1 == kind_dialoger || Kind2 == kind_dialoger) return relation_dialog;
    if (Camp1 == camp_event || Camp2 == camp_event) return relation_none;
    // Must stand before the next rule, which would otherwise make camp_begin and camp_animal
    // allies.
    if ((Camp1 == camp_begin && Camp2 == camp_animal) || (Camp1 == camp_animal && Camp2 == camp_begin))
        return relation_enemy;
    if (Camp1 == camp_begin || Camp2 == camp_begin) return relation_ally;
    // Two players of camp_free are enemies although their camps are equal. A camp_free player
    // facing a camp_begin one never gets here, as the rule above has already made them allies.
    if (Kind1 == kind_player && Kind2 == kind_player && (Camp1 == camp_free || Camp2 == camp_free))
        return relation_enemy;
    return Camp1 == Camp2 ? relation_ally : relation_enemy;
}

// Has to run before any lookup, since the table starts zeroed. The index order, both kinds and
// then both camps, must stay the same as in TableRelation.
bool MainCoreShell::GenRelationTable() {
    for (int32_t k1 = 0; k1 < kind_num; ++k1)
        for (int32_t k2 = 0; k2 < kind_num; ++k2)
            for (int32_t c1 = 0; c1 < camp_num; ++c1)
                for (int32_t c2 = 0; c2 < camp_num; ++c2)
                    m_aNrRelationTable[static_cast<size_t>(k1)][static_cast<size_t>(k2)][static_cast<size_t>(c1)]
                                      [static_cast<size_t>(c2)] =
                                          GenOneRelation(static_cast<EN_NPCKIND>(k1), static_cast<EN_NPCKIND>(k2),
                                                         static_cast<EN_NPCCAMP>(c1), static_cast<EN_NPCCAMP>(c2));
    return true;
}

EN_NPC_RELATION MainCoreShell::TableRelation(const Npc& a, const Npc& b) const {
    // Kinds and camps come from the server as bytes: anything outside the table relates to
    // nobody.
    const auto inRange = [](int32_t v, int32_t n) { return v >= 0 && v < n; };
    if (!inRange(a.m_nkKind, kind_num) || !inRange(b.m_nkKind, kind_num) || !inRange(a.m_ncaCurrentCamp, camp_num) ||
        !inRange(b.m_ncaCurrentCamp, camp_num))
        return relation_none;
    return m_aNrRelationTable[static_cast<size_t>(a.m_nkKind)][static_cast<size_t>(b.m_nkKind)]
                             [static_cast<size_t>(a.m_ncaCurrentCamp)][static_cast<size_t>(b.m_ncaCurrentCamp)];
}

// Applies the rules that depend on current state, and asks the table only when none of them has
// decided. There are three sets: the own character looking, the own character being looked at, and
// two others. They differ on purpose of direction, so a change in one does not carry over to the
// rest. Without an own character the third set is used.
EN_NPC_RELATION MainCoreShell::RelationOf(const Npc& a, const Npc& b, const Npc* own, const PlayerPK* pk) const {
    if (&a == &b) return relation_self;
    const bool bAIsOwn = own && &a == own;
    const bool bBIsOwn = own && &b == own;
    if ((bAIsOwn || bBIsOwn) && pk) {
        // The own character's opponents are enemies before any other rule, both ways.
        const Npc& other = bAIsOwn ? b : a;
        // Returning here skips the fight mode, PK flag and camp tests below. The enmity aim counts
        // only while its state is PKING.
        if (IsOpponent(pk->GetExercisePKAim(), other)) return relation_enemy;
        if (pk->GetEnmityPKState() == enumPK_ENMITY_STATE_PKING && IsOpponent(pk->GetEnmityPKAimNpcID(), other))
            return relation_enemy;
    }
    if (bAIsOwn) {
        if (IsPlayer(b)) {
            // The own state comes from pk, while the other player's comes from its m_nPKFlag.
            // State 0 relates to no player, state 1 only to players whose flag is not 0, and state
            // 2 passes this test whatever the other's flag is.
            const int32_t nOwnFlag = pk ? pk->GetNormalPKState() : 0;
            if (nOwnFlag == 0 || (nOwnFlag == 1 && b.m_nPKFlag == 0)) return relation_none;
            // A character exactly at the maximum PK value has no relation to a player at another
            // value; two at the maximum go on to the next test.
            if (a.m_nPKValue == GameDef::MAX_DEATH_PUNISH_PK_VALUE &&
                b.m_nPKValue != GameDef::MAX_DEATH_PUNISH_PK_VALUE)
                return relation_none;
            if (!IsInFight(a) || !IsInFight(b)) return relation_none;
        }
        // Dialog characters are exempt, so they can still be reached outside fight mode.
        if (!IsPlayer(b) && b.m_nkKind != kind_dialoger && !IsInFight(a)) return relation_none;
        if (b.m_nkKind == kind_partner) return relation_none;
        // A neutral character of another camp still goes to the table here. In the opposite
        // direction, below, a neutral one sees the own character as relation_none whatever the
        // camps are.
        if (b.m_nTypeNpc == NPC_TYPE_NEUTRAL && a.m_ncaCurrentCamp == b.m_ncaCurrentCamp) return relation_none;
        return TableRelation(a, b);
    }
    if (bBIsOwn) {
        if (IsPlayer(a) && IsPlayer(b)) {
            // Here both flags are read from the characters, the own one included, and pk is not
            // consulted.
            if (a.m_nPKFlag == 0 || (a.m_nPKFlag == 1 && b.m_nPKFlag == 0)) return relation_none;
            if (a.m_nPKValue == GameDef::MAX_DEATH_PUNISH_PK_VALUE &&
                b.m_nPKValue != GameDef::MAX_DEATH_PUNISH_PK_VALUE)
                return relation_none;
            if (!IsInFight(a) || !IsInFight(b)) return relation_none;
        }
        if (!IsPlayer(a) && a.m_nkKind != kind_dialoger && !IsInFight(b)) return relation_none;
        if (a.m_nkKind == kind_partner) return relation_none;
        if (a.m_nTypeNpc == NPC_TYPE_NEUTRAL) return relation_none;
        return TableRelation(a, b);
    }
    const bool bAPlayer = IsPlayer(a);
    const bool bBPlayer = IsPlayer(b);
    // Between two other players, the flags and the fight mode must both speak against a relation.
    // With a flag of 0 on the first but both in fight mode, the table still decides.
    if (bAPlayer && bBPlayer && (a.m_nPKFlag == 0 || (a.m_nPKFlag == 1 && b.m_nPKFlag == 0)) &&
        (!IsInFight(a) || !IsInFight(b)))
        return relation_none;
    if (bAPlayer && !bBPlayer && !IsInFight(a)) return relation_none;
    if (bBPlayer && !bAPlayer && !IsInFight(b)) return relation_none;
    if (bAPlayer && b.m_nkKind == kind_partner) return relation_none;
    // A neutral character relates only to other neutral ones, and the next rule then also rules
    // out those of its own camp.
    if (a.m_nTypeNpc == NPC_TYPE_NEUTRAL && b.m_nTypeNpc != NPC_TYPE_NEUTRAL) return relation_none;
    if (b.m_nTypeNpc == NPC_TYPE_NEUTRAL && a.m_ncaCurrentCamp == b.m_ncaCurrentCamp) return relation_none;
    return TableRelation(a, b);
}

EN_NPC_RELATION MainCoreShell::GetRelation(GameObject* goNpc1, GameObject* goNpc2) const {
    if (!goNpc1 || !goNpc2) return relation_none;
    const Npc* a = goNpc1->GetComponent<Npc>();
    const Npc* b = goNpc2->GetComponent<Npc>();
    if (!a || !b) return relation_none;
    return GetRelation(*a, *b);
}

// Looks up the own character on each call; SearchNpcAt does so once and calls RelationOf directly
// for its whole loop.
EN_NPC_RELATION MainCoreShell::GetRelation(const Npc& a, const Npc& b) const {
    if (&a == &b) return relation_self;
    const MainPlayer* player = m_scMainPlayer.Get();
    const GameObject* goOwn = player ? player->m_goNpc.Get() : nullptr;
    const Npc* own = goOwn ? goOwn->GetComponent<Npc>() : nullptr;
    return RelationOf(a, b, own, player ? &player->m_ppkPK : nullptr);
}

// nrRelation is a bit mask of accepted relations, as the own character sees the others. bProviso
// leaves out characters that are dying or reviving.
GameObject* MainCoreShell::SearchNpcAt(int32_t nrRelation, int32_t nMaxRange, bool bProviso, bool bAtPlayer) const {
    const MainPlayer* player = m_scMainPlayer.Get();
    const GameObject* goOwn = player ? player->m_goNpc.Get() : nullptr;
    const Npc* own = goOwn ? goOwn->GetComponent<Npc>() : nullptr;
    // Without an own character there is nobody to search for.
    if (!own) return nullptr;
    const PlayerPK* pk = &player->m_ppkPK;
    const auto pass = [&](bool bPlayersOnly, const Npc*& best) {
        // One more than the range makes the limit inclusive under the strict test below: for 200
        // the bound is 201, so 200 passes. 64 bits keep the largest int32 range from overflowing.
        int64_t nBound = static_cast<int64_t>(nMaxRange) + 1;
        for (const platform::Ref<Npc>& ref : m_aScNpc) {
            const Npc* it = ref.Get();
            if (!it || it == own) continue;
            if (bPlayersOnly && it->m_nkKind != kind_player) continue;
            if (bProviso && (it->m_ncDoing == do_death || it->m_ncDoing == do_revive)) continue;
            if ((nrRelation & RelationOf(*own, *it, own, pk)) == 0) continue;
            // A free slot keeps the fields of its last character; the cheap tests come first.
            if (!it->gameObject()->ActiveSelf()) continue;
            const int32_t d = GameMath::g_GetDistance(own->m_nMpsX, own->m_nMpsY, it->m_nMpsX, it->m_nMpsY);
            // Strictly nearer wins, so of equal distances the lower slot stays.
            if (d < nBound) {
                best = it;
                nBound = d;
            }
        }
    };
    const Npc* best = nullptr;
    pass(false, best);
    // The second pass starts with a fresh bound, so a player in range replaces a nearer
    // non-player: with range 200, a player at 120 wins over a monster at 50. If no player fits,
    // the first result stays.
    if (bAtPlayer) pass(true, best);
    return best ? best->gameObject() : nullptr;
}

// A missing character gives -1, which would pass a plain "not farther than" test, so callers must
// rule it out first.
int32_t MainCoreShell::GetDistance(GameObject* goNpc1, GameObject* goNpc2) const {
    const Npc* a = goNpc1 ? goNpc1->GetComponent<Npc>() : nullptr;
    const Npc* b = goNpc2 ? goNpc2->GetComponent<Npc>() : nullptr;
    if (!a || !b) return -1;
    return GameMath::g_GetDistance(a->m_nMpsX, a->m_nMpsY, b->m_nMpsX, b->m_nMpsY);
}

int32_t MainCoreShell::GetDistanceSquare(GameObject* goNpc1, GameObject* goNpc2) const {
    const Npc* a = goNpc1 ? goNpc1->GetComponent<Npc>() : nullptr;
    const Npc* b = goNpc2 ? goNpc2->GetComponent<Npc>() : nullptr;
    if (!a || !b) return -1;
    constexpr uint64_t kMax = static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    // Widening before the subtraction matters: the extreme int32 coordinates lie 4294967295 apart,
    // which does not fit in 32 bits.
    const uint64_t dx = static_cast<uint64_t>(std::llabs(static_cast<int64_t>(b->m_nMpsX) - a->m_nMpsX));
    const uint64_t dy = static_cast<uint64_t>(std::llabs(static_cast<int64_t>(b->m_nMpsY) - a->m_nMpsY));
    // Each square alone may pass 2^32; beyond the int32 range the answer is the largest.
    if (dx > 0xFFFFu || dy > 0xFFFFu) return static_cast<int32_t>(kMax);
    // Offsets of 3 and 4 give 25. An offset of 46341 alone squares to 2147488281, just past the
    // int32 range, and is cut to 2147483647.
    return static_cast<int32_t>(std::min(dx * dx + dy * dy, kMax));
}
