/*
 * Applies the server's values for the own character. Most handlers decode into a pool record and
 * hand it, or one field of it, to MainPlayer, which does the real update. The frequent life,
 * stamina and mana message is the exception: it writes straight into the character's Npc. Handlers
 * that go through the player refuse the message while the player or pool is missing.
 */
#include "handlers/OwnCharacterMessages.h"

#include <algorithm>

#include "core/GameMath.h"
#include "core/MainNetAgent.h"
#include "core/PoolDataType.h"
#include "handlers/MessageTargets.h"
#include "world/MainPlayer.h"
#include "world/Npc.h"

// The player gets the whole record by way of the pool. This needs the player object but not a
// named character, unlike s2cSyncCurPlayerNormal, so it can be applied before OwnNpc finds
// anything.
bool OwnCharacterMessages::s2cSyncCurPlayer(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize) {
    PoolDataType* pool = MessageTargets::Pool(agent);
    MainPlayer* player = MessageTargets::Player(agent);
    if (!pool || !player) return false;
    GameMath::ConvertByteArrayToStructure(byDataRt, nSize, pool->stCurPlayerSync);
    player->SyncCurPlayer(pool->stCurPlayerSync);
    return true;
}

// Needs no MainPlayer check of its own, because OwnNpc already goes through the player and gives
// null without one.
bool OwnCharacterMessages::s2cSyncCurPlayerNormal(MainNetAgent& agent, std::span<const uint8_t> byDataRt,
                                                  int32_t nSize) {
    PoolDataType* pool = MessageTargets::Pool(agent);
    if (!pool) return false;
    GameMath::ConvertByteArrayToStructure(byDataRt, nSize, pool->stCurPlayerNormalSync);
    const ST_CURPLAYER_NORMAL_SYNC& st = pool->stCurPlayerNormalSync;
    Npc* own = MessageTargets::OwnNpc(agent);
    // With no character yet the values have nowhere to go. They are dropped and the message counts
    // as handled, whereas a missing pool answers false.
    if (!own) return true;
    // The three values are floored at zero, so a life of -5 is stored as 0 while 120 stays 120.
    // The explicit int32_t is needed because std::max takes both arguments as one type, and the
    // record's field need not be an int. No upper bound is applied here.
    own->m_nCurrentLife = std::max<int32_t>(st.m_shLife, 0);
    own->m_nCurrentStamina = std::max<int32_t>(st.m_shStamina, 0);
    own->m_nCurrentMana = std::max<int32_t>(st.m_shMana, 0);
    return true;
}

// Hands over the single experience figure from the record; what follows from it is decided in the
// player's s2cSetExp.
bool OwnCharacterMessages::s2cPlayerExp(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize) {
    PoolDataType* pool = MessageTargets::Pool(agent);
    MainPlayer* player = MessageTargets::Player(agent);
    if (!pool || !player) return false;
    GameMath::ConvertByteArrayToStructure(byDataRt, nSize, pool->stPlayerExpSync);
    player->s2cSetExp(pool->stPlayerExpSync.m_nExp);
    return true;
}

// The whole record goes to the player, since which attribute it concerns is read there and not
// here.
bool OwnCharacterMessages::s2cPlayerSyncAttribute(MainNetAgent& agent, std::span<const uint8_t> byDataRt,
                                                  int32_t nSize) {
    PoolDataType* pool = MessageTargets::Pool(agent);
    MainPlayer* player = MessageTargets::Player(agent);
    if (!pool || !player) return false;
    GameMath::ConvertByteArrayToStructure(byDataRt, nSize, pool->stPlayerAttributeSync);
    player->s2cGetCurAttribute(pool->stPlayerAttributeSync);
    return true;
}

// Changes the state held in the player's m_ppkPK, not on the Npc, so it works before the own
// character is named.
bool OwnCharacterMessages::s2cPkSyncNormalFlag(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize) {
    PoolDataType* pool = MessageTargets::Pool(agent);
    MainPlayer* player = MessageTargets::Player(agent);
    if (!pool || !player) return false;
    GameMath::ConvertByteArrayToStructure(byDataRt, nSize, pool->stPkNormalFlagSync);
    player->m_ppkPK.SetNormalPKState(pool->stPkNormalFlagSync.m_btFlag, true);
    return true;
}

namespace {

using O = OwnCharacterMessages;

// Team, faction, tong and ranking codes have rows for their length but no handler. To act on one,
// add a handler to its row; a variable row must first be given its record, because the form
// without a record takes no handler.
constexpr ST_MessageRow kRows[] = {
    FixedMessage<ST_CURPLAYER_SYNC>(s2c_synccurplayer, &O::s2cSyncCurPlayer),
    FixedMessage<ST_CURPLAYER_NORMAL_SYNC>(s2c_synccurplayernormal, &O::s2cSyncCurPlayerNormal),
    FixedMessage<ST_PLAYER_EXP_SYNC>(s2c_playerexp, &O::s2cPlayerExp),
    FixedMessage<ST_PLAYER_SEND_TEAM_INFO>(s2c_teaminfo),
    FixedMessage<ST_PLAYER_SEND_SELF_TEAM_INFO>(s2c_teamselfinfo),
    FixedMessage<ST_PLAYER_APPLY_TEAM_INFO_FALSE>(s2c_teamapplyinfofalse),
    FixedMessage<ST_PLAYER_SEND_CREATE_TEAM_SUCCESS>(s2c_teamcreatesuccess),
    FixedMessage<ST_PLAYER_SEND_CREATE_TEAM_FALSE>(s2c_teamcreatefalse),
    FixedMessage<ST_PLAYER_TEAM_OPEN_CLOSE>(s2c_teamopenclose),
    FixedMessage<ST_PLAYER_APPLY_ADD_TEAM>(s2c_teamgetapply),
    FixedMessage<ST_PLAYER_TEAM_ADD_MEMBER>(s2c_teamaddmember),
    FixedMessage<ST_PLAYER_LEAVE_TEAM>(s2c_teamleave),
    FixedMessage<ST_PLAYER_TEAM_CHANGE_CAPTAIN>(s2c_teamchangecaptain),
    FixedMessage<ST_PLAYER_FACTION_DATA>(s2c_playerfactiondata),
    FixedMessage<ST_PLAYER_LEAVE_FACTION>(s2c_playerleavefaction),
    FixedMessage<ST_PLAYER_LEAD_EXP_SYNC>(s2c_playersyncleadexp),
    FixedMessage<ST_PLAYER_LEVEL_UP_SYNC>(s2c_playerlevelup),
    FixedMessage<ST_PLAYER_TEAMMATE_LEVEL_SYNC>(s2c_teammatelevel),
    FixedMessage<ST_PLAYER_ATTRIBUTE_SYNC>(s2c_playersyncattribute, &O::s2cPlayerSyncAttribute),
    VariableMessage(s2c_teaminviteadd),
    FixedMessage<ST_PK_NORMAL_FLAG_SYNC>(s2c_pksyncnormalflag, &O::s2cPkSyncNormalFlag),
    VariableMessage(s2c_pksyncenmitystate),
    VariableMessage(s2c_pksyncexercisestate),
    FixedMessage<ST_PK_VALUE_SYNC>(s2c_pksyncpkvalue),
    FixedMessage<ST_LADDER_DATA>(s2c_ladderresult),
    VariableMessage(s2c_ladderlist),
    FixedMessage<ST_TONG_CREATE_SYNC>(s2c_tongcreate),
    FixedMessage<ST_CURPLAYER_HEIGHT_SYNC>(s2c_synccurplayerheight),
    FixedMessage<ST_NPC_UPDATE_TONG>(s2c_playerupdatetong),
    FixedMessage<ST_PLAYER_SEND_TOP_TK_NEW>(s2c_playersendtoptknew),
    VariableMessage(s2c_extendtong),
};

}  // namespace

// Returns a view of the constant table, with no copy made.
std::span<const ST_MessageRow> OwnCharacterMessages::Rows() { return kRows; }
