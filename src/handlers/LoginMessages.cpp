/*
 * Connects the login and link messages to the network agent, which does the work itself. The small
 * functions here forward their arguments unchanged and return the agent's answer, which gives the
 * agent's own member functions the plain form a row stores. No pool record is filled at this
 * level.
 */
#include "handlers/LoginMessages.h"

namespace {

// The login-phase handlers and the pings are the agent's own.
bool NotifyPlayerLogin(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize) {
    return agent.s2cNotifyPlayerLogin(byDataRt, nSize);
}
bool RoleList(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize) {
    return agent.s2cRoleserverGetrolelistResult(byDataRt, nSize);
}
bool Login(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize) {
    return agent.s2cLogin(byDataRt, nSize);
}
// Answers a different code from ReplyClientPing below, though both rows use the same record and so
// have the same length.
bool Ping(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize) {
    return agent.s2cPing(byDataRt, nSize);
}
bool ReplyClientPing(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize) {
    return agent.s2cReplyClientPing(byDataRt, nSize);
}

// Rows that name a record but carry their own length state the largest form, not the length to
// step by.
constexpr ST_MessageRow kRows[] = {
    VariableMessage<ST_tagNotifyPlayerLogin>(s2c_notifyplayerlogin, &NotifyPlayerLogin),
    // Taken by the message walk itself, which drops the rest of its frame with it.
    VariableMessage<ST_tagNotifyPlayerExchange>(s2c_notifyplayerexchange),
    VariableMessage<ST_TProcessData>(s2c_roleserver_getrolelist_result, &RoleList),
    VariableMessage(s2c_nodoing),
    VariableMessage<ST_KLoginAccountInfo>(s2c_login, &Login),
    VariableMessage(s2c_logout),
    VariableMessage(s2c_newplayer),
    VariableMessage(s2c_removeplayer),
    FixedMessage<ST_ROLE_LIST_SYNC>(s2c_syncrolelist),
    FixedMessage<ST_PING_COMMAND>(s2c_ping, &Ping),
    FixedMessage<ST_tagNewDelRoleResponse>(s2c_rolenewdelresponse),
    FixedMessage<ST_PING_COMMAND>(s2c_replyclientping, &ReplyClientPing),
    VariableMessage(s2c_extend),
};

}  // namespace

// The span refers to constant data and may be kept.
std::span<const ST_MessageRow> LoginMessages::Rows() { return kRows; }
