#include "handlers/WorldSyncMessages.h"

namespace {

constexpr ST_MessageRow kRows[] = {
    FixedMessage<ST_CODE_ONLY_SYNC>(s2c_syncend),
    FixedMessage<ST_WORLD_SYNC>(s2c_syncworld),
    FixedMessage<ST_PLAYER_SYNC>(s2c_syncplayer),
    FixedMessage<ST_PLAYER_NORMAL_SYNC>(s2c_syncplayermin),
    VariableMessage<ST_NPC_SYNC>(s2c_syncnpc),
    FixedMessage<ST_NPC_NORMAL_SYNC>(s2c_syncnpcmin),
    FixedMessage<ST_NPC_PLAYER_TYPE_NORMAL_SYNC>(s2c_syncnpcminplayer),
    VariableMessage<ST_OBJ_ADD_SYNC>(s2c_objadd),
    FixedMessage<ST_OBJ_SYNC_STATE>(s2c_syncobjstate),
    FixedMessage<ST_OBJ_SYNC_DIR>(s2c_syncobjdir),
    FixedMessage<ST_OBJ_SYNC_REMOVE>(s2c_objremove),
    FixedMessage<ST_OBJ_SYNC_TRAP_ACT>(s2c_objTrapAct),
    FixedMessage<ST_NPC_REMOVE_SYNC>(s2c_npcremove),
    FixedMessage<ST_NPC_WALK_SYNC>(s2c_npcwalk),
    FixedMessage<ST_NPC_RUN_SYNC>(s2c_npcrun),
    VariableMessage(s2c_npcattack),
    VariableMessage(s2c_npcmagic),
    FixedMessage<ST_NPC_JUMP_SYNC>(s2c_npcjump),
    VariableMessage(s2c_npctalk),
    FixedMessage<ST_NPC_HURT_SYNC>(s2c_npchurt),
    FixedMessage<ST_NPC_DEATH_SYNC>(s2c_npcdeath),
    FixedMessage<ST_NPC_CHGCURCAMP_SYNC>(s2c_npcchgcurcamp),
    FixedMessage<ST_NPC_CHGCAMP_SYNC>(s2c_npcchgcamp),
    VariableMessage(s2c_npcsetmenustate),
    FixedMessage<ST_NPC_SYNC_STATEINFO>(s2c_syncnpcstate),
    FixedMessage<ST_NPC_SIT_SYNC>(s2c_npcsit),
    FixedMessage<ST_NPC_REVIVE_SYNC>(s2c_playerrevive),
    FixedMessage<ST_NPC_REQUEST_FAIL>(s2c_requestnpcfail),
    FixedMessage<ST_SYNC_WEATHER>(s2c_changeweather),
    FixedMessage<ST_NPC_SLEEP_SYNC>(s2c_npcsleepmode),
    FixedMessage<ST_NPC_GOLD_CHANGE_SYNC>(s2c_npcgoldchange),
    FixedMessage<ST_NPC_POS_SYNC>(s2c_syncposmin),
};

}  // namespace

std::span<const ST_MessageRow> WorldSyncMessages::Rows() { return kRows; }
