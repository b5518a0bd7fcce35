/*
 * Applies skill messages to characters: casts by others, the own skill list, single skill levels
 * and state effects. Each handler decodes into a pool record and then changes an Npc, found by
 * server id for casts and through OwnNpc for the rest. Two of the messages vary in length, so
 * their handlers work out from the stated length how many entries were really sent, and limit that
 * count to what the record holds.
 */
#include "handlers/SkillMessages.h"

#include <algorithm>

#include "core/GameMath.h"
#include "core/MainNetAgent.h"
#include "core/PoolDataType.h"
#include "core/Wrap32.h"
#include "handlers/MessageTargets.h"
#include "skills/SkillDef.h"
#include "world/MainPlayer.h"
#include "world/MapWorld.h"
#include "world/Npc.h"

// The two coordinates have two meanings. With x = 3200 and y = 6400 the cast goes to that point;
// with x = -1 and y = 57 it goes to the character whose id is 57. Target and caster are both
// resolved before anything is changed, so a refused message leaves the caster as it was.
bool SkillMessages::s2cSkillCast(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize) {
    PoolDataType* pool = MessageTargets::Pool(agent);
    if (!pool) return false;
    GameMath::ConvertByteArrayToStructure(byDataRt, nSize, pool->stNpcSkillSync);
    const ST_NPC_SKILL_SYNC& st = pool->stNpcSkillSync;
    // Tested ahead of x because y must not be negative in either meaning, as a point or as an id.
    if (st.nMpsY < 0) return false;
    platform::GameObject* goTarget = nullptr;
    if (st.nMpsX < 0) {
        // -1 names a character by its id; no other negative point means anything.
        if (st.nMpsX != -1) return false;
        Npc* target = MessageTargets::FindNpc(agent, static_cast<uint32_t>(st.nMpsY));
        // A target that stands outside the map's regions is refused just like an unknown one;
        // Region gives -1 for that, and also when there is no map.
        if (!target || MessageTargets::Region(MessageTargets::Map(agent), target->m_nMpsX, target->m_nMpsY) < 0)
            return false;
        goTarget = target->gameObject();
    }
    Npc* caster = MessageTargets::FindNpc(agent, st.ID);
    if (!caster) return false;
    // The own character's casts start on the player's input, not on the server's echo.
    if (MessageTargets::IsOwn(agent, *caster)) return true;
    // The level is put into the caster's skill list first, so that it is in place when the cast
    // command is given.
    caster->m_slSkillList.SetSkillLevel(st.nSkillID, st.nSkillLevel);
    // The coordinates go on unchanged, so for a cast at a character they still hold -1 and the id;
    // goTarget then carries the resolved object, and it is null for a cast at a point.
    caster->SendCommand(do_skill, st.nSkillID, st.nMpsX, st.nMpsY, st.nMpsPx, st.nMpsPy, 0, goTarget);
    MessageTargets::Stamp(agent, *caster);
    return true;
}

// Replaces the whole skill list. The own character is found before the list is cleared, and a
// missing one is answered with false, unlike in s2cSyncStateEffect.
bool SkillMessages::s2cSyncCurPlayerSkill(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize) {
    PoolDataType* pool = MessageTargets::Pool(agent);
    if (!pool) return false;
    GameMath::ConvertByteArrayToStructure(byDataRt, nSize, pool->stSkillSendAllSync);
    const ST_SKILL_SEND_ALL_SYNC& st = pool->stSkillSendAllSync;
    Npc* own = MessageTargets::OwnNpc(agent);
    if (!own) return false;
    // The stated length counts two bytes of its own and then three for each skill: a length of 11
    // gives (11 - 2) / 3 = 3 skills, and 2 gives none. A length of 0 also comes to 0, and a count
    // beyond the array is cut to its size.
    const int32_t nCount =
        std::clamp((static_cast<int32_t>(st.m_wProtocolLong) - 2) / 3, 0, static_cast<int32_t>(st.m_sAllSkill.size()));
    own->m_slSkillList.Clear();
    for (int32_t i = 0; i < nCount; ++i) {
        const ST_SKILL_SEND_ALL_SYNC_DATA& stSkill = st.m_sAllSkill[static_cast<size_t>(i)];
        // A skill id of 0 marks an empty entry, which is skipped without ending the loop, so
        // skills after it are still added.
        if (stSkill.SkillId != 0) own->m_slSkillList.Add(stSkill.SkillId, stSkill.SkillLevel, 0, 0);
    }
    return true;
}

// Sets the level of one skill and the points left to spend. A level above the maximum is refused
// before either is touched.
bool SkillMessages::s2cPlayerSkillLevel(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize) {
    PoolDataType* pool = MessageTargets::Pool(agent);
    MainPlayer* player = MessageTargets::Player(agent);
    if (!pool || !player) return false;
    GameMath::ConvertByteArrayToStructure(byDataRt, nSize, pool->stPlayerSkillLevelSync);
    const ST_PLAYER_SKILL_LEVEL_SYNC& st = pool->stPlayerSkillLevelSync;
    Npc* own = MessageTargets::OwnNpc(agent);
    if (!own || st.m_nSkillLevel > SkillDef::MAX_SKILLLEVEL) return false;
    const int32_t nSlot = own->m_slSkillList.FindSame(st.m_nSkillID);
    // The points are stored before the list is changed, so they hold even when Add below finds no
    // room and the answer is false.
    player->m_nSkillPoint = st.m_nLeavePoint;
    // Slot 0 means not found, both from FindSame and as the result of Add, so real slots start at
    // 1.
    if (nSlot != 0) {
        own->m_slSkillList.SetLevel(nSlot, st.m_nSkillLevel);
        return true;
    }
    return own->m_slSkillList.Add(st.m_nSkillID, st.m_nSkillLevel, 0, 0) != 0;
}

bool SkillMessages::s2cSyncStateEffect(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize) {
    PoolDataType* pool = MessageTargets::Pool(agent);
    if (!pool) return false;
    GameMath::ConvertByteArrayToStructure(byDataRt, nSize, pool->stStateEffectSync);
    const ST_STATE_EFFECT_SYNC& st = pool->stStateEffectSync;
    // The attributes are what the length leaves after the head; a part of one counts whole,
    // its missing bytes read as zeros.
    constexpr int32_t nRecord = static_cast<int32_t>(WireSize<ST_STATE_EFFECT_SYNC>());
    // Counts down from a full record, with 16 bytes to an attribute. If 40 bytes are missing, 40 /
    // 16 = 2 and two attributes are taken off; the third, half sent, still counts. A length beyond
    // the record could push the count above the maximum, and a very short one below zero, which is
    // why it is clamped when passed on.
    const int32_t nCount = GameDef::MAX_SKILL_STATE - (nRecord - static_cast<int32_t>(st.m_wLength)) / 16;
    Npc* own = MessageTargets::OwnNpc(agent);
    if (!own) return true;
    own->SetStateSkillEffect(own->gameObject(), Wrap32(st.m_dwSkillID), st.m_nLevel, st.m_MagicAttrib,
                             std::clamp(nCount, 0, GameDef::MAX_SKILL_STATE), st.m_nTime);
    return true;
}

namespace {

using S = SkillMessages;

// Both cast codes use the same record, but s2c_castskilldirectly has no handler, so its row gives
// just the length.
constexpr ST_MessageRow kRows[] = {
    VariableMessage<ST_SKILL_SEND_ALL_SYNC>(s2c_synccurplayerskill, &S::s2cSyncCurPlayerSkill),
    FixedMessage<ST_NPC_SKILL_SYNC>(s2c_skillcast, &S::s2cSkillCast),
    FixedMessage<ST_PLAYER_FACTION_SKILL_LEVEL>(s2c_playerfactionskilllevel),
    FixedMessage<ST_PLAYER_SKILL_LEVEL_SYNC>(s2c_playerskilllevel, &S::s2cPlayerSkillLevel),
    FixedMessage<ST_NPC_SKILL_SYNC>(s2c_castskilldirectly),
    VariableMessage<ST_STATE_EFFECT_SYNC>(s2c_syncstateeffect, &S::s2cSyncStateEffect),
};

}  // namespace

// The rows are constant and outlive the call.
std::span<const ST_MessageRow> SkillMessages::Rows() { return kRows; }
