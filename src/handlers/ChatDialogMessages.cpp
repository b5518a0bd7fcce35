/*
 * Turns two of the chat and dialog messages into actions and describes the lengths of the whole
 * family. A handler decodes the bytes into the message's own record in the shared pool, then
 * passes that record on: script actions go to the own player, single chat lines to the chat panel.
 * The row table ties codes to lengths and handlers, and MessageRows::Families gathers it with the
 * other families' tables.
 */
#include "handlers/ChatDialogMessages.h"

#include <algorithm>
#include <string>

#include "core/GameMath.h"
#include "core/MainNetAgent.h"
#include "core/PoolDataType.h"
#include "handlers/MessageTargets.h"
#include "ui/UiTTTTKenhChat.h"
#include "world/MainPlayer.h"

// Answers false when the pool or the player is not there yet, before anything is decoded. The
// record stays in the pool, so the next script action overwrites it and a reference to it should
// not be kept.
bool ChatDialogMessages::s2cScriptAction(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize) {
    PoolDataType* pool = MessageTargets::Pool(agent);
    MainPlayer* player = MessageTargets::Player(agent);
    if (!pool || !player) return false;
    GameMath::ConvertByteArrayToStructure(byDataRt, nSize, pool->stPlayerScriptActionSync);
    ST_PLAYER_SCRIPTACTION_SYNC& st = pool->stPlayerScriptActionSync;
    // The length comes from the message itself, so it is cut to what the content array can hold
    // before the player reads by it. With room for 100 bytes, a stated 300 becomes 100 and a
    // stated 40 stays 40.
    st.m_nBufferLen = std::min(st.m_nBufferLen, static_cast<int32_t>(st.m_pContent.size()));
    player->OnScriptAction(st);
    return true;
}

// Needs the pool but no player. Without a chat panel the line is decoded and dropped, and the
// message still counts as handled.
bool ChatDialogMessages::s2cPlayerSendChatOneSelect(MainNetAgent& agent, std::span<const uint8_t> byDataRt,
                                                    int32_t nSize) {
    PoolDataType* pool = MessageTargets::Pool(agent);
    if (!pool) return false;
    GameMath::ConvertByteArrayToStructure(byDataRt, nSize, pool->stPlayerSendChatOneSelectSync);
    const ST_PLAYER_SEND_CHAT_ONE_SELECT_SYNC& st = pool->stPlayerSendChatOneSelectSync;
    // Another player's words go on as they came; the chat panel alone decides how to show them.
    if (UiTTTTKenhChat* chat = agent.m_scUiTTTTKenhChat.Get())
        chat->ThemNhanGuiTin(st.m_btId, GameMath::ConvertByteToStringUnicode(st.m_aBtName),
                             GameMath::ConvertByteToStringUnicode(st.m_aBtChat));
    return true;
}

namespace {

using C = ChatDialogMessages;

// A row without a handler still tells the message walk how long its message is, so removing one
// would lose that length even though nothing here acts on the code.
constexpr ST_MessageRow kRows[] = {
    VariableMessage(s2c_playertalk),
    VariableMessage(s2c_playersendchat),
    VariableMessage<ST_PLAYER_SCRIPTACTION_SYNC>(s2c_scriptaction, &C::s2cScriptAction),
    FixedMessage<ST_CHAT_APPLY_ADD_FRIEND_SYNC>(s2c_chatapplyaddfriend),
    FixedMessage<ST_CHAT_ADD_FRIEND_SYNC>(s2c_chataddfriend),
    VariableMessage(s2c_chatrefusefriend),
    FixedMessage<ST_CHAT_ADD_FRIEND_FAIL_SYNC>(s2c_chataddfriendfail),
    FixedMessage<ST_CHAT_LOGIN_FRIEND_NONAME_SYNC>(s2c_chatloginfriendnoname),
    VariableMessage(s2c_chatloginfriendname),
    FixedMessage<ST_CHAT_ONE_FRIEND_DATA_SYNC>(s2c_chatonefrienddata),
    FixedMessage<ST_CHAT_FRIEND_ONLINE_SYNC>(s2c_chatfriendonline),
    FixedMessage<ST_CHAT_DELETE_FRIEND_SYNC>(s2c_chatdeletefriend),
    FixedMessage<ST_CHAT_FRIEND_OFFLINE_SYNC>(s2c_chatfriendoffline),
    VariableMessage(s2c_chatscreensingleerror),
    VariableMessage(s2c_msgshow),
    FixedMessage<ST_PLAYER_OPEN_STRING_BOX>(s2c_playeropenstringbox),
    FixedMessage<ST_PLAYER_OPEN_SLECT_CHECK_BOX>(s2c_playeropenslectcheckbox),
    // Fixed at the size of its record. Read as variable, its length would come from the channel
    // byte and the first name byte, and another player's text would be walked as further server
    // messages.
    FixedMessage<ST_PLAYER_SEND_CHAT_ONE_SELECT_SYNC>(s2c_playersendchatoneselect, &C::s2cPlayerSendChatOneSelect),
    VariableMessage(s2c_extendchat),
    VariableMessage(s2c_extendfriend),
};

}  // namespace

// The span points at a constant table that lives as long as the program, so callers may keep it.
std::span<const ST_MessageRow> ChatDialogMessages::Rows() { return kRows; }
