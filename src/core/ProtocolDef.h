/*
 * Gives every message exchanged with the login and game servers its number and its byte layout. A
 * record's Fields method passes its members to a visitor in wire order, and WireSize runs over
 * that same method, so the static_assert after a record measures the bytes on the wire and not the
 * C++ object. NetWorkClient takes its header and key packet sizes from here, and PoolDataType
 * keeps reusable instances of many of the records. A login runs through the key packet, the
 * account login, the character list, a character choice and a hand-over whose ticket opens the
 * logic login to the game server. The world messages and player commands follow in the later
 * sections.
 */
#pragma once

#include "core/GameDef.h"
#include "core/WireSize.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The protocol of the login and game servers: the one-byte message codes and every wire
// record. Records are packed little-endian byte images with arrays and nested records
// inline; each is described once by its Fields visitor, and its size is checked here so a
// field added or widened by mistake fails the build instead of desynchronising the stream.
class ProtocolDef {
public:
    // Deleted because the class holds nothing: the codes and records stand at namespace scope and
    // are used without this name in front.
    ProtocolDef() = delete;
};

// Codes that open every server message. Values are not contiguous; 254 closes the list.
enum EN_s2c_PROTOCOL : int32_t {
    // The enumerators are unscoped and 32 bits wide, so they compare directly with the uint8_t
    // code of a message, which promotes to int. Storing one in a record narrows it to a byte,
    // which works because the largest value is 254.
    s2c_roleserver_getroleinfo_result = 10,
    s2c_syncgamesvr_roleinfo_cipher = 11,
    s2c_gamestatistic_bigpackage = 12,
    // Unnamed values lie between the groups: 13 to 30, 39 to 47, 62 and 63, and 190 to 249. A
    // table indexed directly by code therefore needs 255 entries, with something sensible in the
    // holes.
    s2c_micropackbegin = 31,
    s2c_accountbegin = 32,
    s2c_accountlogin = 33,
    s2c_gamelogin = 34,
    s2c_accountlogout = 35,
    s2c_gatewayverify = 36,
    s2c_gatewayverifyagain = 37,
    s2c_gatewayinfo = 38,
    s2c_multiserverbegin = 48,
    s2c_querymapinfo = 49,
    s2c_querygameserverinfo = 50,
    s2c_identitymapping = 51,
    s2c_notifyplayerlogin = 52,
    s2c_notifyplayerexchange = 53,
    s2c_notifysvrip = 54,
    s2c_roleserver_getrolelist_result = 55,
    s2c_roleserver_saverole_result = 56,
    s2c_roleserver_createrole_result = 57,
    s2c_roleserver_deleterole_result = 58,
    s2c_logiclogout = 59,
    s2c_gateway_broadcast = 60,
    s2c_gamestatistic = 61,
    // From here to 189 the codes run without a hole, so a new message cannot be squeezed in
    // between without renumbering its successors, and the numbers are a contract with the server.
    s2c_clientbegin = 64,
    s2c_nodoing = 65,
    // The two directions number their messages separately: 66 is s2c_login when received, but
    // c2s_logiclogin when sent, while c2s_login is 65. A code means nothing until its direction is
    // known.
    s2c_login = 66,
    s2c_logout = 67,
    s2c_syncend = 68,
    s2c_synccurplayer = 69,
    s2c_synccurplayerskill = 70,
    s2c_synccurplayernormal = 71,
    s2c_newplayer = 72,
    s2c_removeplayer = 73,
    s2c_syncworld = 74,
    s2c_syncplayer = 75,
    s2c_syncplayermin = 76,
    s2c_syncnpc = 77,
    s2c_syncnpcmin = 78,
    s2c_syncnpcminplayer = 79,
    s2c_objadd = 80,
    s2c_syncobjstate = 81,
    s2c_syncobjdir = 82,
    s2c_objremove = 83,
    s2c_objTrapAct = 84,
    s2c_npcremove = 85,
    s2c_npcwalk = 86,
    s2c_npcrun = 87,
    s2c_npcattack = 88,
    s2c_npcmagic = 89,
    s2c_npcjump = 90,
    s2c_npctalk = 91,
    s2c_npchurt = 92,
    s2c_npcdeath = 93,
    s2c_npcchgcurcamp = 94,
    s2c_npcchgcamp = 95,
    s2c_skillcast = 96,
    s2c_playertalk = 97,
    s2c_playerexp = 98,
    s2c_teaminfo = 99,
    s2c_teamselfinfo = 100,
    s2c_teamapplyinfofalse = 101,
    s2c_teamcreatesuccess = 102,
    s2c_teamcreatefalse = 103,
    s2c_teamopenclose = 104,
    s2c_teamgetapply = 105,
    s2c_teamaddmember = 106,
    s2c_teamleave = 107,
    s2c_teamchangecaptain = 108,
    s2c_playerfactiondata = 109,
    s2c_playerleavefaction = 110,
    s2c_playerfactionskilllevel = 111,
    s2c_playersendchat = 112,
    s2c_playersyncleadexp = 113,
    s2c_playerlevelup = 114,
    s2c_teammatelevel = 115,
    s2c_playersyncattribute = 116,
    s2c_playerskilllevel = 117,
    s2c_syncitem = 118,
    s2c_removeitem = 119,
    s2c_syncmoney = 120,
    s2c_playermoveitem = 121,
    s2c_scriptaction = 122,
    s2c_chatapplyaddfriend = 123,
    s2c_chataddfriend = 124,
    s2c_chatrefusefriend = 125,
    s2c_chataddfriendfail = 126,
    s2c_chatloginfriendnoname = 127,
    s2c_chatloginfriendname = 128,
    s2c_chatonefrienddata = 129,
    s2c_chatfriendonline = 130,
    s2c_chatdeletefriend = 131,
    s2c_chatfriendoffline = 132,
    s2c_syncrolelist = 133,
    s2c_tradechangestate = 134,
    s2c_npcsetmenustate = 135,
    s2c_trademoneysync = 136,
    s2c_tradedecision = 137,
    s2c_chatscreensingleerror = 138,
    s2c_syncnpcstate = 139,
    s2c_teaminviteadd = 140,
    s2c_tradepressoksync = 141,
    s2c_ping = 142,
    s2c_npcsit = 143,
    s2c_opensalebox = 144,
    s2c_castskilldirectly = 145,
    s2c_msgshow = 146,
    s2c_syncstateeffect = 147,
    s2c_openstorebox = 148,
    s2c_playerrevive = 149,
    s2c_requestnpcfail = 150,
    s2c_tradeapplystart = 151,
    s2c_rolenewdelresponse = 152,
    s2c_ItemAutoMove = 153,
    s2c_itemexchangefinish = 154,
    s2c_changeweather = 155,
    s2c_pksyncnormalflag = 156,
    s2c_pksyncenmitystate = 157,
    s2c_pksyncexercisestate = 158,
    s2c_pksyncpkvalue = 159,
    s2c_npcsleepmode = 160,
    s2c_viewequip = 161,
    s2c_ladderresult = 162,
    s2c_ladderlist = 163,
    s2c_tongcreate = 164,
    s2c_replyclientping = 165,
    s2c_npcgoldchange = 166,
    s2c_itemdurabilitychange = 167,
    s2c_playerblockitemreturn = 168,
    s2c_playerunblockitemreturn = 169,
    s2c_synccurplayerheight = 170,
    s2c_playerunblockitemnow = 171,
    s2c_playerupdateitemvertion = 172,
    s2c_playerupdatetong = 173,
    s2c_playeropenstringbox = 174,
    s2c_playeropencheckitembox = 175,
    s2c_playeropenslectcheckbox = 176,
    s2c_playeropenpgboxitem = 177,
    s2c_playershoppricereturn = 178,
    s2c_playerupdateshopprice = 179,
    s2c_playershopopenreturn = 180,
    s2c_playerupdateshop = 181,
    s2c_synclistitembuyshop = 182,
    s2c_syncitembuyshop = 183,
    s2c_syncposmin = 184,
    s2c_playerblockbox = 185,
    s2c_playeropennewpwboxitem = 186,
    s2c_playersendtoptknew = 187,
    s2c_playermoveitemselect = 188,
    s2c_playersendchatoneselect = 189,
    s2c_extend = 250,
    s2c_extendchat = 251,
    s2c_extendfriend = 252,
    s2c_extendtong = 253,
    s2c_end = 254,
};

// Codes that open every client command. Two names are second names of 250 and 252.
enum EN_c2s_PROTOCOL : int32_t {
    // The groups resemble those of the server codes but end elsewhere: 10 to 12, 31 to 38, 48 to
    // 60, 64 to 154 and 250 to 254. Look a number up in the enum of its own direction instead of
    // carrying it over by name.
    c2s_roleserver_saveroleinfo = 10,
    c2s_roleserver_createroleinfo = 11,
    c2s_gmsvr2gateway_saverole = 12,
    c2s_micropackbegin = 31,
    c2s_accountbegin = 32,
    c2s_accountlogin = 33,
    c2s_gamelogin = 34,
    c2s_accountlogout = 35,
    c2s_gatewayverify = 36,
    c2s_gatewayverifyagain = 37,
    c2s_gatewayinfo = 38,
    c2s_multiserverbegin = 48,
    c2s_permitplayerlogin = 49,
    c2s_updatemapinfo = 50,
    c2s_updategameserverinfo = 51,
    c2s_entergame = 52,
    c2s_leavegame = 53,
    c2s_registeraccount = 54,
    c2s_requestsvrip = 55,
    c2s_roleserver_getrolelist = 56,
    c2s_roleserver_getroleinfo = 57,
    c2s_roleserver_deleteplayer = 58,
    c2s_gamestatistic = 59,
    c2s_roleserver_lock = 60,
    c2s_gameserverbegin = 64,
    c2s_login = 65,
    c2s_logiclogin = 66,
    c2s_syncend = 67,
    c2s_loadplayer = 68,
    c2s_newplayer = 69,
    c2s_removeplayer = 70,
    c2s_requestworld = 71,
    c2s_requestplayer = 72,
    c2s_requestnpc = 73,
    c2s_requestobj = 74,
    c2s_npcwalk = 75,
    c2s_npcrun = 76,
    c2s_npcskill = 77,
    c2s_npcjump = 78,
    c2s_npctalk = 79,
    c2s_npchurt = 80,
    c2s_npcdeath = 81,
    c2s_playertalk = 82,
    c2s_teamapplyinfo = 83,
    c2s_teamapplycreate = 84,
    c2s_teamapplyopenclose = 85,
    c2s_teamapplyadd = 86,
    c2s_teamacceptmember = 87,
    c2s_teamapplyleave = 88,
    c2s_teamapplykickmember = 89,
    c2s_teamapplychangecaptain = 90,
    c2s_teamapplydismiss = 91,
    c2s_playerapplysetpk = 92,
    c2s_playerapplyfactiondata = 93,
    c2s_playersendchat = 94,
    c2s_playeraddbaseattribute = 95,
    c2s_playerapplyaddskillpoint = 96,
    c2s_playereatitem = 97,
    c2s_playerpickupitem = 98,
    c2s_playermoveitem = 99,
    c2s_playersellitem = 100,
    c2s_playerbuyitem = 101,
    c2s_playerthrowawayitem = 102,
    c2s_playerselui = 103,
    c2s_chatsetchannel = 104,
    c2s_chatapplyaddfriend = 105,
    c2s_chataddfriend = 106,
    c2s_chatrefusefriend = 107,
    c2s_dbplayerselect = 108,
    c2s_chatapplyresendallfriendname = 109,
    c2s_chatapplysendonefriendname = 110,
    c2s_chatdeletefriend = 111,
    c2s_chatredeletefriend = 112,
    c2s_tradeapplystateopen = 113,
    c2s_tradeapplystateclose = 114,
    c2s_tradeapplystart = 115,
    c2s_trademovemoney = 116,
    c2s_tradedecision = 117,
    c2s_dialognpc = 118,
    c2s_teaminviteadd = 119,
    c2s_changeauraskill = 120,
    c2s_teamreplyinvite = 121,
    c2s_ping = 122,
    c2s_npcsit = 123,
    c2s_npcride = 124,
    c2s_objmouseclick = 125,
    c2s_storemoney = 126,
    c2s_playerrevive = 127,
    c2s_tradereplystart = 128,
    c2s_pkapplychangenormalflag = 129,
    c2s_pkapplyenmity = 130,
    c2s_viewequip = 131,
    c2s_ladderquery = 132,
    c2s_repairitem = 133,
    c2s_playerblockitem = 134,
    c2s_playerunblockitem = 135,
    c2s_playerstaskitem = 136,
    c2s_playerstringbox = 137,
    c2s_playercheckitembox = 138,
    c2s_playerslectcheckbox = 139,
    c2s_playerbuttonpgbox = 140,
    c2s_playershopname = 141,
    c2s_playershopprice = 142,
    c2s_playershopopen = 143,
    c2s_playeropenbuyshop = 144,
    c2s_playershopbuyitem = 145,
    c2s_playerclosebuyshop = 146,
    c2s_openshopgold = 147,
    c2s_playerloginpwstorebox = 148,
    c2s_playerpwstorebox = 149,
    c2s_playerblockstorebox = 150,
    c2s_playernewpwstorebox = 151,
    c2s_opentoptknew = 152,
    c2s_playermoveitemselect = 153,
    c2s_playersendchatoneselect = 154,
    // This name and _c2s_end_relay bracket the range 250 to 252 inclusive; c2s_extendtong, 253,
    // lies outside it. As the brackets share values with c2s_extend and c2s_extendfriend, a switch
    // that lists both names of one value does not compile.
    _c2s_begin_relay = 250,
    c2s_extend = 250,
    c2s_extendchat = 251,
    c2s_extendfriend = 252,
    _c2s_end_relay = 252,
    c2s_extendtong = 253,
    c2s_end = 254,
};

// ---------------------------------------------------------------------------------------------
// Link and login records.

// Header of every client frame.
struct ST_HeadDataClient {
    // A payload of 10 bytes gives wLen 16. Server frames count differently: their length covers
    // its own two bytes and the body, with no key field. With frames capped at 1024 bytes, these
    // six leave 1018 for the payload, which is NetWorkClient::MAX_SIZE_PAYLOAD.
    uint16_t wLen = 0;  // the whole frame, header included
    uint32_t ClientKey = 0;  // as the key packet carried it
    // The order of the v calls is the wire order, whatever the order of the declarations. The
    // method is constexpr so that WireSize can run in a static_assert, and non-const so that a
    // visitor may write into the members as well as read them. A member left out here takes no
    // bytes on the wire.
    template <class V> constexpr void Fields(V& v) {
        v(wLen);
        v(ClientKey);
    }
};
// 2 + 4 bytes. The object in memory is usually 8, since the compiler aligns ClientKey, so sizeof
// or a plain memory copy must not stand in for WireSize. The check sees the total alone: swapping
// two v calls still passes and silently changes the protocol.
static_assert(WireSize<ST_HeadDataClient>() == 6);

// The fixed 32-byte body of the key packet. One byte, one byte and six reserved bytes put
// ServerKey at offset 8 and ClientKey at 12; behind the two length bytes of ST_SendAccountBegin
// they arrive at 10 and 14.
struct ST_ACCOUNT_BEGIN {
    uint8_t ProtocolType = 0;
    uint8_t Mode = 0;
    // The reserved bytes must stay in Fields although their names promise no content: without them
    // ServerKey would be read from offset 2.
    std::array<uint8_t, 6> Reserve1{};
    uint32_t ServerKey = 0;
    uint32_t ClientKey = 0;
    std::array<uint8_t, 16> Reserve2{};
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(Mode);
        v(Reserve1);
        v(ServerKey);
        v(ClientKey);
        v(Reserve2);
    }
};
static_assert(WireSize<ST_ACCOUNT_BEGIN>() == 32);

// The key packet the server sends first on every connection.
struct ST_SendAccountBegin {
    // 2 + 32 bytes. The wire size of this record is NetWorkClient::KEY_PACKET_SIZE, which also
    // sizes the array the client gathers the packet in, so a change here changes that buffer too.
    uint16_t wLen = 0;
    ST_ACCOUNT_BEGIN AccountBegin;
    template <class V> constexpr void Fields(V& v) {
        v(wLen);
        v(AccountBegin);
    }
};
static_assert(WireSize<ST_SendAccountBegin>() == 34);

// Opens ST_KLoginAccountInfo in both directions, but the two members matter at different times:
// Size when the login is sent, Param when the answer comes back.
struct ST_KLoginStructHead {
    // For the login this is 114, the whole ST_KLoginAccountInfo with this head included, but
    // without the code byte that goes before it.
    uint16_t Size = 0;  // sent: the size of ST_KLoginAccountInfo
    // Example: 0x02000100 holds action 2 and result 1. Param is signed, so from action 128 on a
    // right shift by 24 gives a negative number; mask with 0xFF after shifting.
    int32_t Param = 0;  // in the answer: action in bits 24..31, result in bits 8..23
    template <class V> constexpr void Fields(V& v) {
        v(Size);
        v(Param);
    }
};
static_assert(WireSize<ST_KLoginStructHead>() == 6);

// The password digest as 8-bit text: 32 upper-case hex digits, then zeros.
struct ST_VQH_PASSWORD {
    // The digits fill the first 32 bytes and the zero initialiser supplies the rest. Text written
    // over an older, longer one must clear the remainder, because the full 64 bytes are part of
    // the record.
    std::array<uint8_t, 64> szPassword{};
    template <class V> constexpr void Fields(V& v) { v(szPassword); }
};
static_assert(WireSize<ST_VQH_PASSWORD>() == 64);

// The account login (after the code byte c2s_login) and the login server's answer.
struct ST_KLoginAccountInfo {
    // Unlike most messages below, this record has no member for its code: c2s_login is written
    // separately, so the payload is 1 + 114 = 115 bytes and the frame 121. Account then starts at
    // record offset 6, Password at 38 and the three numbers at 102.
    ST_KLoginStructHead stKLoginStructHead;
    std::array<uint8_t, 32> Account{};
    ST_VQH_PASSWORD Password;
    uint32_t nLeftTime = 0;
    int32_t nSeri = 0;
    uint32_t ProtocolVersion = 0;
    template <class V> constexpr void Fields(V& v) {
        v(stKLoginStructHead);
        v(Account);
        v(Password);
        v(nLeftTime);
        v(nSeri);
        v(ProtocolVersion);
    }
};
static_assert(WireSize<ST_KLoginAccountInfo>() == 114);

struct ST_RoleBaseInfo {
    // A fixed 32-byte field of 8-bit text. A name that fills it has no terminating zero, so
    // reading must stop at 32 bytes as well as at a zero. The same holds for the other name arrays
    // in these records.
    std::array<uint8_t, 32> szName{};
    uint8_t Sex = 0;
    uint8_t Series = 0;
    uint8_t Level = 0;
    template <class V> constexpr void Fields(V& v) {
        v(szName);
        v(Sex);
        v(Series);
        v(Level);
    }
};
static_assert(WireSize<ST_RoleBaseInfo>() == 35);

// The character list.
struct ST_TProcessData {
    uint8_t nProtoId = 0;
    // Stands at wire offset 1 directly after a single byte, so the field is not aligned in the
    // received bytes and has to be assembled from them instead of read through a uint32_t pointer.
    uint32_t nDataLen = 0;
    uint32_t ulIdentity = 0;
    uint8_t bLeave = 0;
    std::array<uint8_t, 32> szAccountName{};
    uint8_t nNumRole = 0;  // 0..3; the list is rejected from 4 on
    // Three entries of 35 bytes at offsets 43, 78 and 113. Their space belongs to the record
    // whatever nNumRole says, so nNumRole decides which entries mean something and the size stays
    // 148.
    std::array<ST_RoleBaseInfo, 3> m_RoleList{};
    template <class V> constexpr void Fields(V& v) {
        v(nProtoId);
        v(nDataLen);
        v(ulIdentity);
        v(bLeave);
        v(szAccountName);
        v(nNumRole);
        v(m_RoleList);
    }
};
static_assert(WireSize<ST_TProcessData>() == 148);

struct ST_tagProtoHeader {
    // The message code as a nested record. Nesting adds no bytes or padding, so a record that
    // begins with this has its code at offset 0, just like one with a plain ProtocolType.
    uint8_t cProtocol = 0;
    template <class V> constexpr void Fields(V& v) { v(cProtocol); }
};
static_assert(WireSize<ST_tagProtoHeader>() == 1);

// The ticket for the next game server; copied into the logic login unchanged.
struct ST_GUID {
    // The ticket is opaque to the client, so what counts is that it leaves with the 16 bytes it
    // came in with. Splitting it into numbers does no harm as long as reading and writing both
    // follow this Fields order and byte order.
    uint32_t Data1 = 0;
    uint16_t Data2 = 0;
    uint16_t Data3 = 0;
    std::array<uint8_t, 8> Data4{};
    template <class V> constexpr void Fields(V& v) {
        v(Data1);
        v(Data2);
        v(Data3);
        v(Data4);
    }
};
static_assert(WireSize<ST_GUID>() == 16);

// Nested at the front of ST_tagNotifyPlayerLogin, so its offsets hold there too: the code at 0,
// the ticket at 1, the role name at 17 and bPermit at 49. The first address follows at 50.
struct ST_tagPermitPlayerLogin {
    ST_tagProtoHeader sttagProtoHeader;
    ST_GUID guid;
    std::array<uint8_t, 32> szRoleName{};
    // The answer to the request. Check it before using the ticket or the addresses behind it.
    uint8_t bPermit = 0;
    template <class V> constexpr void Fields(V& v) {
        v(sttagProtoHeader);
        v(guid);
        v(szRoleName);
        v(bPermit);
    }
};
static_assert(WireSize<ST_tagPermitPlayerLogin>() == 50);

// The login server's hand-over to a game server. An address field holds the IPv4 address in
// network order: its four wire bytes are the four dotted parts, first part first.
struct ST_tagNotifyPlayerLogin {
    ST_tagPermitPlayerLogin sttagPermitPlayerLogin;
    // Read as a little-endian number, the first dotted part ends up in the lowest byte: wire bytes
    // 1, 2, 3, 4 decode to 0x04030201. Take the text out from the low byte upwards, without
    // swapping the bytes first.
    uint32_t nIPAddr1 = 0;
    uint16_t nPort1 = 0;
    uint32_t nIPAddr2 = 0;
    uint16_t nPort2 = 0;
    uint32_t nIPAddr3 = 0;
    uint16_t nPort3 = 0;
    uint32_t nIPAddr4 = 0;
    uint16_t nPort4 = 0;
    uint32_t nIPAddr5 = 0;
    uint16_t nPort5 = 0;
    uint32_t nIPAddr6 = 0;
    uint16_t nPort6 = 0;
    uint32_t nIPAddr7 = 0;
    uint16_t nPort7 = 0;
    // Pair n starts at offset 50 + 6 * (n - 1), so this eighth one is at 92 and the record ends at
    // 98. The pairs are separate members, not an array, so code that wants to try them in turn has
    // to name them.
    uint32_t nIPAddr8 = 0;
    uint16_t nPort8 = 0;
    template <class V> constexpr void Fields(V& v) {
        v(sttagPermitPlayerLogin);
        v(nIPAddr1);
        v(nPort1);
        v(nIPAddr2);
        v(nPort2);
        v(nIPAddr3);
        v(nPort3);
        v(nIPAddr4);
        v(nPort4);
        v(nIPAddr5);
        v(nPort5);
        v(nIPAddr6);
        v(nPort6);
        v(nIPAddr7);
        v(nPort7);
        v(nIPAddr8);
        v(nPort8);
    }
};
static_assert(WireSize<ST_tagNotifyPlayerLogin>() == 98);

// The change of game server.
struct ST_tagNotifyPlayerExchange {
    // Not a shortened ST_tagNotifyPlayerLogin: it has neither role name nor permit byte, so its
    // first address is at offset 17 instead of 50. Here the main pair has no number, and the pair
    // numbered 1 is the optional second one.
    ST_tagProtoHeader stTagProtoHeader;
    ST_GUID guid;
    uint32_t nIPAddr = 0;
    uint16_t nPort = 0;
    // Zero means that the server gave no value, which leaves nIPAddr in force. The bytes are in
    // the same order as the addresses of the login hand-over.
    uint32_t nIPAddr1 = 0;  // used only when non-zero
    uint16_t nPort1 = 0;  // used only when non-zero
    template <class V> constexpr void Fields(V& v) {
        v(stTagProtoHeader);
        v(guid);
        v(nIPAddr);
        v(nPort);
        v(nIPAddr1);
        v(nPort1);
    }
};
static_assert(WireSize<ST_tagNotifyPlayerExchange>() == 29);

// The character choice sent to the login server.
struct ST_tagDBSelPlayer {
    // Carries the password digest again, in the layout of the account login. 1 + 32 + 32 + 64
    // bytes: at 129 it still fits one client frame with plenty of room.
    ST_tagProtoHeader sttagProtoHeader;
    std::array<uint8_t, 32> szRoleName{};
    std::array<uint8_t, 32> szAccountName{};
    ST_VQH_PASSWORD Password;
    template <class V> constexpr void Fields(V& v) {
        v(sttagProtoHeader);
        v(szRoleName);
        v(szAccountName);
        v(Password);
    }
};
static_assert(WireSize<ST_tagDBSelPlayer>() == 129);

// The logic login sent first to a game server.
struct ST_tagLogicLogin {
    ST_tagProtoHeader sttagProtoHeader;
    // Ten characters and 54 zeros. The field keeps its full width, which puts the ticket at offset
    // 65; in the hand-over records the ticket is at offset 1, so it has to be copied member to
    // member and not by offset.
    std::array<uint8_t, 64> szName{};  // the client-kind text "MOBILEGAME"
    ST_GUID guid;
    template <class V> constexpr void Fields(V& v) {
        v(sttagProtoHeader);
        v(szName);
        v(guid);
    }
};
static_assert(WireSize<ST_tagLogicLogin>() == 81);

struct ST_NEW_PLAYER_COMMAND {
    // Holds the sex in spite of its name; it is not the position in the character list.
    uint8_t m_btRoleNo = 0;  // sex
    uint8_t m_btSeries = 0;
    uint16_t m_NativePlaceId = 0;
    std::array<uint8_t, 32> m_szName{};
    template <class V> constexpr void Fields(V& v) {
        v(m_btRoleNo);
        v(m_btSeries);
        v(m_NativePlaceId);
        v(m_szName);
    }
};
static_assert(WireSize<ST_NEW_PLAYER_COMMAND>() == 36);

// The character creation sent to the login server.
struct ST_TProcessDataNewPlayer {
    uint8_t nProtoId = 0;
    // 36, the bytes of stNewPlayerCommand alone, not the 78 of this record.
    uint32_t nDataLen = 0;  // the size of ST_NEW_PLAYER_COMMAND
    uint32_t ulIdentity = 0;
    uint8_t bLeave = 0;
    std::array<uint8_t, 32> szAccountName{};  // the fixed text "AccName"
    // Starts at offset 42. The fields before it have the same layout as the start of
    // ST_TProcessData, but that record has its role count at 42, so the two must not be decoded as
    // one another although both open alike.
    ST_NEW_PLAYER_COMMAND stNewPlayerCommand;
    template <class V> constexpr void Fields(V& v) {
        v(nProtoId);
        v(nDataLen);
        v(ulIdentity);
        v(bLeave);
        v(szAccountName);
        v(stNewPlayerCommand);
    }
};
static_assert(WireSize<ST_TProcessDataNewPlayer>() == 78);

// The server's ping (s2c_ping) and the answer to our ping reply (s2c_replyclientping).
struct ST_PING_COMMAND {
    // Two codes share this record, 142 and 165, so ProtocolType has to be looked at to know
    // whether an answer is due or this is the answer to our own reply.
    uint8_t ProtocolType = 0;
    uint32_t m_dwTime = 0;
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(m_dwTime);
    }
};
static_assert(WireSize<ST_PING_COMMAND>() == 5);

// Our answer to the server's ping.
struct ST_PING_CLIENTREPLY_COMMAND {
    uint8_t ProtocolType = 0;
    // A number of the server's clock, not ours. Comparing it with m_dwClientTime directly is
    // meaningless; each side can measure a delay only against its own stamp.
    uint32_t m_dwReplyServerTime = 0;  // the server's stamp, unchanged
    uint32_t m_dwClientTime = 0;
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(m_dwReplyServerTime);
        v(m_dwClientTime);
    }
};
static_assert(WireSize<ST_PING_CLIENTREPLY_COMMAND>() == 9);

// ---------------------------------------------------------------------------------------------
// Server message records. A record marked variable is the largest form of its message: the
// ushort after the code counts the bytes after the code, and the fields the message does not
// reach decode as zero.

struct ST_CURPLAYER_SYNC {
    // The full state of the own character: 59 bytes, sent with identity, maxima and attributes.
    // The values that change quickly come in the 10-byte ST_CURPLAYER_NORMAL_SYNC, which has no
    // room for the maxima, so those must be kept from here.
    uint8_t ProtocolType = 0;
    uint32_t m_dwID = 0;
    uint8_t m_btLevel = 0;
    uint8_t m_btSex = 0;
    uint8_t m_btKind = 0;
    uint8_t m_btSeries = 0;
    // The three maxima are unsigned, while the current values in ST_CURPLAYER_NORMAL_SYNC are
    // signed 16-bit numbers. Compare them as int, which holds both ranges.
    uint16_t m_wLifeMax = 0;
    uint16_t m_wStaminaMax = 0;
    uint16_t m_wManaMax = 0;
    int32_t m_HeadImage = 0;
    uint16_t m_wAttributePoint = 0;
    uint16_t m_wSkillPoint = 0;
    uint16_t m_wStrength = 0;
    uint16_t m_wDexterity = 0;
    uint16_t m_wVitality = 0;
    uint16_t m_wEngergy = 0;
    uint16_t m_wLucky = 0;
    int32_t m_nExp = 0;
    uint32_t m_dwLeadExp = 0;
    uint8_t m_btCurFaction = 0;
    uint8_t m_btFirstFaction = 0;
    int32_t m_nFactionAddTimes = 0;
    uint16_t m_wWorldStat = 0;
    uint16_t m_wSectStat = 0;
    // The sign carries the "unchanged" mark, so the type must stay signed: as uint32_t, -1 would
    // turn into 4294967295 and look like a fortune. Zero is an ordinary amount and does empty the
    // purse.
    int32_t m_nMoney1 = 0;  // negative: leave the carried money unchanged
    int32_t m_nMoney2 = 0;  // negative: leave the stored money unchanged
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(m_dwID);
        v(m_btLevel);
        v(m_btSex);
        v(m_btKind);
        v(m_btSeries);
        v(m_wLifeMax);
        v(m_wStaminaMax);
        v(m_wManaMax);
        v(m_HeadImage);
        v(m_wAttributePoint);
        v(m_wSkillPoint);
        v(m_wStrength);
        v(m_wDexterity);
        v(m_wVitality);
        v(m_wEngergy);
        v(m_wLucky);
        v(m_nExp);
        v(m_dwLeadExp);
        v(m_btCurFaction);
        v(m_btFirstFaction);
        v(m_nFactionAddTimes);
        v(m_wWorldStat);
        v(m_wSectStat);
        v(m_nMoney1);
        v(m_nMoney2);
    }
};
static_assert(WireSize<ST_CURPLAYER_SYNC>() == 59);

struct ST_CURPLAYER_NORMAL_SYNC {
    uint8_t ProtocolType = 0;
    // Signed, so a value below zero arrives as such; reading it as unsigned would show -1 as
    // 65535.
    int16_t m_shLife = 0;
    int16_t m_shStamina = 0;
    int16_t m_shMana = 0;
    int16_t m_shAngry = 0;
    uint8_t m_btTeamData = 0;
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(m_shLife);
        v(m_shStamina);
        v(m_shMana);
        v(m_shAngry);
        v(m_btTeamData);
    }
};
static_assert(WireSize<ST_CURPLAYER_NORMAL_SYNC>() == 10);

struct ST_SKILL_SEND_ALL_SYNC_DATA {
    // An empty entry still takes its three bytes and still counts in the number of entries, so a
    // loop has to go on to the next one and not stop at the first zero.
    uint16_t SkillId = 0;  // 0: an entry to skip
    uint8_t SkillLevel = 0;
    template <class V> constexpr void Fields(V& v) {
        v(SkillId);
        v(SkillLevel);
    }
};
static_assert(WireSize<ST_SKILL_SEND_ALL_SYNC_DATA>() == 3);

// Variable: (m_wProtocolLong - 2) / 3 entries, at most 80.
struct ST_SKILL_SEND_ALL_SYNC {
    uint8_t ProtocolType = 0;
    // Two skills give 2 + 2 * 3 = 8, hence (8 - 2) / 3 = 2 entries in a message of 9 bytes. All 80
    // give 242 and the full 243 bytes. The count has to be held to 80 before it indexes
    // m_sAllSkill.
    uint16_t m_wProtocolLong = 0;
    std::array<ST_SKILL_SEND_ALL_SYNC_DATA, 80> m_sAllSkill{};
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(m_wProtocolLong);
        v(m_sAllSkill);
    }
};
static_assert(WireSize<ST_SKILL_SEND_ALL_SYNC>() == 243);

struct ST_WORLD_SYNC {
    uint8_t ProtocolType = 0;
    int32_t SubWorld = 0;
    int32_t Region = 0;
    uint8_t Weather = 0;
    // At offset 10, after the code, two 32-bit numbers and the weather byte. It replaces the map's
    // time base, so anything that stores ticks of the map has to be measured from the new value.
    uint32_t Frame = 0;  // becomes the map tick
    std::array<uint8_t, 32> TongName{};
    std::array<uint8_t, 32> TongNameBC{};
    int32_t TongT = 0;
    int32_t TongVG = 0;
    uint8_t CheckTong = 0;
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(SubWorld);
        v(Region);
        v(Weather);
        v(Frame);
        v(TongName);
        v(TongNameBC);
        v(TongT);
        v(TongVG);
        v(CheckTong);
    }
};
static_assert(WireSize<ST_WORLD_SYNC>() == 87);

struct ST_PLAYER_SYNC {
    uint8_t ProtocolType = 0;
    uint8_t WalkSpeed = 0;
    uint8_t RunSpeed = 0;
    uint8_t AttackSpeed = 0;
    uint8_t CastSpeed = 0;
    uint8_t HelmType = 0;
    uint8_t ArmorType = 0;
    uint8_t WeaponType = 0;
    // Cast to int8_t before comparing: left as uint8_t, 0xFF promotes to 255 and does not equal
    // -1, and a character on foot would seem to ride horse 255.
    uint8_t HorseType = 0;  // read as signed: -1 (0xFF) no horse
    uint8_t RankID = 0;
    // Follows nine one-byte values here, at offset 10, but comes directly after the code in
    // ST_PLAYER_NORMAL_SYNC. The otherwise similar records cannot share a reader that works by
    // offset.
    uint32_t ID = 0;
    uint8_t m_btSomeFlag = 0;
    std::array<uint8_t, 32> m_TongName{};
    std::array<uint8_t, 32> m_TongRank{};
    uint8_t m_Task139 = 0;
    uint32_t m_dwTime = 0;
    std::array<uint8_t, 32> szName{};
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(WalkSpeed);
        v(RunSpeed);
        v(AttackSpeed);
        v(CastSpeed);
        v(HelmType);
        v(ArmorType);
        v(WeaponType);
        v(HorseType);
        v(RankID);
        v(ID);
        v(m_btSomeFlag);
        v(m_TongName);
        v(m_TongRank);
        v(m_Task139);
        v(m_dwTime);
        v(szName);
    }
};
static_assert(WireSize<ST_PLAYER_SYNC>() == 116);

struct ST_PLAYER_NORMAL_SYNC {
    uint8_t ProtocolType = 0;
    uint32_t ID = 0;
    uint8_t WalkSpeed = 0;
    uint8_t RunSpeed = 0;
    uint8_t AttackSpeed = 0;
    uint8_t CastSpeed = 0;
    uint8_t HelmType = 0;
    uint8_t ArmorType = 0;
    uint8_t WeaponType = 0;
    uint8_t HorseType = 0;  // read as signed: -1 (0xFF) no horse
    uint8_t RankID = 0;
    // Bit 0 wins over bit 4: 0x11 means pk flag 1, 0x12 means pk flag 2 with fight mode on, and
    // 0x02 means fight mode without either flag. Testing bit 4 first would give 0x11 the wrong
    // flag.
    uint8_t m_btSomeFlag = 0;  // bit 0 pk flag 1, else bit 4 pk flag 2; bit 1 fight mode
    uint8_t m_PKValue = 0;
    uint8_t m_Task139 = 0;
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(ID);
        v(WalkSpeed);
        v(RunSpeed);
        v(AttackSpeed);
        v(CastSpeed);
        v(HelmType);
        v(ArmorType);
        v(WeaponType);
        v(HorseType);
        v(RankID);
        v(m_btSomeFlag);
        v(m_PKValue);
        v(m_Task139);
    }
};
static_assert(WireSize<ST_PLAYER_NORMAL_SYNC>() == 17);

// Variable: the message carries m_wLength - 33 bytes of the name.
struct ST_NPC_SYNC {
    uint8_t ProtocolType = 0;
    // The 33 bytes are the fixed fields after the code, these two included. A name of 5 bytes
    // gives 38 in a message of 39 bytes; a full name gives 65 and 66. A value below 33 leaves no
    // name and would make the subtraction negative.
    uint16_t m_wLength = 0;
    uint8_t Camp = 0;
    uint8_t CurrentCamp = 0;
    uint8_t m_bySeries = 0;
    int32_t CurrentLife = 0;
    int32_t CurrentLifeMax = 0;
    uint8_t m_btMenuState = 0;
    uint8_t m_Doing = 0;
    uint8_t m_btKind = 0;
    uint32_t MapX = 0;
    uint32_t MapY = 0;
    uint32_t ID = 0;
    // 0x000A0005 is template 10 at level 5. Both halves need a cast to int16_t after they are cut
    // out: 0x0000FFFF is template 0 at level -1, not level 65535.
    int32_t NpcSettingIdx = 0;  // bits 16..31 template index, bits 0..15 level, both signed
    uint8_t m_IsBoss = 0;
    // Last in the record because its wire length varies. The pool reuses one ST_NPC_SYNC, so the
    // zeros for bytes the message does not reach also keep the end of a longer, earlier name from
    // showing behind a shorter one.
    std::array<uint8_t, 32> m_szName{};
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(m_wLength);
        v(Camp);
        v(CurrentCamp);
        v(m_bySeries);
        v(CurrentLife);
        v(CurrentLifeMax);
        v(m_btMenuState);
        v(m_Doing);
        v(m_btKind);
        v(MapX);
        v(MapY);
        v(ID);
        v(NpcSettingIdx);
        v(m_IsBoss);
        v(m_szName);
    }
};
static_assert(WireSize<ST_NPC_SYNC>() == 66);

struct ST_NPC_NORMAL_SYNC {
    uint8_t ProtocolType = 0;
    // The small periodic form has no name, kind or template; those come from ST_NPC_SYNC and have
    // to be found again through this id. An id not met before has nothing here to build a
    // character from.
    uint32_t ID = 0;
    uint32_t MapX = 0;
    uint32_t MapY = 0;
    uint8_t Camp = 0;
    int32_t CurrentLife = 0;
    int32_t CurrentLifeMax = 0;
    uint8_t Doing = 0;
    uint8_t State = 0;
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(ID);
        v(MapX);
        v(MapY);
        v(Camp);
        v(CurrentLife);
        v(CurrentLifeMax);
        v(Doing);
        v(State);
    }
};
static_assert(WireSize<ST_NPC_NORMAL_SYNC>() == 24);

struct ST_NPC_PLAYER_TYPE_NORMAL_SYNC {
    uint8_t ProtocolType = 0;
    uint32_t m_dwNpcID = 0;
    uint32_t m_dwMapX = 0;
    uint32_t m_dwMapY = 0;
    // This form for player characters carries the two offsets in place of the life values of
    // ST_NPC_NORMAL_SYNC, and it puts the doing byte before the camp byte, so the two tails are
    // not interchangeable.
    uint16_t m_wOffX = 0;
    uint16_t m_wOffY = 0;
    uint8_t m_byDoing = 0;
    uint8_t m_btCamp = 0;
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(m_dwNpcID);
        v(m_dwMapX);
        v(m_dwMapY);
        v(m_wOffX);
        v(m_wOffY);
        v(m_byDoing);
        v(m_btCamp);
    }
};
static_assert(WireSize<ST_NPC_PLAYER_TYPE_NORMAL_SYNC>() == 19);

// Variable: the message carries m_wLength - 34 bytes of the name.
struct ST_OBJ_ADD_SYNC {
    uint8_t ProtocolType = 0;
    // One more fixed byte than in ST_NPC_SYNC, hence 34 and not 33. A name of 6 bytes gives 40 in
    // a message of 41.
    uint16_t m_wLength = 0;
    uint8_t m_btState = 0;
    int32_t m_nID = 0;
    int32_t m_nDataID = 0;
    int32_t m_nXpos = 0;
    int32_t m_nYpos = 0;
    int32_t m_nMoneyNum = 0;
    int32_t m_nItemID = 0;
    uint8_t m_btDir = 0;
    uint8_t m_btItemWidth = 0;
    // Stands between the item's width and height on the wire, at offset 30. Grouping the two sizes
    // together would keep the total at 67 and pass the check, but would misread the frame and the
    // height.
    uint16_t m_wCurFrame = 0;
    uint8_t m_btItemHeight = 0;
    uint8_t m_btColorID = 0;
    // The bits are independent: 3 asks for both the sound and the animation, 0 for neither.
    uint8_t m_btFlag = 0;  // bit 0 sound, bit 1 drop animation
    std::array<uint8_t, 32> m_szName{};
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(m_wLength);
        v(m_btState);
        v(m_nID);
        v(m_nDataID);
        v(m_nXpos);
        v(m_nYpos);
        v(m_nMoneyNum);
        v(m_nItemID);
        v(m_btDir);
        v(m_btItemWidth);
        v(m_wCurFrame);
        v(m_btItemHeight);
        v(m_btColorID);
        v(m_btFlag);
        v(m_szName);
    }
};
static_assert(WireSize<ST_OBJ_ADD_SYNC>() == 67);

struct ST_NPC_WALK_SYNC {
    uint8_t ProtocolType = 0;
    uint32_t ID = 0;
    // The walk gives one position, where the run record below gives two. That is the 8-byte
    // difference between 13 and 21.
    int32_t nMpsX = 0;
    int32_t nMpsY = 0;
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(ID);
        v(nMpsX);
        v(nMpsY);
    }
};
static_assert(WireSize<ST_NPC_WALK_SYNC>() == 13);

struct ST_NPC_RUN_SYNC {
    uint8_t ProtocolType = 0;
    uint32_t ID = 0;
    int32_t nMpsX = 0;
    int32_t nMpsY = 0;
    // Lets the client place the runner at the start of the run even if its own copy stood
    // elsewhere. The pair comes after nMpsX and nMpsY although it is earlier in time.
    int32_t nMpsPx = 0;  // where the runner stood when the run began
    int32_t nMpsPy = 0;
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(ID);
        v(nMpsX);
        v(nMpsY);
        v(nMpsPx);
        v(nMpsPy);
    }
};
static_assert(WireSize<ST_NPC_RUN_SYNC>() == 21);

struct ST_NPC_HURT_SYNC {
    uint8_t ProtocolType = 0;
    uint32_t ID = 0;
    int32_t nFrames = 0;  // 0 counts as 1
    int32_t nX = 0;
    int32_t nY = 0;
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(ID);
        v(nFrames);
        v(nX);
        v(nY);
    }
};
static_assert(WireSize<ST_NPC_HURT_SYNC>() == 17);

struct ST_NPC_DEATH_SYNC {
    uint8_t ProtocolType = 0;
    uint32_t ID = 0;
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(ID);
    }
};
static_assert(WireSize<ST_NPC_DEATH_SYNC>() == 5);

struct ST_ITEM_REMOVE_SYNC {
    uint8_t ProtocolType = 0;
    // Signed, the same type as m_ID of ST_ITEM_SYNC, so the id can be matched with the one the
    // item was added under without a conversion.
    int32_t m_ID = 0;
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(m_ID);
    }
};
static_assert(WireSize<ST_ITEM_REMOVE_SYNC>() == 5);

struct ST_NPC_SKILL_SYNC {
    uint8_t ProtocolType = 0;
    uint32_t ID = 0;
    int32_t nSkillID = 0;
    int32_t nSkillLevel = 0;
    // Test this before treating the pair as a position: with -1 and 1234 the skill is aimed at
    // character 1234, not at a point. The id passes through a signed field, so cast it back to
    // uint32_t before comparing it with an ID member.
    int32_t nMpsX = 0;  // -1: nMpsY is the target character's id
    int32_t nMpsY = 0;
    int32_t nMpsPx = 0;
    int32_t nMpsPy = 0;
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(ID);
        v(nSkillID);
        v(nSkillLevel);
        v(nMpsX);
        v(nMpsY);
        v(nMpsPx);
        v(nMpsPy);
    }
};
static_assert(WireSize<ST_NPC_SKILL_SYNC>() == 29);

struct ST_PLAYER_EXP_SYNC {
    uint8_t ProtocolType = 0;
    int32_t m_nExp = 0;
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(m_nExp);
    }
};
static_assert(WireSize<ST_PLAYER_EXP_SYNC>() == 5);

struct ST_PLAYER_ATTRIBUTE_SYNC {
    uint8_t ProtocolType = 0;
    // One message reports one attribute, so a change of two takes two messages. The numbers apply
    // to the attribute selected here, and the free points come along in m_nLeavePoint.
    uint8_t m_btAttribute = 0;  // 0 strength, 1 dexterity, 2 vitality, 3 energy
    int32_t m_nBasePoint = 0;
    int32_t m_nCurPoint = 0;
    int32_t m_nLeavePoint = 0;
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(m_btAttribute);
        v(m_nBasePoint);
        v(m_nCurPoint);
        v(m_nLeavePoint);
    }
};
static_assert(WireSize<ST_PLAYER_ATTRIBUTE_SYNC>() == 14);

struct ST_PLAYER_SKILL_LEVEL_SYNC {
    uint8_t ProtocolType = 0;
    int32_t m_nSkillID = 0;
    int32_t m_nSkillLevel = 0;
    int32_t m_nLeavePoint = 0;
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(m_nSkillID);
        v(m_nSkillLevel);
        v(m_nLeavePoint);
    }
};
static_assert(WireSize<ST_PLAYER_SKILL_LEVEL_SYNC>() == 13);

// An item of the own character, rebuilt from these values and its seed.
struct ST_ITEM_SYNC {
    uint8_t ProtocolType = 0;
    int32_t m_ID = 0;
    uint8_t m_Genre = 0;
    uint8_t m_Detail = 0;
    uint8_t m_Particur = 0;
    uint8_t m_Series = 0;
    uint8_t m_Level = 0;
    uint8_t m_btPlace = 0;
    uint8_t m_btX = 0;
    uint8_t m_btY = 0;
    uint8_t m_Luck = 0;
    // Six 32-bit numbers at offsets 14 to 37, not single bytes like the fields before them. An
    // unused one still occupies its four bytes.
    std::array<int32_t, 6> m_MagicLevel{};
    int32_t m_Version = 0;
    // 0xFFFF means -1 and not 65535, so cast to int16_t before widening.
    uint16_t m_Durability = 0;  // read as signed 16 bits
    // The message carries no finished attributes, so the seed must reach the item generator with
    // its 32 bits unchanged, and the generator must draw its numbers in a fixed order. Otherwise
    // the item shown would differ from the server's.
    uint32_t m_RandomSeed = 0;
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(m_ID);
        v(m_Genre);
        v(m_Detail);
        v(m_Particur);
        v(m_Series);
        v(m_Level);
        v(m_btPlace);
        v(m_btX);
        v(m_btY);
        v(m_Luck);
        v(m_MagicLevel);
        v(m_Version);
        v(m_Durability);
        v(m_RandomSeed);
    }
};
static_assert(WireSize<ST_ITEM_SYNC>() == 48);

// Variable: a script text for the dialog panel, m_nBufferLen bytes of m_pContent.
struct ST_PLAYER_SCRIPTACTION_SYNC {
    uint8_t ProtocolType = 0;
    // Counts 15 fixed bytes and the text: 20 bytes of text give 35 here and 20 in m_nBufferLen, in
    // a message of 36. This one steps to the next message, the other one bounds the text.
    uint16_t m_wProtocolLong = 0;
    uint8_t m_nOperateType = 0;
    uint8_t m_bUIId = 0;
    uint8_t m_bOptionNum = 0;
    uint8_t m_bParam1 = 0;
    uint8_t m_bParam2 = 0;
    int32_t m_nParam = 0;
    // A signed 32-bit value beside an array of 300, so it has to be between 0 and 300 before it
    // serves as a length for m_pContent. The text is counted and need not end in a zero.
    int32_t m_nBufferLen = 0;
    std::array<uint8_t, 300> m_pContent{};
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(m_wProtocolLong);
        v(m_nOperateType);
        v(m_bUIId);
        v(m_bOptionNum);
        v(m_bParam1);
        v(m_bParam2);
        v(m_nParam);
        v(m_nBufferLen);
        v(m_pContent);
    }
};
static_assert(WireSize<ST_PLAYER_SCRIPTACTION_SYNC>() == 316);

struct ST_NPC_SYNC_STATEINFO {
    uint8_t ProtocolType = 0;
    std::array<uint8_t, 20> m_btStateInfo{};  // rows of the state-effect table, 0 for none
    // The id comes last here, at offset 21, unlike in the other character records, where it mostly
    // sits near the code. Moving it to the front would keep the size at 25 and break the decoding.
    uint32_t m_ID = 0;
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(m_btStateInfo);
        v(m_ID);
    }
};
static_assert(WireSize<ST_NPC_SYNC_STATEINFO>() == 25);

// Variable: carries 10 - (175 - m_wLength) / 16 attributes.
struct ST_STATE_EFFECT_SYNC {
    uint8_t ProtocolType = 0;
    // Attributes take 16 bytes each. With one, the length is 30 and 10 - 145 / 16 = 10 - 9 = 1;
    // with all ten it is 174 and 1 / 16 rounds down to 0. That rounding absorbs the code byte,
    // which m_wLength does not count.
    uint16_t m_wLength = 0;
    uint32_t m_dwSkillID = 0;
    int32_t m_nLevel = 0;
    int32_t m_nTime = 0;
    // The 160 bytes left after the 15 fixed ones tie this record to GameDef: changing
    // MAX_SKILL_STATE or the fields of ST_KMagicAttrib fails the size check below, as it should,
    // since the server's format would not follow.
    std::array<ST_KMagicAttrib, GameDef::MAX_SKILL_STATE> m_MagicAttrib{};
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(m_wLength);
        v(m_dwSkillID);
        v(m_nLevel);
        v(m_nTime);
        v(m_MagicAttrib);
    }
};
static_assert(WireSize<ST_STATE_EFFECT_SYNC>() == 175);

struct ST_NPC_REVIVE_SYNC {
    uint8_t ProtocolType = 0;
    uint32_t ID = 0;
    uint8_t Type = 0;  // REMOTE_REVIVE_TYPE or LOCAL_REVIVE_TYPE
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(ID);
        v(Type);
    }
};
static_assert(WireSize<ST_NPC_REVIVE_SYNC>() == 6);

struct ST_PK_NORMAL_FLAG_SYNC {
    uint8_t ProtocolType = 0;
    uint8_t m_btFlag = 0;
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(m_btFlag);
    }
};
static_assert(WireSize<ST_PK_NORMAL_FLAG_SYNC>() == 2);

struct ST_PLAYER_MOVE_ITEM_SELECT_SYNC {
    uint8_t ProtocolType = 0;
    // Place, column and row of the source, then the same three for the destination.
    // ST_PLAYER_MOVE_ITEM_SELECT_COMMAND has the same order, so an answer can be compared with its
    // request field by field.
    uint8_t m_btSrcPlace = 0;
    uint8_t m_btSrcX = 0;
    uint8_t m_btSrcY = 0;
    uint8_t m_btDesPlace = 0;
    uint8_t m_btDesX = 0;
    uint8_t m_btDesY = 0;
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(m_btSrcPlace);
        v(m_btSrcX);
        v(m_btSrcY);
        v(m_btDesPlace);
        v(m_btDesX);
        v(m_btDesY);
    }
};
static_assert(WireSize<ST_PLAYER_MOVE_ITEM_SELECT_SYNC>() == 7);

// A chat line; the name and the line are UTF-16LE.
struct ST_PLAYER_SEND_CHAT_ONE_SELECT_SYNC {
    uint8_t ProtocolType = 0;
    uint8_t m_btId = 0;  // channel 0 or 1
    // 34 bytes are 17 UTF-16 units and the 94 bytes of the line are 47. The bytes need not be
    // aligned for 16-bit access, so join them in pairs, low byte first, and stop at a zero unit or
    // at the end of the array.
    std::array<uint8_t, 34> m_aBtName{};
    std::array<uint8_t, 94> m_aBtChat{};
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(m_btId);
        v(m_aBtName);
        v(m_aBtChat);
    }
};
static_assert(WireSize<ST_PLAYER_SEND_CHAT_ONE_SELECT_SYNC>() == 130);

// ---------------------------------------------------------------------------------------------
// Server messages the client reads nothing of. The message walk only needs their length to step
// over them, so each is described as its code and a body of the message's fixed length; a
// handler that comes to read one gives it its fields in place of the body.

template <size_t N> struct ST_UNREAD_MESSAGE {
    // N is unsigned, so with N = 0 the N - 1 below would wrap round to an enormous array size. The
    // check gives a readable error first.
    static_assert(N >= 1, "a message holds at least its code");
    uint8_t ProtocolType = 0;
    // With N = 1 this is an array of no elements, which std::array allows and which adds nothing
    // to the wire size.
    std::array<uint8_t, N - 1> m_byBody{};
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        // Visited although nobody reads it: without this call the record would measure one byte,
        // and the walk would take the second byte of the message for the next code.
        v(m_byBody);
    }
};

// A message of its code byte alone, which a handler may still act on.
struct ST_CODE_ONLY_SYNC {
    // Has the same wire size as ST_UNREAD_MESSAGE<1>, but is a type of its own for messages whose
    // arrival is itself the news.
    uint8_t ProtocolType = 0;
    template <class V> constexpr void Fields(V& v) { v(ProtocolType); }
};
static_assert(WireSize<ST_CODE_ONLY_SYNC>() == 1);

// The number is the whole message with its code, so this one has a body of 5 bytes. Deriving gives
// each message a type of its own even where lengths agree, and Fields is inherited. No
// static_assert backs these numbers: one that is wrong by a byte makes the walk misread whatever
// follows in the same frame.
struct ST_OBJ_SYNC_STATE : ST_UNREAD_MESSAGE<6> {};
struct ST_OBJ_SYNC_DIR : ST_UNREAD_MESSAGE<6> {};
struct ST_OBJ_SYNC_REMOVE : ST_UNREAD_MESSAGE<6> {};
struct ST_OBJ_SYNC_TRAP_ACT : ST_UNREAD_MESSAGE<13> {};
struct ST_NPC_REMOVE_SYNC : ST_UNREAD_MESSAGE<5> {};
struct ST_NPC_JUMP_SYNC : ST_UNREAD_MESSAGE<13> {};
struct ST_NPC_CHGCURCAMP_SYNC : ST_UNREAD_MESSAGE<6> {};
struct ST_NPC_CHGCAMP_SYNC : ST_UNREAD_MESSAGE<6> {};
struct ST_PLAYER_SEND_TEAM_INFO : ST_UNREAD_MESSAGE<37> {};
// Lengths here can exceed 255, as with these 306 bytes, so a table of message sizes needs entries
// wider than a byte.
struct ST_PLAYER_SEND_SELF_TEAM_INFO : ST_UNREAD_MESSAGE<306> {};
// A length of 1 means the code stands alone; the next message starts at the very next byte.
struct ST_PLAYER_APPLY_TEAM_INFO_FALSE : ST_UNREAD_MESSAGE<1> {};
struct ST_PLAYER_SEND_CREATE_TEAM_SUCCESS : ST_UNREAD_MESSAGE<5> {};
struct ST_PLAYER_SEND_CREATE_TEAM_FALSE : ST_UNREAD_MESSAGE<2> {};
struct ST_PLAYER_TEAM_OPEN_CLOSE : ST_UNREAD_MESSAGE<2> {};
struct ST_PLAYER_APPLY_ADD_TEAM : ST_UNREAD_MESSAGE<5> {};
struct ST_PLAYER_TEAM_ADD_MEMBER : ST_UNREAD_MESSAGE<38> {};
struct ST_PLAYER_LEAVE_TEAM : ST_UNREAD_MESSAGE<5> {};
struct ST_PLAYER_TEAM_CHANGE_CAPTAIN : ST_UNREAD_MESSAGE<9> {};
struct ST_PLAYER_FACTION_DATA : ST_UNREAD_MESSAGE<8> {};
struct ST_PLAYER_LEAVE_FACTION : ST_UNREAD_MESSAGE<1> {};
struct ST_PLAYER_FACTION_SKILL_LEVEL : ST_UNREAD_MESSAGE<3> {};
struct ST_PLAYER_LEAD_EXP_SYNC : ST_UNREAD_MESSAGE<5> {};
struct ST_PLAYER_LEVEL_UP_SYNC : ST_UNREAD_MESSAGE<26> {};
struct ST_PLAYER_TEAMMATE_LEVEL_SYNC : ST_UNREAD_MESSAGE<6> {};
struct ST_PLAYER_MONEY_SYNC : ST_UNREAD_MESSAGE<13> {};
struct ST_PLAYER_MOVE_ITEM_SYNC : ST_UNREAD_MESSAGE<7> {};
struct ST_CHAT_APPLY_ADD_FRIEND_SYNC : ST_UNREAD_MESSAGE<293> {};
struct ST_CHAT_ADD_FRIEND_SYNC : ST_UNREAD_MESSAGE<41> {};
struct ST_CHAT_ADD_FRIEND_FAIL_SYNC : ST_UNREAD_MESSAGE<5> {};
struct ST_CHAT_LOGIN_FRIEND_NONAME_SYNC : ST_UNREAD_MESSAGE<9> {};
struct ST_CHAT_ONE_FRIEND_DATA_SYNC : ST_UNREAD_MESSAGE<41> {};
struct ST_CHAT_FRIEND_ONLINE_SYNC : ST_UNREAD_MESSAGE<9> {};
struct ST_CHAT_DELETE_FRIEND_SYNC : ST_UNREAD_MESSAGE<5> {};
struct ST_CHAT_FRIEND_OFFLINE_SYNC : ST_UNREAD_MESSAGE<5> {};
struct ST_ROLE_LIST_SYNC : ST_UNREAD_MESSAGE<106> {};
struct ST_TRADE_CHANGE_STATE_SYNC : ST_UNREAD_MESSAGE<6> {};
struct ST_TRADE_MONEY_SYNC : ST_UNREAD_MESSAGE<5> {};
struct ST_TRADE_DECISION_SYNC : ST_UNREAD_MESSAGE<2> {};
struct ST_TRADE_STATE_SYNC : ST_UNREAD_MESSAGE<5> {};
struct ST_NPC_SIT_SYNC : ST_UNREAD_MESSAGE<5> {};
struct ST_SALE_BOX_SYNC : ST_UNREAD_MESSAGE<6> {};
struct ST_NPC_REQUEST_FAIL : ST_UNREAD_MESSAGE<5> {};
struct ST_TRADE_APPLY_START_SYNC : ST_UNREAD_MESSAGE<9> {};
struct ST_tagNewDelRoleResponse : ST_UNREAD_MESSAGE<130> {};
struct ST_ITEM_AUTO_MOVE_SYNC : ST_UNREAD_MESSAGE<7> {};
struct ST_SYNC_WEATHER : ST_UNREAD_MESSAGE<2> {};
struct ST_PK_VALUE_SYNC : ST_UNREAD_MESSAGE<5> {};
struct ST_NPC_SLEEP_SYNC : ST_UNREAD_MESSAGE<6> {};
// To read such a message, replace the base with real fields that add up to the same length, here
// 465, and add a static_assert as for the other records. The walk then steps on exactly as before.
struct ST_VIEW_EQUIP_SYNC : ST_UNREAD_MESSAGE<465> {};
struct ST_LADDER_DATA : ST_UNREAD_MESSAGE<295> {};
struct ST_TONG_CREATE_SYNC : ST_UNREAD_MESSAGE<11> {};
struct ST_NPC_GOLD_CHANGE_SYNC : ST_UNREAD_MESSAGE<7> {};
struct ST_ITEM_DURABILITY_CHANGE : ST_UNREAD_MESSAGE<9> {};
struct ST_PLAYER_BLOCK_ITEM_RETURN_COMMAND : ST_UNREAD_MESSAGE<9> {};
struct ST_PLAYER_UNBLOCK_ITEM_RETURN_COMMAND : ST_UNREAD_MESSAGE<9> {};
struct ST_CURPLAYER_HEIGHT_SYNC : ST_UNREAD_MESSAGE<45> {};
struct ST_PLAYER_UNBLOCK_ITEM_NOW_COMMAND : ST_UNREAD_MESSAGE<5> {};
struct ST_PLAYER_ITEM_UPDATE_VERSION : ST_UNREAD_MESSAGE<9> {};
struct ST_NPC_UPDATE_TONG : ST_UNREAD_MESSAGE<69> {};
struct ST_PLAYER_OPEN_STRING_BOX : ST_UNREAD_MESSAGE<37> {};
struct ST_PLAYER_OPEN_CHECK_ITEM_BOX : ST_UNREAD_MESSAGE<161> {};
struct ST_PLAYER_OPEN_SLECT_CHECK_BOX : ST_UNREAD_MESSAGE<4> {};
struct ST_PLAYER_OPEN_PG_BOX_ITEM : ST_UNREAD_MESSAGE<1> {};
struct ST_PLAYER_SHOP_PRICE_RETURN_COMMAND : ST_UNREAD_MESSAGE<9> {};
struct ST_PLAYER_UPDATE_SHOP_PRICE_COMMAND : ST_UNREAD_MESSAGE<9> {};
struct ST_PLAYER_SHOP_OPEN_RETURN_COMMAND : ST_UNREAD_MESSAGE<37> {};
struct ST_NPC_UPDATE_SHOP : ST_UNREAD_MESSAGE<41> {};
struct ST_BOX_BUY_SHOP_SYNC : ST_UNREAD_MESSAGE<37> {};
struct ST_ITEM_BUY_SHOP_SYNC : ST_UNREAD_MESSAGE<52> {};
struct ST_NPC_POS_SYNC : ST_UNREAD_MESSAGE<14> {};
struct ST_PLAYER_BLOCK_BOX : ST_UNREAD_MESSAGE<2> {};
struct ST_PLAYER_OPEN_NEW_PW_BOX_ITEM : ST_UNREAD_MESSAGE<1> {};
struct ST_PLAYER_SEND_TOP_TK_NEW : ST_UNREAD_MESSAGE<476> {};

// ---------------------------------------------------------------------------------------------
// Client command records.

struct ST_NPC_REQUEST_COMMAND {
    // The commands travel as the payload of a client frame, so the header comes in front of this
    // code: 5 bytes here make a frame with wLen 11.
    uint8_t ProtocolType = 0;
    uint32_t ID = 0;
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(ID);
    }
};
static_assert(WireSize<ST_NPC_REQUEST_COMMAND>() == 5);

struct ST_NPC_WALK_COMMAND {
    uint8_t ProtocolType = 0;
    // There is no id in the player's own movement commands; ST_NPC_WALK_SYNC has one because it
    // may speak of any character. That makes 9 bytes against 13.
    int32_t nMpsX = 0;
    int32_t nMpsY = 0;
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(nMpsX);
        v(nMpsY);
    }
};
static_assert(WireSize<ST_NPC_WALK_COMMAND>() == 9);

struct ST_NPC_RUN_COMMAND {
    // The same 21 bytes as ST_NPC_RUN_SYNC but a different layout: that one has an id at offset 1,
    // where this has nMpsX. The size check cannot tell them apart, so using the wrong one would go
    // unnoticed.
    uint8_t ProtocolType = 0;
    int32_t nMpsX = 0;
    int32_t nMpsY = 0;
    int32_t nMpsPx = 0;  // where the runner stands when sending
    int32_t nMpsPy = 0;
    int32_t nMpsTc = 0;
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(nMpsX);
        v(nMpsY);
        v(nMpsPx);
        v(nMpsPy);
        v(nMpsTc);
    }
};
static_assert(WireSize<ST_NPC_RUN_COMMAND>() == 21);

struct ST_NPC_SKILL_COMMAND {
    uint8_t ProtocolType = 0;
    int32_t nSkillID = 0;
    // Both members have to be set together: -1 here with the id in nMpsY, or a real position in
    // both. Also 29 bytes like ST_NPC_SKILL_SYNC, which however starts with the caster's id, so
    // the two are not interchangeable.
    int32_t nMpsX = 0;  // -1: nMpsY is the target character's id
    int32_t nMpsY = 0;
    int32_t nNpcX = 0;
    int32_t nNpcY = 0;
    int32_t nNpcRadius = 0;
    int32_t nNpcTc = 0;
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(nSkillID);
        v(nMpsX);
        v(nMpsY);
        v(nNpcX);
        v(nNpcY);
        v(nNpcRadius);
        v(nNpcTc);
    }
};
static_assert(WireSize<ST_NPC_SKILL_COMMAND>() == 29);

struct ST_PLAYER_ADD_BASE_ATTRIBUTE_COMMAND {
    uint8_t ProtocolType = 0;
    // One byte for the attribute, while the amount after it is a full 32-bit number at offset 2.
    // The skill command below uses 32 bits for both and is 9 bytes long.
    uint8_t m_btAttribute = 0;
    int32_t m_nAddNo = 0;
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(m_btAttribute);
        v(m_nAddNo);
    }
};
static_assert(WireSize<ST_PLAYER_ADD_BASE_ATTRIBUTE_COMMAND>() == 6);

struct ST_PLAYER_ADD_SKILL_POINT_COMMAND {
    uint8_t ProtocolType = 0;
    int32_t m_nSkillID = 0;
    int32_t m_nAddPoint = 0;
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(m_nSkillID);
        v(m_nAddPoint);
    }
};
static_assert(WireSize<ST_PLAYER_ADD_SKILL_POINT_COMMAND>() == 9);

struct ST_PLAYER_EAT_ITEM_COMMAND {
    uint8_t ProtocolType = 0;
    // The item is named twice, by its cell and by m_nItemID, so both must be taken from the same
    // item at the moment of sending. After a move, an old cell would contradict the id.
    uint8_t m_btPlace = 0;
    uint8_t m_btX = 0;
    uint8_t m_btY = 0;
    int32_t m_nItemID = 0;
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(m_btPlace);
        v(m_btX);
        v(m_btY);
        v(m_nItemID);
    }
};
static_assert(WireSize<ST_PLAYER_EAT_ITEM_COMMAND>() == 8);

struct ST_PLAYER_SELECTUI_COMMAND {
    uint8_t ProtocolType = 0;
    int32_t nSelectIndex = 0;
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(nSelectIndex);
    }
};
static_assert(WireSize<ST_PLAYER_SELECTUI_COMMAND>() == 5);

struct ST_PLAYER_DIALOG_NPC_COMMAND {
    // PoolDataType has no instance of this command, unlike its neighbours, so a sender provides
    // its own.
    uint8_t ProtocolType = 0;
    int32_t nNpcId = 0;
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(nNpcId);
    }
};
static_assert(WireSize<ST_PLAYER_DIALOG_NPC_COMMAND>() == 5);

struct ST_SKILL_CHANGEAURASKILL_COMMAND {
    uint8_t ProtocolType = 0;
    // Zero is itself a command, to switch the aura off, so it must be sent and not skipped as an
    // empty value.
    int32_t m_nAuraSkill = 0;  // 0 for none
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(m_nAuraSkill);
    }
};
static_assert(WireSize<ST_SKILL_CHANGEAURASKILL_COMMAND>() == 5);

struct ST_NPC_RIDE_COMMAND {
    // The command has no argument, not even an on or off value. The code is its whole content, and
    // the frame is 7 bytes.
    uint8_t ProtocolType = 0;
    template <class V> constexpr void Fields(V& v) { v(ProtocolType); }
};
static_assert(WireSize<ST_NPC_RIDE_COMMAND>() == 1);

struct ST_NPC_REVIVE_COMMAND {
    uint8_t ProtocolType = 0;
    template <class V> constexpr void Fields(V& v) { v(ProtocolType); }
};
static_assert(WireSize<ST_NPC_REVIVE_COMMAND>() == 1);

struct ST_PK_APPLY_NORMAL_FLAG_COMMAND {
    uint8_t ProtocolType = 0;
    // A request; the flag in force comes back from the server in ST_PK_NORMAL_FLAG_SYNC, which has
    // the same two bytes.
    uint8_t m_btFlag = 0;
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(m_btFlag);
    }
};
static_assert(WireSize<ST_PK_APPLY_NORMAL_FLAG_COMMAND>() == 2);

struct ST_PLAYER_MOVE_ITEM_SELECT_COMMAND {
    uint8_t ProtocolType = 0;
    uint8_t m_btSrcPlace = 0;
    uint8_t m_btSrcX = 0;
    uint8_t m_btSrcY = 0;
    uint8_t m_btDesPlace = 0;
    uint8_t m_btDesX = 0;
    uint8_t m_btDesY = 0;
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(m_btSrcPlace);
        v(m_btSrcX);
        v(m_btSrcY);
        v(m_btDesPlace);
        v(m_btDesX);
        v(m_btDesY);
    }
};
static_assert(WireSize<ST_PLAYER_MOVE_ITEM_SELECT_COMMAND>() == 7);

// A chat line; name (at most 16 UTF-16 units) and line (at most 46) as UTF-16LE.
struct ST_PLAYER_SEND_CHAT_ONE_SELECT_COMMAND {
    uint8_t ProtocolType = 0;
    uint8_t m_btId = 0;
    // 16 units take 32 bytes and leave one zero unit; the 46 units of the line take 92 of 94 bytes
    // in the same way. Cut longer text before copying, and on a whole unit: a character outside
    // the basic plane counts as two. As the pool's instance is reused, clear what a shorter text
    // does not cover.
    std::array<uint8_t, 34> m_aBtName{};
    std::array<uint8_t, 94> m_aBtChat{};
    template <class V> constexpr void Fields(V& v) {
        v(ProtocolType);
        v(m_btId);
        v(m_aBtName);
        v(m_aBtChat);
    }
};
// The chat command has its full 130 bytes however short the line is, since there is no length
// field. With the header the frame is 136 bytes.
static_assert(WireSize<ST_PLAYER_SEND_CHAT_ONE_SELECT_COMMAND>() == 130);
