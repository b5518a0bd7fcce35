#pragma once

#include "core/NetWorkClientDef.h"
#include "core/ProtocolDef.h"
#include "core/TextGenerator.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The record pool: the buffers of the server link and one reusable instance of every record
// the client decodes or encodes, made once so that reading and sending allocate nothing. The
// world owner makes the one pool and everybody reaches it through it. Handlers and senders
// run one after another on the main thread, so one instance per record is enough; an instance
// keeps its last decode or send until the next one of its kind replaces it.
class PoolDataType {
public:
    // Bytes of one client frame slot (the write buffer) and frames of the send ring; the read
    // buffer takes the largest server frame the link can hold.
    static constexpr size_t MAX_SIZE_PACKET = static_cast<size_t>(NetWorkClientDef::MAX_SIZE_PACKET);
    static constexpr size_t MAX_NUM_PACKET = static_cast<size_t>(NetWorkClientDef::MAX_NUM_PACKET);

    // Resets the scratch text, takes the text generator (none given: one that measures 0, so
    // a caller never meets a missing generator), allocates both buffers and zeroes every
    // record.
    void Create(std::unique_ptr<TextGenerator> tgTextGenerator = nullptr);

    // Visits every record instance once, in pool order.
    template <class V> void Records(V& v) {
        v(stLoginAccountInfo);
        v(stTProcessData);
        v(sttagNotifyPlayerLogin);
        v(stWordSync);
        v(stNpcSync);
        v(stPlayerSync);
        v(stCurPlayerSync);
        v(stPingCommand);
        v(stNpcSyncMin);
        v(stNpcRunSync);
        v(stNpcWalkSync);
        v(stItemSync);
        v(stPlayerNormalSync);
        v(stCurPlayerNormalSync);
        v(stNpcPlayerTypeNormalSync);
        v(stPlayerMoveItemSelectSync);
        v(stPlayerScriptActionSync);
        v(stSkillSendAllSync);
        v(stNpcDeathSync);
        v(stNpcSkillSync);
        v(stNpcSyncStateInfo);
        v(stStateEffectSync);
        v(stNpcHurtSync);
        v(stItemRemoveSync);
        v(stNpcReviveSync);
        v(stPlayerAttributeSync);
        v(stPlayerExpSync);
        v(stTagNotifyPlayerExchange);
        v(stPlayerSkillLevelSync);
        v(stPkNormalFlagSync);
        v(stPlayerSendChatOneSelectSync);
        v(stObjAddSync);
        v(stTProcessDataNewPlayer);
        v(stNpcRequestCommand);
        v(stNpcRunCommand);
        v(stNpcWalkCommand);
        v(stNpcSkillCommand);
        v(stPlayerMoveItemSelectCommand);
        v(stSkillChangeAuraSkillCommand);
        v(stNpcRideCommand);
        v(stPlayerEatItemCommand);
        v(stPlayerSelectUICommand);
        v(stNpcReviveCommand);
        v(stPlayerAddBaseAttributeCommand);
        v(stPlayerAddSkillPointCommand);
        v(stPkApplyNormalFlagCommand);
        v(stPlayerSendChatOneSelectCommand);
    }

    std::string m_strString;
    std::unique_ptr<TextGenerator> m_tgTextGenerator;
    std::vector<uint8_t> m_byReadDataNetWorkClient;
    std::vector<uint8_t> m_byWriteDataNetWorkClient;

    ST_KLoginAccountInfo stLoginAccountInfo;
    ST_TProcessData stTProcessData;
    ST_tagNotifyPlayerLogin sttagNotifyPlayerLogin;
    ST_WORLD_SYNC stWordSync;
    ST_NPC_SYNC stNpcSync;
    ST_PLAYER_SYNC stPlayerSync;
    ST_CURPLAYER_SYNC stCurPlayerSync;
    ST_PING_COMMAND stPingCommand;
    ST_NPC_NORMAL_SYNC stNpcSyncMin;
    ST_NPC_RUN_SYNC stNpcRunSync;
    ST_NPC_WALK_SYNC stNpcWalkSync;
    ST_ITEM_SYNC stItemSync;
    ST_PLAYER_NORMAL_SYNC stPlayerNormalSync;
    ST_CURPLAYER_NORMAL_SYNC stCurPlayerNormalSync;
    ST_NPC_PLAYER_TYPE_NORMAL_SYNC stNpcPlayerTypeNormalSync;
    ST_PLAYER_MOVE_ITEM_SELECT_SYNC stPlayerMoveItemSelectSync;
    ST_PLAYER_SCRIPTACTION_SYNC stPlayerScriptActionSync;
    ST_SKILL_SEND_ALL_SYNC stSkillSendAllSync;
    ST_NPC_DEATH_SYNC stNpcDeathSync;
    ST_NPC_SKILL_SYNC stNpcSkillSync;
    ST_NPC_SYNC_STATEINFO stNpcSyncStateInfo;
    ST_STATE_EFFECT_SYNC stStateEffectSync;
    ST_NPC_HURT_SYNC stNpcHurtSync;
    ST_ITEM_REMOVE_SYNC stItemRemoveSync;
    ST_NPC_REVIVE_SYNC stNpcReviveSync;
    ST_PLAYER_ATTRIBUTE_SYNC stPlayerAttributeSync;
    ST_PLAYER_EXP_SYNC stPlayerExpSync;
    ST_tagNotifyPlayerExchange stTagNotifyPlayerExchange;
    ST_PLAYER_SKILL_LEVEL_SYNC stPlayerSkillLevelSync;
    ST_PK_NORMAL_FLAG_SYNC stPkNormalFlagSync;
    ST_PLAYER_SEND_CHAT_ONE_SELECT_SYNC stPlayerSendChatOneSelectSync;
    ST_OBJ_ADD_SYNC stObjAddSync;
    ST_TProcessDataNewPlayer stTProcessDataNewPlayer;
    ST_NPC_REQUEST_COMMAND stNpcRequestCommand;
    ST_NPC_RUN_COMMAND stNpcRunCommand;
    ST_NPC_WALK_COMMAND stNpcWalkCommand;
    ST_NPC_SKILL_COMMAND stNpcSkillCommand;
    ST_PLAYER_MOVE_ITEM_SELECT_COMMAND stPlayerMoveItemSelectCommand;
    ST_SKILL_CHANGEAURASKILL_COMMAND stSkillChangeAuraSkillCommand;
    ST_NPC_RIDE_COMMAND stNpcRideCommand;
    ST_PLAYER_EAT_ITEM_COMMAND stPlayerEatItemCommand;
    ST_PLAYER_SELECTUI_COMMAND stPlayerSelectUICommand;
    ST_NPC_REVIVE_COMMAND stNpcReviveCommand;
    ST_PLAYER_ADD_BASE_ATTRIBUTE_COMMAND stPlayerAddBaseAttributeCommand;
    ST_PLAYER_ADD_SKILL_POINT_COMMAND stPlayerAddSkillPointCommand;
    ST_PK_APPLY_NORMAL_FLAG_COMMAND stPkApplyNormalFlagCommand;
    ST_PLAYER_SEND_CHAT_ONE_SELECT_COMMAND stPlayerSendChatOneSelectCommand;
};
