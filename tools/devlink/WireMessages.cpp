/*
 * Fills wire records field by field and hands them to Encode, which turns them into message bytes.
 * The server-side builders give bodies without the link's length prefix, and the client-side ones
 * give payloads without the frame header, so framing is a separate step. Nothing is shared between
 * calls, and the fields not set here keep the record's own defaults. Strings go through Text,
 * which cuts what does not fit and keeps a terminating zero.
 */
#include "devlink/WireMessages.h"

namespace devlink {

uint32_t WireMessages::Address(std::array<uint8_t, 4> ip) {
    return static_cast<uint32_t>(ip[0]) | (static_cast<uint32_t>(ip[1]) << 8) | (static_cast<uint32_t>(ip[2]) << 16) |
           (static_cast<uint32_t>(ip[3]) << 24);
}

WireMessages::Bytes WireMessages::LoginReply(uint32_t param) {
    ST_KLoginAccountInfo reply;
    // Size carries the message code here, not a length; AccountLogin puts the record's real size
    // in the same field.
    reply.stKLoginStructHead.Size = s2c_login;
    reply.stKLoginStructHead.Param = static_cast<int32_t>(param);
    return Encode(reply);
}

WireMessages::Bytes WireMessages::LoginResult(int32_t result) {
    // A result of 3 gives 0x05000300. The mask keeps a negative result out of the action byte: -1
    // gives 0x05FFFF00.
    return LoginReply(0x05000000u | ((static_cast<uint32_t>(result) & 0xFFFFu) << 8));
}

WireMessages::Bytes WireMessages::RoleList(std::span<const ST_Role> roles, int count) {
    ST_TProcessData list;
    list.nProtoId = s2c_roleserver_getrolelist_result;
    // A negative `count` means the number of roles given. Any other value is written as it is, so
    // a list can say 5 while holding 2 roles; the cast keeps only the low 8 bits.
    list.nNumRole = static_cast<uint8_t>(count < 0 ? static_cast<int>(roles.size()) : count);
    // Stops at the record's fixed number of slots, whatever the count above says.
    for (size_t i = 0; i < roles.size() && i < list.m_RoleList.size(); ++i) {
        Text(list.m_RoleList[i].szName, roles[i].name);
        list.m_RoleList[i].Sex = roles[i].sex;
        list.m_RoleList[i].Series = roles[i].series;
        list.m_RoleList[i].Level = roles[i].level;
    }
    return Encode(list);
}

WireMessages::Bytes WireMessages::NotifyPlayerLogin(std::array<uint8_t, 4> ip, uint16_t port, const ST_GUID& guid) {
    ST_tagNotifyPlayerLogin notify;
    notify.sttagPermitPlayerLogin.sttagProtoHeader.cProtocol = s2c_notifyplayerlogin;
    notify.sttagPermitPlayerLogin.guid = guid;
    notify.sttagPermitPlayerLogin.bPermit = 1;
    notify.nIPAddr1 = Address(ip);
    notify.nPort1 = port;
    return Encode(notify);
}

// Both address pairs are written as given and may differ; unlike NotifyPlayerLogin, this message
// sets no permit flag.
WireMessages::Bytes WireMessages::NotifyPlayerExchange(std::array<uint8_t, 4> ip, uint16_t port,
                                                       std::array<uint8_t, 4> ip1, uint16_t port1,
                                                       const ST_GUID& guid) {
    ST_tagNotifyPlayerExchange change;
    change.stTagProtoHeader.cProtocol = s2c_notifyplayerexchange;
    change.guid = guid;
    change.nIPAddr = Address(ip);
    change.nPort = port;
    change.nIPAddr1 = Address(ip1);
    change.nPort1 = port1;
    return Encode(change);
}

// One record serves both the ping and the answer to a ping reply; only `code` tells them apart.
WireMessages::Bytes WireMessages::Ping(uint32_t time, uint8_t code) {
    ST_PING_COMMAND ping;
    ping.ProtocolType = code;
    ping.m_dwTime = time;
    return Encode(ping);
}

// A size of 0 gives an empty message, without even the code.
WireMessages::Bytes WireMessages::Fixed(uint8_t code, size_t size, uint8_t filler) {
    Bytes out(size, filler);
    if (!out.empty()) out[0] = code;
    return out;
}

// The same seed gives the same ticket, so a test can work out the expected one. Seed 2 gives Data1
// 0x02040608, Data2 0x2222, Data3 0x4444 and Data4 counting up from 2. Seed 0 leaves the first
// three fields zero.
ST_GUID WireMessages::Ticket(uint32_t seed) {
    ST_GUID guid;
    guid.Data1 = 0x01020304u * seed;
    guid.Data2 = static_cast<uint16_t>((0x1111u * seed) & 0xFFFFu);
    guid.Data3 = static_cast<uint16_t>((0x2222u * seed) & 0xFFFFu);
    for (size_t i = 0; i < guid.Data4.size(); ++i) guid.Data4[i] = static_cast<uint8_t>((seed + i) & 0xFFu);
    return guid;
}

WireMessages::Bytes WireMessages::AccountLogin(std::string_view account, std::string_view digest, int32_t seri) {
    ST_KLoginAccountInfo login;
    login.stKLoginStructHead.Size = static_cast<uint16_t>(WireSize<ST_KLoginAccountInfo>());
    Text(login.Account, account);
    Text(login.Password.szPassword, digest);
    login.nSeri = seri;
    login.ProtocolVersion = 1;
    // The code goes in front as a byte of its own, so the payload is one byte longer than the
    // record. The other commands here carry their code in a field of the record.
    Bytes payload = {c2s_login};
    const Bytes record = Encode(login);
    payload.insert(payload.end(), record.begin(), record.end());
    return payload;
}

WireMessages::Bytes WireMessages::SelectRole(std::string_view name, std::string_view account, std::string_view digest) {
    ST_tagDBSelPlayer sel;
    sel.sttagProtoHeader.cProtocol = c2s_dbplayerselect;
    Text(sel.szRoleName, name);
    Text(sel.szAccountName, account);
    Text(sel.Password.szPassword, digest);
    return Encode(sel);
}

// The name is the same for every login, so the guid alone distinguishes one from another.
WireMessages::Bytes WireMessages::LogicLogin(const ST_GUID& guid) {
    ST_tagLogicLogin logic;
    logic.sttagProtoHeader.cProtocol = c2s_logiclogin;
    Text(logic.szName, "MOBILEGAME");
    logic.guid = guid;
    return Encode(logic);
}

WireMessages::Bytes WireMessages::NewPlayer(std::string_view name, uint8_t sex, uint8_t series, uint16_t village) {
    ST_TProcessDataNewPlayer request;
    request.nProtoId = c2s_newplayer;
    // Counts the nested command only, not the fields before it.
    request.nDataLen = static_cast<uint32_t>(WireSize<ST_NEW_PLAYER_COMMAND>());
    Text(request.szAccountName, "AccName");
    // The sex travels in the role number field.
    request.stNewPlayerCommand.m_btRoleNo = sex;
    request.stNewPlayerCommand.m_btSeries = series;
    request.stNewPlayerCommand.m_NativePlaceId = village;
    Text(request.stNewPlayerCommand.m_szName, name);
    return Encode(request);
}

// Both times are written as given; no clock is read here.
WireMessages::Bytes WireMessages::PingReply(uint32_t serverTime, uint32_t clientTime) {
    ST_PING_CLIENTREPLY_COMMAND reply;
    reply.ProtocolType = c2s_ping;
    reply.m_dwReplyServerTime = serverTime;
    reply.m_dwClientTime = clientTime;
    return Encode(reply);
}

}  // namespace devlink
