#include "handlers/OwnCharacterMessages.h"

namespace {

constexpr ST_MessageRow kRows[] = {
    FixedMessage<ST_CURPLAYER_SYNC>(s2c_synccurplayer),
    FixedMessage<ST_CURPLAYER_NORMAL_SYNC>(s2c_synccurplayernormal),
    FixedMessage<ST_PLAYER_EXP_SYNC>(s2c_playerexp),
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
    FixedMessage<ST_PLAYER_ATTRIBUTE_SYNC>(s2c_playersyncattribute),
    VariableMessage(s2c_teaminviteadd),
    FixedMessage<ST_PK_NORMAL_FLAG_SYNC>(s2c_pksyncnormalflag),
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

std::span<const ST_MessageRow> OwnCharacterMessages::Rows() { return kRows; }
