/*
 * Pins the byte layout of the protocol records and the way GameMath, WireReader and WireWriter
 * convert them. Golden images fix whole messages, the variable-length tests fix what the length
 * fields count, and a table fixes field offsets one by one. The record tests then run a list of
 * record types through encoding and decoding, with full, cut and oversized input. The helpers fill
 * buffers and fields with non-zero values beforehand, so that a byte left untouched can be told
 * from one written as zero.
 */
#include "core/GameMath.h"
#include "core/ProtocolDef.h"
#include "core/WireReader.h"
#include "core/WireWriter.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

using platform::LogCapture;
using Bytes = std::vector<uint8_t>;

namespace {

// Pairs hex digits into bytes and skips every other character, so the expected images can be
// spaced by field. `high` holds the first digit of a pair, with -1 meaning none is pending: for
// "4c", 4 is kept and then 4 * 16 + 12 = 0x4c is stored. A space inside a pair does not break it,
// and a single digit left at the end is dropped.
Bytes FromHex(std::string_view hex) {
    Bytes bytes;
    int high = -1;
    for (char c : hex) {
        int v = (c >= '0' && c <= '9')   ? c - '0'
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                         : -1;
        if (v < 0) continue;
        if (high < 0) {
            high = v;
        } else {
            bytes.push_back(static_cast<uint8_t>(high * 16 + v));
            high = -1;
        }
    }
    return bytes;
}

// Encodes a record and returns exactly its wire bytes. On the way it checks that the eight guard
// bytes behind the record are still 0xEE and that the size was reported; nSize starts at -1 so
// that a size never set cannot pass. The checks are non-fatal, so the image is returned even when
// one of them fails.
template <class T> Bytes Encode(const T& record) {
    Bytes bytes(WireSize<T>() + 8, 0xEE);  // a larger buffer: only the record's bytes change
    int32_t nSize = -1;
    GameMath::ConvertStructureToByteArray(record, bytes, nSize);
    EXPECT_EQ(nSize, static_cast<int32_t>(WireSize<T>()));
    for (size_t i = WireSize<T>(); i < bytes.size(); ++i)
        EXPECT_EQ(bytes[i], 0xEE) << "byte " << i << " past the record";
    bytes.resize(WireSize<T>());
    return bytes;
}

// Passes the buffer's own length as the message length. The bytes may be fewer than the record
// needs, in which case the fields beyond them come back as zeros; several tests rely on this to
// decode a message's first bytes only.
template <class T> T Decode(const Bytes& bytes) {
    T record;
    GameMath::ConvertByteArrayToStructure(bytes, static_cast<int32_t>(bytes.size()), record);
    return record;
}

// Converts the text to exactly the field's length, so the rest of the field is zeros and the
// golden images can state every byte of it.
template <class T> void SetText(T& field, std::string_view text) {
    GameMath::FillField(field, GameMath::ConvertStringToByte(text, static_cast<int32_t>(field.size())));
}

// Makes bytes that differ from their neighbours, so a field read from a shifted place gets a
// different value. As 37 is odd, the sequence repeats only after 256 bytes. With seed 3, byte 33
// is 3 + 37 * 33 + 1 = 1225, which is 201 after the cut to eight bits.
Bytes Pattern(size_t size, uint8_t seed) {
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + 37 * i + 1);
    return bytes;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Golden byte images

TEST(WireCodecGolden, RunCommand) {
    // One code byte and five little-endian 32-bit fields, 21 bytes without padding. 1000 is 0x3E8
    // and goes out as e8 03 00 00; 990 is 0x3DE and becomes de 03 00 00. The last group is nMpsTc,
    // which is not set here and so has to go out as zeros.
    ST_NPC_RUN_COMMAND run;
    run.ProtocolType = c2s_npcrun;
    run.nMpsX = 1000;
    run.nMpsY = 2000;
    run.nMpsPx = 990;
    run.nMpsPy = 1990;
    EXPECT_EQ(Encode(run), FromHex("4c e8030000 d0070000 de030000 c6070000 00000000"));
}

TEST(WireCodecGolden, SkillCommandAimedAtACharacter) {
    // Negative numbers go out as two's complement, so -1 is four ff bytes. The value 4d appears
    // twice by coincidence: first as the command code, then as the 77 in nMpsY. With seven 32-bit
    // fields behind the code byte the message has 29 bytes.
    ST_NPC_SKILL_COMMAND skill;
    skill.ProtocolType = c2s_npcskill;
    skill.nSkillID = 53;
    skill.nMpsX = -1;
    skill.nMpsY = 77;
    skill.nNpcX = 100;
    skill.nNpcY = 200;
    skill.nNpcRadius = -1;
    skill.nNpcTc = -1;
    EXPECT_EQ(Encode(skill), FromHex("4d 35000000 ffffffff 4d000000 64000000 c8000000 ffffffff ffffffff"));
}

TEST(WireCodecGolden, ItemMoveCommand) {
    // Seven single bytes: the code, then place, x and y of the source, then the same for the
    // destination. Taking distinct numbers for the source's place and cell makes swapped fields
    // visible. The destination's y is left alone and closes the message as 00.
    ST_PLAYER_MOVE_ITEM_SELECT_COMMAND move;
    move.ProtocolType = c2s_playermoveitemselect;
    move.m_btSrcPlace = pos_equiproom;
    move.m_btSrcX = 1;
    move.m_btSrcY = 2;
    move.m_btDesPlace = pos_equip;
    move.m_btDesX = itempart_weapon;
    EXPECT_EQ(Encode(move), FromHex("99 03 01 02 02 03 00"));
}

TEST(WireCodecGolden, AccountLogin) {
    ST_KLoginAccountInfo login;
    // Size counts the whole record, itself included: 2 + 4 + 32 + 64 + 4 + 4 + 4 = 114, which is
    // 0x72.
    login.stKLoginStructHead.Size = static_cast<uint16_t>(WireSize<ST_KLoginAccountInfo>());
    SetText(login.Account, "abc");
    // The digest travels as text, not as 16 raw bytes: its 32 characters fill the first half of
    // the 64-byte password field and zeros fill the second.
    SetText(login.Password.szPassword, GameMath::Md5(std::string_view("123456")));
    login.nSeri = 0x12345678;
    login.ProtocolVersion = 1;
    EXPECT_EQ(Encode(login), FromHex("7200 00000000"
                                     "6162630000000000000000000000000000000000000000000000000000000000"
                                     "4531304144433339343942413539414242453536453035374632304638383345"
                                     "0000000000000000000000000000000000000000000000000000000000000000"
                                     "00000000 78563412 01000000"));
}

TEST(WireCodecGolden, LoginAnswerIsReadFromTheCodeByteOn) {
    // The code byte 66 falls on the low byte of Size; the result lies in Param.
    const auto answer = Decode<ST_KLoginAccountInfo>(FromHex("42 00 00 01 00 05"));
    // Only six bytes are decoded. 42 00 reads as Size 0x0042 = 66, and 00 01 00 05 reads as Param
    // 0x05000100, so the second byte of the message ends up in the high half of Size and Param
    // starts at the third. Everything after the head, such as ProtocolVersion, is zero because the
    // input ended.
    EXPECT_EQ(answer.stKLoginStructHead.Size, 66);
    EXPECT_EQ(answer.stKLoginStructHead.Param, 0x05000100);
    EXPECT_EQ(answer.ProtocolVersion, 0u);
}

TEST(WireCodecGolden, LogicLogin) {
    // The name field takes 64 bytes, ten of text and 54 of zeros; the expected string counts two
    // hex digits for each zero byte. In the guid the first three numbers are each little-endian,
    // so 0x0506 becomes 06 05, while the last eight bytes keep their array order.
    ST_tagLogicLogin logic;
    logic.sttagProtoHeader.cProtocol = c2s_logiclogin;
    SetText(logic.szName, "MOBILEGAME");
    logic.guid = {0x01020304, 0x0506, 0x0708, {9, 10, 11, 12, 13, 14, 15, 16}};
    EXPECT_EQ(Encode(logic),
              FromHex("42 4d4f42494c4547414d45" + std::string(2 * 54, '0') + "04030201 0605 0807 090a0b0c0d0e0f10"));
}

TEST(WireCodecGolden, NewPlayer) {
    ST_TProcessDataNewPlayer create;
    create.nProtoId = c2s_newplayer;
    // nDataLen covers only the command that follows the account name, not this header: 1 + 1 + 2 +
    // 32 = 36, or 0x24. The complete message is 1 + 4 + 4 + 1 + 32 + 36 = 78 bytes.
    create.nDataLen = static_cast<uint32_t>(WireSize<ST_NEW_PLAYER_COMMAND>());
    SetText(create.szAccountName, "AccName");
    create.stNewPlayerCommand.m_btRoleNo = 1;
    create.stNewPlayerCommand.m_btSeries = series_fire;
    create.stNewPlayerCommand.m_NativePlaceId = 7;
    // The byte A9 lies outside ASCII and must reach the wire as it is. A conversion to UTF-8 would
    // turn it into two bytes and move the rest of the name.
    SetText(create.stNewPlayerCommand.m_szName, "Nh\xA9n");
    EXPECT_EQ(Encode(create), FromHex("45 24000000 00000000 00 4163634e616d65" + std::string(2 * 25, '0') +
                                      "01 03 0700 4e68a96e" + std::string(2 * 28, '0')));
}

TEST(WireCodecGolden, PingReplyAndPing) {
    ST_PING_CLIENTREPLY_COMMAND reply;
    reply.ProtocolType = c2s_ping;
    reply.m_dwReplyServerTime = 0xAABBCCDD;
    // Eight different byte values across the two times, so both a swap of the fields and a wrong
    // byte order would change the image.
    reply.m_dwClientTime = 0x01020304;
    EXPECT_EQ(Encode(reply), FromHex("7a ddccbbaa 04030201"));

    const auto ping = Decode<ST_PING_COMMAND>(FromHex("8e ddccbbaa"));
    EXPECT_EQ(ping.ProtocolType, s2c_ping);
    EXPECT_EQ(ping.m_dwTime, 0xAABBCCDDu);
}

TEST(WireCodecGolden, RideAndReviveAreOneByte) {
    // These commands are nothing but their code, so the record must not gain a length or padding.
    ST_NPC_RIDE_COMMAND ride;
    ride.ProtocolType = c2s_npcride;
    EXPECT_EQ(Encode(ride), FromHex("7c"));
    ST_NPC_REVIVE_COMMAND revive;
    revive.ProtocolType = c2s_playerrevive;
    EXPECT_EQ(Encode(revive), FromHex("7f"));
}

TEST(WireCodecGolden, ChatNameThatDoesNotFitGoesOutAsZeros) {
    ST_PLAYER_SEND_CHAT_ONE_SELECT_COMMAND chat;
    chat.ProtocolType = c2s_playersendchatoneselect;
    chat.m_btId = 1;
    // The capture has to exist before the conversion runs, as the complaint is logged there and
    // not while encoding.
    LogCapture cap;
    // Seventeen characters of two bytes fill 34 bytes, but the conversion asks for 35 and refuses.
    // The name is then zeros as a whole, not cut to what would fit, and the message keeps its
    // length: the name still covers bytes 2 to 35 and the chat starts at 36.
    GameMath::FillField(chat.m_aBtName, GameMath::ConvertStringUnicodeToByte(std::u16string(17, u'a'), 34));
    GameMath::FillField(chat.m_aBtChat, GameMath::ConvertStringUnicodeToByte(u"Hi", 94));
    const Bytes bytes = Encode(chat);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 2), FromHex("9a 01"));
    EXPECT_EQ(Bytes(bytes.begin() + 2, bytes.begin() + 36), Bytes(34, 0));
    EXPECT_EQ(Bytes(bytes.begin() + 36, bytes.begin() + 41), FromHex("48 00 69 00 00"));
    EXPECT_TRUE(cap.Contains("Loi GameMath ConvertStringUnicodeToByte 34 < 35"));
}

TEST(WireCodecGolden, HandOverAddressIsInWireOrder) {
    // Starts as zeros, so only the code and the first address and port carry values. The address
    // takes bytes 50 to 53 and the port 54 and 55, where 0x3039 is 12345.
    Bytes message(98, 0);
    message[0] = s2c_notifyplayerlogin;
    message[50] = 10;
    message[51] = 20;
    message[52] = 30;
    message[53] = 40;
    message[54] = 0x39;  // port 12345, little-endian
    message[55] = 0x30;
    const auto login = Decode<ST_tagNotifyPlayerLogin>(message);
    EXPECT_EQ(login.sttagPermitPlayerLogin.sttagProtoHeader.cProtocol, s2c_notifyplayerlogin);
    // The first wire byte is the first dotted part whatever the host's byte order.
    EXPECT_EQ(login.nIPAddr1 & 0xFF, 10u);
    EXPECT_EQ((login.nIPAddr1 >> 8) & 0xFF, 20u);
    EXPECT_EQ((login.nIPAddr1 >> 16) & 0xFF, 30u);
    EXPECT_EQ(login.nIPAddr1 >> 24, 40u);
    EXPECT_EQ(login.nPort1, 12345);
}

// ---------------------------------------------------------------------------------------------
// Variable-length server messages at their bounds

TEST(WireCodecVariable, NpcSyncWithAShortName) {
    // The name begins at byte 34, so 39 bytes leave five for it. The length field holds 38, as it
    // counts everything but the code byte; subtracting 33 from it therefore gives the name length,
    // 38 - 33 = 5.
    Bytes message = Pattern(39, 3);
    message[0] = s2c_syncnpc;
    message[1] = 38;
    message[2] = 0;
    std::copy_n("Ab\0cd", 5, message.begin() + 34);
    ST_NPC_SYNC npc;
    npc.m_szName.fill(0x55);  // left over from an earlier message
    GameMath::ConvertByteArrayToStructure(message, 39, npc);
    EXPECT_EQ(npc.m_wLength, 38);
    EXPECT_EQ(npc.m_IsBoss, message[33]);
    // Passing the length matters here: the name has a zero in the middle, and all five bytes must
    // come back rather than just "Ab".
    EXPECT_EQ(GameMath::ConvertByteToString(npc.m_szName, npc.m_wLength - 33), std::string("Ab\0cd", 5));
    // Bytes of the name that the message did not carry must be cleared, or the 0x55 filled in
    // above would remain behind the new name.
    for (size_t i = 5; i < npc.m_szName.size(); ++i) EXPECT_EQ(npc.m_szName[i], 0) << i;
}

TEST(WireCodecVariable, NpcSettingIdxCarriesTemplateAndLevel) {
    Bytes message(66, 0);
    // Bytes 29 to 32 form the number 0xFFFF0005. Its high half is the template, compared with the
    // male player's, and its low half is the 5 of the level.
    message[29] = 5;
    message[30] = 0;
    message[31] = 0xFF;
    message[32] = 0xFF;
    const auto npc = Decode<ST_NPC_SYNC>(message);
    EXPECT_EQ(GameMath::HIWORD(npc.NpcSettingIdx), GameDef::PLAYER_MALE_NPCTEMPLATEID);
    EXPECT_EQ(GameMath::LOWORD(npc.NpcSettingIdx), 5);
}

TEST(WireCodecVariable, SkillListFromNoEntriesToEighty) {
    const auto none = Decode<ST_SKILL_SEND_ALL_SYNC>(FromHex("46 0200"));
    // The length counts its own two bytes and the entries of three bytes each, but not the code.
    // Hence 2 gives (2 - 2) / 3 = 0 entries, and 242 below gives 240 / 3 = 80.
    EXPECT_EQ((none.m_wProtocolLong - 2) / 3, 0);
    EXPECT_EQ(none.m_sAllSkill[0].SkillId, 0);

    Bytes full(243, 0);
    full[0] = s2c_synccurplayerskill;
    full[1] = 242;
    for (size_t k = 0; k < 80; ++k) {
        // Each entry is a two-byte id and a one-byte level. For k = 79 the id 80 goes to byte 240
        // and the level 79 % 20 + 1 = 20 to byte 242, the last of the message. The id's high byte
        // stays zero, since all the ids fit in one byte.
        full[3 + 3 * k] = static_cast<uint8_t>(k + 1);
        full[5 + 3 * k] = static_cast<uint8_t>(k % 20 + 1);
    }
    const auto all = Decode<ST_SKILL_SEND_ALL_SYNC>(full);
    EXPECT_EQ((all.m_wProtocolLong - 2) / 3, 80);
    EXPECT_EQ(all.m_sAllSkill[79].SkillId, 80);
    EXPECT_EQ(all.m_sAllSkill[79].SkillLevel, 20);
}

TEST(WireCodecVariable, StateEffectFromTenAttributesToNone) {
    Bytes full = Pattern(175, 9);
    full[1] = 174;
    full[2] = 0;
    const auto ten = Decode<ST_STATE_EFFECT_SYNC>(full);
    // A full message is 15 bytes of head and ten attributes of 16, 175 in all, and its length
    // field leaves out the code byte. The formula works by integer division: for 174 it is 10 - 1
    // / 16 = 10, and for the bare head's 14 it is 10 - 161 / 16 = 10 - 10 = 0.
    EXPECT_EQ(10 - (175 - ten.m_wLength) / 16, 10);
    // The last attribute's last value occupies bytes 171 to 174, so its top byte must equal the
    // final byte of the message.
    EXPECT_EQ(static_cast<uint8_t>(ten.m_MagicAttrib[9].nValue[2] >> 24), full[174]);

    Bytes bare(full.begin(), full.begin() + 15);
    bare[1] = 14;
    const auto none = Decode<ST_STATE_EFFECT_SYNC>(bare);
    EXPECT_EQ(10 - (175 - none.m_wLength) / 16, 0);
    // With the message ending after the head, the attributes must equal default ones, so a reader
    // that ignores the count finds only empty entries.
    for (const auto& attrib : none.m_MagicAttrib) EXPECT_EQ(attrib, ST_KMagicAttrib{});
}

TEST(WireCodecVariable, GroundObjectAndScriptTextAtTheirBounds) {
    // A ground object without a name is 35 bytes, with a full name 67.
    Bytes bare = Pattern(35, 4);
    // The length is one less than the message here too, 34 for 35 bytes. The flag at byte 34 is
    // then the last byte present, and the 32 name bytes after it decode as zeros.
    bare[1] = 34;
    bare[2] = 0;
    const auto nameless = Decode<ST_OBJ_ADD_SYNC>(bare);
    EXPECT_EQ(nameless.m_btFlag, bare[34]);
    EXPECT_EQ(nameless.m_szName, (std::array<uint8_t, 32>{}));
    Bytes full = Pattern(67, 4);
    full[1] = 66;
    full[2] = 0;
    // The last name byte lies at 35 + 31 = 66, the end of the full message, which shows that the
    // whole name was read.
    EXPECT_EQ(Decode<ST_OBJ_ADD_SYNC>(full).m_szName[31], full[66]);

    // A script text of 300 bytes fills the record; a length past it reads no further.
    Bytes script(316, 'x');
    script[0] = s2c_scriptaction;
    script[12] = 0x2C;  // 300
    script[13] = 0x01;
    script[14] = 0;
    script[15] = 0;
    const auto text = Decode<ST_PLAYER_SCRIPTACTION_SYNC>(script);
    EXPECT_EQ(text.m_nBufferLen, 300);
    EXPECT_EQ(GameMath::ConvertByteToString(text.m_pContent, text.m_nBufferLen), std::string(300, 'x'));
    // The length comes from the message, so it may claim more than the field holds. Asking for
    // 5000 characters must stop at the 300 that exist.
    EXPECT_EQ(GameMath::ConvertByteToString(text.m_pContent, 5000).size(), 300u);
    // Only the 16 bytes before the text are decoded. The length field among them still says 300,
    // yet the text itself is all zeros and so reads as empty.
    const auto empty = Decode<ST_PLAYER_SCRIPTACTION_SYNC>(Bytes(script.begin(), script.begin() + 16));
    EXPECT_EQ(GameMath::ConvertByteToString(empty.m_pContent), "");
}

// ---------------------------------------------------------------------------------------------
// Field offsets, one case per field of the layout tables: a marker placed at the offset must
// come back in that field, and only there.

namespace {

// One row of the layout table. Offset and width are the numbers written in the table, while
// fieldWidth and recordSize are taken from the types, so the test can hold one against the other.
// `probe` decodes an image and returns the one field as an unsigned number, which hides the
// differing record and field types behind a plain function pointer.
struct FieldCase {
    const char* name;
    size_t offset, width, fieldWidth, recordSize;
    uint32_t (*probe)(const Bytes&);
};

// Goes through the unsigned type of the same width first, so that a negative value is not widened
// with its sign. An int8_t holding 0x81 gives 0x81 and not 0xFFFFFF81, and one comparison serves
// signed and unsigned fields alike.
template <class F> uint32_t AsUnsigned(F value) {
    return static_cast<uint32_t>(static_cast<std::make_unsigned_t<F>>(value));
}

// Builds a row from the field's name. The null pointer is never dereferenced, because sizeof does
// not evaluate its operand. The lambda captures nothing, and the plus sign turns it into the
// function pointer that the row stores. Since `f` is pasted behind a dot, it may also be a path
// into nested records, such as `m_sAllSkill[79].SkillLevel`.
#define FIELD_AT(T, f, off, w)                                                    \
    FieldCase {                                                                   \
#T "." #f, off, w, sizeof(static_cast <T*>(nullptr)->f), WireSize < T>(), \
            +[](const Bytes& image) { return AsUnsigned(Decode<T>(image).f); }    \
    }

// Offsets count from the start of the record with no padding between fields, so a four-byte field
// may begin at offset 1. An array is mostly probed at its first element; the rows at the end of
// the table reach deep into arrays and nested records, where a wrong element size would add up.
// For instance, Level of the third role is at 43 + 2 * 35 + 34 = 147. The table is kept by hand: a
// field without a row here is not covered by the offset test.
const FieldCase kFieldCases[] = {
    FIELD_AT(ST_HeadDataClient, wLen, 0, 2),
    FIELD_AT(ST_HeadDataClient, ClientKey, 2, 4),
    FIELD_AT(ST_SendAccountBegin, wLen, 0, 2),
    FIELD_AT(ST_ACCOUNT_BEGIN, ProtocolType, 0, 1),
    FIELD_AT(ST_ACCOUNT_BEGIN, Mode, 1, 1),
    FIELD_AT(ST_ACCOUNT_BEGIN, Reserve1[0], 2, 1),
    FIELD_AT(ST_ACCOUNT_BEGIN, ServerKey, 8, 4),
    FIELD_AT(ST_ACCOUNT_BEGIN, ClientKey, 12, 4),
    FIELD_AT(ST_ACCOUNT_BEGIN, Reserve2[0], 16, 1),
    FIELD_AT(ST_KLoginStructHead, Size, 0, 2),
    FIELD_AT(ST_KLoginStructHead, Param, 2, 4),
    FIELD_AT(ST_KLoginAccountInfo, Account[0], 6, 1),
    FIELD_AT(ST_KLoginAccountInfo, nLeftTime, 102, 4),
    FIELD_AT(ST_KLoginAccountInfo, nSeri, 106, 4),
    FIELD_AT(ST_KLoginAccountInfo, ProtocolVersion, 110, 4),
    FIELD_AT(ST_RoleBaseInfo, szName[0], 0, 1),
    FIELD_AT(ST_RoleBaseInfo, Sex, 32, 1),
    FIELD_AT(ST_RoleBaseInfo, Series, 33, 1),
    FIELD_AT(ST_RoleBaseInfo, Level, 34, 1),
    FIELD_AT(ST_TProcessData, nProtoId, 0, 1),
    FIELD_AT(ST_TProcessData, nDataLen, 1, 4),
    FIELD_AT(ST_TProcessData, ulIdentity, 5, 4),
    FIELD_AT(ST_TProcessData, bLeave, 9, 1),
    FIELD_AT(ST_TProcessData, szAccountName[0], 10, 1),
    FIELD_AT(ST_TProcessData, nNumRole, 42, 1),
    FIELD_AT(ST_GUID, Data1, 0, 4),
    FIELD_AT(ST_GUID, Data2, 4, 2),
    FIELD_AT(ST_GUID, Data3, 6, 2),
    FIELD_AT(ST_GUID, Data4[0], 8, 1),
    FIELD_AT(ST_tagPermitPlayerLogin, szRoleName[0], 17, 1),
    FIELD_AT(ST_tagPermitPlayerLogin, bPermit, 49, 1),
    FIELD_AT(ST_tagNotifyPlayerExchange, nIPAddr, 17, 4),
    FIELD_AT(ST_tagNotifyPlayerExchange, nPort, 21, 2),
    FIELD_AT(ST_tagNotifyPlayerExchange, nIPAddr1, 23, 4),
    FIELD_AT(ST_tagNotifyPlayerExchange, nPort1, 27, 2),
    FIELD_AT(ST_tagDBSelPlayer, szRoleName[0], 1, 1),
    FIELD_AT(ST_tagDBSelPlayer, szAccountName[0], 33, 1),
    FIELD_AT(ST_tagLogicLogin, szName[0], 1, 1),
    FIELD_AT(ST_NEW_PLAYER_COMMAND, m_btRoleNo, 0, 1),
    FIELD_AT(ST_NEW_PLAYER_COMMAND, m_btSeries, 1, 1),
    FIELD_AT(ST_NEW_PLAYER_COMMAND, m_NativePlaceId, 2, 2),
    FIELD_AT(ST_NEW_PLAYER_COMMAND, m_szName[0], 4, 1),
    FIELD_AT(ST_TProcessDataNewPlayer, nProtoId, 0, 1),
    FIELD_AT(ST_TProcessDataNewPlayer, nDataLen, 1, 4),
    FIELD_AT(ST_TProcessDataNewPlayer, ulIdentity, 5, 4),
    FIELD_AT(ST_TProcessDataNewPlayer, bLeave, 9, 1),
    FIELD_AT(ST_TProcessDataNewPlayer, szAccountName[0], 10, 1),
    FIELD_AT(ST_PING_COMMAND, ProtocolType, 0, 1),
    FIELD_AT(ST_PING_COMMAND, m_dwTime, 1, 4),
    FIELD_AT(ST_PING_CLIENTREPLY_COMMAND, ProtocolType, 0, 1),
    FIELD_AT(ST_PING_CLIENTREPLY_COMMAND, m_dwReplyServerTime, 1, 4),
    FIELD_AT(ST_PING_CLIENTREPLY_COMMAND, m_dwClientTime, 5, 4),
    FIELD_AT(ST_CURPLAYER_SYNC, ProtocolType, 0, 1),
    FIELD_AT(ST_CURPLAYER_SYNC, m_dwID, 1, 4),
    FIELD_AT(ST_CURPLAYER_SYNC, m_btLevel, 5, 1),
    FIELD_AT(ST_CURPLAYER_SYNC, m_btSex, 6, 1),
    FIELD_AT(ST_CURPLAYER_SYNC, m_btKind, 7, 1),
    FIELD_AT(ST_CURPLAYER_SYNC, m_btSeries, 8, 1),
    FIELD_AT(ST_CURPLAYER_SYNC, m_wLifeMax, 9, 2),
    FIELD_AT(ST_CURPLAYER_SYNC, m_wStaminaMax, 11, 2),
    FIELD_AT(ST_CURPLAYER_SYNC, m_wManaMax, 13, 2),
    FIELD_AT(ST_CURPLAYER_SYNC, m_HeadImage, 15, 4),
    FIELD_AT(ST_CURPLAYER_SYNC, m_wAttributePoint, 19, 2),
    FIELD_AT(ST_CURPLAYER_SYNC, m_wSkillPoint, 21, 2),
    FIELD_AT(ST_CURPLAYER_SYNC, m_wStrength, 23, 2),
    FIELD_AT(ST_CURPLAYER_SYNC, m_wDexterity, 25, 2),
    FIELD_AT(ST_CURPLAYER_SYNC, m_wVitality, 27, 2),
    FIELD_AT(ST_CURPLAYER_SYNC, m_wEngergy, 29, 2),
    FIELD_AT(ST_CURPLAYER_SYNC, m_wLucky, 31, 2),
    FIELD_AT(ST_CURPLAYER_SYNC, m_nExp, 33, 4),
    FIELD_AT(ST_CURPLAYER_SYNC, m_dwLeadExp, 37, 4),
    FIELD_AT(ST_CURPLAYER_SYNC, m_btCurFaction, 41, 1),
    FIELD_AT(ST_CURPLAYER_SYNC, m_btFirstFaction, 42, 1),
    FIELD_AT(ST_CURPLAYER_SYNC, m_nFactionAddTimes, 43, 4),
    FIELD_AT(ST_CURPLAYER_SYNC, m_wWorldStat, 47, 2),
    FIELD_AT(ST_CURPLAYER_SYNC, m_wSectStat, 49, 2),
    FIELD_AT(ST_CURPLAYER_SYNC, m_nMoney1, 51, 4),
    FIELD_AT(ST_CURPLAYER_SYNC, m_nMoney2, 55, 4),
    FIELD_AT(ST_CURPLAYER_NORMAL_SYNC, ProtocolType, 0, 1),
    FIELD_AT(ST_CURPLAYER_NORMAL_SYNC, m_shLife, 1, 2),
    FIELD_AT(ST_CURPLAYER_NORMAL_SYNC, m_shStamina, 3, 2),
    FIELD_AT(ST_CURPLAYER_NORMAL_SYNC, m_shMana, 5, 2),
    FIELD_AT(ST_CURPLAYER_NORMAL_SYNC, m_shAngry, 7, 2),
    FIELD_AT(ST_CURPLAYER_NORMAL_SYNC, m_btTeamData, 9, 1),
    FIELD_AT(ST_SKILL_SEND_ALL_SYNC, ProtocolType, 0, 1),
    FIELD_AT(ST_SKILL_SEND_ALL_SYNC, m_wProtocolLong, 1, 2),
    FIELD_AT(ST_WORLD_SYNC, ProtocolType, 0, 1),
    FIELD_AT(ST_WORLD_SYNC, SubWorld, 1, 4),
    FIELD_AT(ST_WORLD_SYNC, Region, 5, 4),
    FIELD_AT(ST_WORLD_SYNC, Weather, 9, 1),
    FIELD_AT(ST_WORLD_SYNC, Frame, 10, 4),
    FIELD_AT(ST_WORLD_SYNC, TongName[0], 14, 1),
    FIELD_AT(ST_WORLD_SYNC, TongNameBC[0], 46, 1),
    FIELD_AT(ST_WORLD_SYNC, TongT, 78, 4),
    FIELD_AT(ST_WORLD_SYNC, TongVG, 82, 4),
    FIELD_AT(ST_WORLD_SYNC, CheckTong, 86, 1),
    FIELD_AT(ST_PLAYER_SYNC, ProtocolType, 0, 1),
    FIELD_AT(ST_PLAYER_SYNC, WalkSpeed, 1, 1),
    FIELD_AT(ST_PLAYER_SYNC, RunSpeed, 2, 1),
    FIELD_AT(ST_PLAYER_SYNC, AttackSpeed, 3, 1),
    FIELD_AT(ST_PLAYER_SYNC, CastSpeed, 4, 1),
    FIELD_AT(ST_PLAYER_SYNC, HelmType, 5, 1),
    FIELD_AT(ST_PLAYER_SYNC, ArmorType, 6, 1),
    FIELD_AT(ST_PLAYER_SYNC, WeaponType, 7, 1),
    FIELD_AT(ST_PLAYER_SYNC, HorseType, 8, 1),
    FIELD_AT(ST_PLAYER_SYNC, RankID, 9, 1),
    FIELD_AT(ST_PLAYER_SYNC, ID, 10, 4),
    FIELD_AT(ST_PLAYER_SYNC, m_btSomeFlag, 14, 1),
    FIELD_AT(ST_PLAYER_SYNC, m_TongName[0], 15, 1),
    FIELD_AT(ST_PLAYER_SYNC, m_TongRank[0], 47, 1),
    FIELD_AT(ST_PLAYER_SYNC, m_Task139, 79, 1),
    FIELD_AT(ST_PLAYER_SYNC, m_dwTime, 80, 4),
    FIELD_AT(ST_PLAYER_SYNC, szName[0], 84, 1),
    FIELD_AT(ST_PLAYER_NORMAL_SYNC, ProtocolType, 0, 1),
    FIELD_AT(ST_PLAYER_NORMAL_SYNC, ID, 1, 4),
    FIELD_AT(ST_PLAYER_NORMAL_SYNC, WalkSpeed, 5, 1),
    FIELD_AT(ST_PLAYER_NORMAL_SYNC, RunSpeed, 6, 1),
    FIELD_AT(ST_PLAYER_NORMAL_SYNC, AttackSpeed, 7, 1),
    FIELD_AT(ST_PLAYER_NORMAL_SYNC, CastSpeed, 8, 1),
    FIELD_AT(ST_PLAYER_NORMAL_SYNC, HelmType, 9, 1),
    FIELD_AT(ST_PLAYER_NORMAL_SYNC, ArmorType, 10, 1),
    FIELD_AT(ST_PLAYER_NORMAL_SYNC, WeaponType, 11, 1),
    FIELD_AT(ST_PLAYER_NORMAL_SYNC, HorseType, 12, 1),
    FIELD_AT(ST_PLAYER_NORMAL_SYNC, RankID, 13, 1),
    FIELD_AT(ST_PLAYER_NORMAL_SYNC, m_btSomeFlag, 14, 1),
    FIELD_AT(ST_PLAYER_NORMAL_SYNC, m_PKValue, 15, 1),
    FIELD_AT(ST_PLAYER_NORMAL_SYNC, m_Task139, 16, 1),
    FIELD_AT(ST_NPC_SYNC, ProtocolType, 0, 1),
    FIELD_AT(ST_NPC_SYNC, m_wLength, 1, 2),
    FIELD_AT(ST_NPC_SYNC, Camp, 3, 1),
    FIELD_AT(ST_NPC_SYNC, CurrentCamp, 4, 1),
    FIELD_AT(ST_NPC_SYNC, m_bySeries, 5, 1),
    FIELD_AT(ST_NPC_SYNC, CurrentLife, 6, 4),
    FIELD_AT(ST_NPC_SYNC, CurrentLifeMax, 10, 4),
    FIELD_AT(ST_NPC_SYNC, m_btMenuState, 14, 1),
    FIELD_AT(ST_NPC_SYNC, m_Doing, 15, 1),
    FIELD_AT(ST_NPC_SYNC, m_btKind, 16, 1),
    FIELD_AT(ST_NPC_SYNC, MapX, 17, 4),
    FIELD_AT(ST_NPC_SYNC, MapY, 21, 4),
    FIELD_AT(ST_NPC_SYNC, ID, 25, 4),
    FIELD_AT(ST_NPC_SYNC, NpcSettingIdx, 29, 4),
    FIELD_AT(ST_NPC_SYNC, m_IsBoss, 33, 1),
    FIELD_AT(ST_NPC_SYNC, m_szName[0], 34, 1),
    FIELD_AT(ST_NPC_NORMAL_SYNC, ProtocolType, 0, 1),
    FIELD_AT(ST_NPC_NORMAL_SYNC, ID, 1, 4),
    FIELD_AT(ST_NPC_NORMAL_SYNC, MapX, 5, 4),
    FIELD_AT(ST_NPC_NORMAL_SYNC, MapY, 9, 4),
    FIELD_AT(ST_NPC_NORMAL_SYNC, Camp, 13, 1),
    FIELD_AT(ST_NPC_NORMAL_SYNC, CurrentLife, 14, 4),
    FIELD_AT(ST_NPC_NORMAL_SYNC, CurrentLifeMax, 18, 4),
    FIELD_AT(ST_NPC_NORMAL_SYNC, Doing, 22, 1),
    FIELD_AT(ST_NPC_NORMAL_SYNC, State, 23, 1),
    FIELD_AT(ST_NPC_PLAYER_TYPE_NORMAL_SYNC, ProtocolType, 0, 1),
    FIELD_AT(ST_NPC_PLAYER_TYPE_NORMAL_SYNC, m_dwNpcID, 1, 4),
    FIELD_AT(ST_NPC_PLAYER_TYPE_NORMAL_SYNC, m_dwMapX, 5, 4),
    FIELD_AT(ST_NPC_PLAYER_TYPE_NORMAL_SYNC, m_dwMapY, 9, 4),
    FIELD_AT(ST_NPC_PLAYER_TYPE_NORMAL_SYNC, m_wOffX, 13, 2),
    FIELD_AT(ST_NPC_PLAYER_TYPE_NORMAL_SYNC, m_wOffY, 15, 2),
    FIELD_AT(ST_NPC_PLAYER_TYPE_NORMAL_SYNC, m_byDoing, 17, 1),
    FIELD_AT(ST_NPC_PLAYER_TYPE_NORMAL_SYNC, m_btCamp, 18, 1),
    FIELD_AT(ST_OBJ_ADD_SYNC, ProtocolType, 0, 1),
    FIELD_AT(ST_OBJ_ADD_SYNC, m_wLength, 1, 2),
    FIELD_AT(ST_OBJ_ADD_SYNC, m_btState, 3, 1),
    FIELD_AT(ST_OBJ_ADD_SYNC, m_nID, 4, 4),
    FIELD_AT(ST_OBJ_ADD_SYNC, m_nDataID, 8, 4),
    FIELD_AT(ST_OBJ_ADD_SYNC, m_nXpos, 12, 4),
    FIELD_AT(ST_OBJ_ADD_SYNC, m_nYpos, 16, 4),
    FIELD_AT(ST_OBJ_ADD_SYNC, m_nMoneyNum, 20, 4),
    FIELD_AT(ST_OBJ_ADD_SYNC, m_nItemID, 24, 4),
    FIELD_AT(ST_OBJ_ADD_SYNC, m_btDir, 28, 1),
    FIELD_AT(ST_OBJ_ADD_SYNC, m_btItemWidth, 29, 1),
    FIELD_AT(ST_OBJ_ADD_SYNC, m_wCurFrame, 30, 2),
    FIELD_AT(ST_OBJ_ADD_SYNC, m_btItemHeight, 32, 1),
    FIELD_AT(ST_OBJ_ADD_SYNC, m_btColorID, 33, 1),
    FIELD_AT(ST_OBJ_ADD_SYNC, m_btFlag, 34, 1),
    FIELD_AT(ST_OBJ_ADD_SYNC, m_szName[0], 35, 1),
    FIELD_AT(ST_NPC_RUN_SYNC, ProtocolType, 0, 1),
    FIELD_AT(ST_NPC_RUN_SYNC, ID, 1, 4),
    FIELD_AT(ST_NPC_RUN_SYNC, nMpsX, 5, 4),
    FIELD_AT(ST_NPC_RUN_SYNC, nMpsY, 9, 4),
    FIELD_AT(ST_NPC_RUN_SYNC, nMpsPx, 13, 4),
    FIELD_AT(ST_NPC_RUN_SYNC, nMpsPy, 17, 4),
    FIELD_AT(ST_NPC_HURT_SYNC, ProtocolType, 0, 1),
    FIELD_AT(ST_NPC_HURT_SYNC, ID, 1, 4),
    FIELD_AT(ST_NPC_HURT_SYNC, nFrames, 5, 4),
    FIELD_AT(ST_NPC_HURT_SYNC, nX, 9, 4),
    FIELD_AT(ST_NPC_HURT_SYNC, nY, 13, 4),
    FIELD_AT(ST_NPC_SKILL_SYNC, ProtocolType, 0, 1),
    FIELD_AT(ST_NPC_SKILL_SYNC, ID, 1, 4),
    FIELD_AT(ST_NPC_SKILL_SYNC, nSkillID, 5, 4),
    FIELD_AT(ST_NPC_SKILL_SYNC, nSkillLevel, 9, 4),
    FIELD_AT(ST_NPC_SKILL_SYNC, nMpsX, 13, 4),
    FIELD_AT(ST_NPC_SKILL_SYNC, nMpsY, 17, 4),
    FIELD_AT(ST_NPC_SKILL_SYNC, nMpsPx, 21, 4),
    FIELD_AT(ST_NPC_SKILL_SYNC, nMpsPy, 25, 4),
    FIELD_AT(ST_PLAYER_ATTRIBUTE_SYNC, ProtocolType, 0, 1),
    FIELD_AT(ST_PLAYER_ATTRIBUTE_SYNC, m_btAttribute, 1, 1),
    FIELD_AT(ST_PLAYER_ATTRIBUTE_SYNC, m_nBasePoint, 2, 4),
    FIELD_AT(ST_PLAYER_ATTRIBUTE_SYNC, m_nCurPoint, 6, 4),
    FIELD_AT(ST_PLAYER_ATTRIBUTE_SYNC, m_nLeavePoint, 10, 4),
    FIELD_AT(ST_PLAYER_SKILL_LEVEL_SYNC, ProtocolType, 0, 1),
    FIELD_AT(ST_PLAYER_SKILL_LEVEL_SYNC, m_nSkillID, 1, 4),
    FIELD_AT(ST_PLAYER_SKILL_LEVEL_SYNC, m_nSkillLevel, 5, 4),
    FIELD_AT(ST_PLAYER_SKILL_LEVEL_SYNC, m_nLeavePoint, 9, 4),
    FIELD_AT(ST_ITEM_SYNC, ProtocolType, 0, 1),
    FIELD_AT(ST_ITEM_SYNC, m_ID, 1, 4),
    FIELD_AT(ST_ITEM_SYNC, m_Genre, 5, 1),
    FIELD_AT(ST_ITEM_SYNC, m_Detail, 6, 1),
    FIELD_AT(ST_ITEM_SYNC, m_Particur, 7, 1),
    FIELD_AT(ST_ITEM_SYNC, m_Series, 8, 1),
    FIELD_AT(ST_ITEM_SYNC, m_Level, 9, 1),
    FIELD_AT(ST_ITEM_SYNC, m_btPlace, 10, 1),
    FIELD_AT(ST_ITEM_SYNC, m_btX, 11, 1),
    FIELD_AT(ST_ITEM_SYNC, m_btY, 12, 1),
    FIELD_AT(ST_ITEM_SYNC, m_Luck, 13, 1),
    FIELD_AT(ST_ITEM_SYNC, m_MagicLevel[0], 14, 4),
    FIELD_AT(ST_ITEM_SYNC, m_Version, 38, 4),
    FIELD_AT(ST_ITEM_SYNC, m_Durability, 42, 2),
    FIELD_AT(ST_ITEM_SYNC, m_RandomSeed, 44, 4),
    FIELD_AT(ST_PLAYER_SCRIPTACTION_SYNC, ProtocolType, 0, 1),
    FIELD_AT(ST_PLAYER_SCRIPTACTION_SYNC, m_wProtocolLong, 1, 2),
    FIELD_AT(ST_PLAYER_SCRIPTACTION_SYNC, m_nOperateType, 3, 1),
    FIELD_AT(ST_PLAYER_SCRIPTACTION_SYNC, m_bUIId, 4, 1),
    FIELD_AT(ST_PLAYER_SCRIPTACTION_SYNC, m_bOptionNum, 5, 1),
    FIELD_AT(ST_PLAYER_SCRIPTACTION_SYNC, m_bParam1, 6, 1),
    FIELD_AT(ST_PLAYER_SCRIPTACTION_SYNC, m_bParam2, 7, 1),
    FIELD_AT(ST_PLAYER_SCRIPTACTION_SYNC, m_nParam, 8, 4),
    FIELD_AT(ST_PLAYER_SCRIPTACTION_SYNC, m_nBufferLen, 12, 4),
    FIELD_AT(ST_PLAYER_SCRIPTACTION_SYNC, m_pContent[0], 16, 1),
    FIELD_AT(ST_NPC_SYNC_STATEINFO, ProtocolType, 0, 1),
    FIELD_AT(ST_NPC_SYNC_STATEINFO, m_btStateInfo[0], 1, 1),
    FIELD_AT(ST_NPC_SYNC_STATEINFO, m_ID, 21, 4),
    FIELD_AT(ST_STATE_EFFECT_SYNC, ProtocolType, 0, 1),
    FIELD_AT(ST_STATE_EFFECT_SYNC, m_wLength, 1, 2),
    FIELD_AT(ST_STATE_EFFECT_SYNC, m_dwSkillID, 3, 4),
    FIELD_AT(ST_STATE_EFFECT_SYNC, m_nLevel, 7, 4),
    FIELD_AT(ST_STATE_EFFECT_SYNC, m_nTime, 11, 4),
    FIELD_AT(ST_PLAYER_SEND_CHAT_ONE_SELECT_SYNC, ProtocolType, 0, 1),
    FIELD_AT(ST_PLAYER_SEND_CHAT_ONE_SELECT_SYNC, m_btId, 1, 1),
    FIELD_AT(ST_PLAYER_SEND_CHAT_ONE_SELECT_SYNC, m_aBtName[0], 2, 1),
    FIELD_AT(ST_PLAYER_SEND_CHAT_ONE_SELECT_SYNC, m_aBtChat[0], 36, 1),
    FIELD_AT(ST_NPC_REQUEST_COMMAND, ProtocolType, 0, 1),
    FIELD_AT(ST_NPC_REQUEST_COMMAND, ID, 1, 4),
    FIELD_AT(ST_NPC_WALK_COMMAND, ProtocolType, 0, 1),
    FIELD_AT(ST_NPC_WALK_COMMAND, nMpsX, 1, 4),
    FIELD_AT(ST_NPC_WALK_COMMAND, nMpsY, 5, 4),
    FIELD_AT(ST_NPC_RUN_COMMAND, ProtocolType, 0, 1),
    FIELD_AT(ST_NPC_RUN_COMMAND, nMpsX, 1, 4),
    FIELD_AT(ST_NPC_RUN_COMMAND, nMpsY, 5, 4),
    FIELD_AT(ST_NPC_RUN_COMMAND, nMpsPx, 9, 4),
    FIELD_AT(ST_NPC_RUN_COMMAND, nMpsPy, 13, 4),
    FIELD_AT(ST_NPC_RUN_COMMAND, nMpsTc, 17, 4),
    FIELD_AT(ST_NPC_SKILL_COMMAND, ProtocolType, 0, 1),
    FIELD_AT(ST_NPC_SKILL_COMMAND, nSkillID, 1, 4),
    FIELD_AT(ST_NPC_SKILL_COMMAND, nMpsX, 5, 4),
    FIELD_AT(ST_NPC_SKILL_COMMAND, nMpsY, 9, 4),
    FIELD_AT(ST_NPC_SKILL_COMMAND, nNpcX, 13, 4),
    FIELD_AT(ST_NPC_SKILL_COMMAND, nNpcY, 17, 4),
    FIELD_AT(ST_NPC_SKILL_COMMAND, nNpcRadius, 21, 4),
    FIELD_AT(ST_NPC_SKILL_COMMAND, nNpcTc, 25, 4),
    FIELD_AT(ST_PLAYER_ADD_BASE_ATTRIBUTE_COMMAND, ProtocolType, 0, 1),
    FIELD_AT(ST_PLAYER_ADD_BASE_ATTRIBUTE_COMMAND, m_btAttribute, 1, 1),
    FIELD_AT(ST_PLAYER_ADD_BASE_ATTRIBUTE_COMMAND, m_nAddNo, 2, 4),
    FIELD_AT(ST_PLAYER_ADD_SKILL_POINT_COMMAND, ProtocolType, 0, 1),
    FIELD_AT(ST_PLAYER_ADD_SKILL_POINT_COMMAND, m_nSkillID, 1, 4),
    FIELD_AT(ST_PLAYER_ADD_SKILL_POINT_COMMAND, m_nAddPoint, 5, 4),
    FIELD_AT(ST_PLAYER_EAT_ITEM_COMMAND, ProtocolType, 0, 1),
    FIELD_AT(ST_PLAYER_EAT_ITEM_COMMAND, m_btPlace, 1, 1),
    FIELD_AT(ST_PLAYER_EAT_ITEM_COMMAND, m_btX, 2, 1),
    FIELD_AT(ST_PLAYER_EAT_ITEM_COMMAND, m_btY, 3, 1),
    FIELD_AT(ST_PLAYER_EAT_ITEM_COMMAND, m_nItemID, 4, 4),
    FIELD_AT(ST_PLAYER_SELECTUI_COMMAND, ProtocolType, 0, 1),
    FIELD_AT(ST_PLAYER_SELECTUI_COMMAND, nSelectIndex, 1, 4),
    FIELD_AT(ST_PLAYER_DIALOG_NPC_COMMAND, ProtocolType, 0, 1),
    FIELD_AT(ST_PLAYER_DIALOG_NPC_COMMAND, nNpcId, 1, 4),
    FIELD_AT(ST_SKILL_CHANGEAURASKILL_COMMAND, ProtocolType, 0, 1),
    FIELD_AT(ST_SKILL_CHANGEAURASKILL_COMMAND, m_nAuraSkill, 1, 4),
    FIELD_AT(ST_NPC_RIDE_COMMAND, ProtocolType, 0, 1),
    FIELD_AT(ST_NPC_REVIVE_COMMAND, ProtocolType, 0, 1),
    FIELD_AT(ST_PK_APPLY_NORMAL_FLAG_COMMAND, ProtocolType, 0, 1),
    FIELD_AT(ST_PK_APPLY_NORMAL_FLAG_COMMAND, m_btFlag, 1, 1),
    FIELD_AT(ST_PLAYER_MOVE_ITEM_SELECT_COMMAND, ProtocolType, 0, 1),
    FIELD_AT(ST_PLAYER_MOVE_ITEM_SELECT_COMMAND, m_btSrcPlace, 1, 1),
    FIELD_AT(ST_PLAYER_MOVE_ITEM_SELECT_COMMAND, m_btSrcX, 2, 1),
    FIELD_AT(ST_PLAYER_MOVE_ITEM_SELECT_COMMAND, m_btSrcY, 3, 1),
    FIELD_AT(ST_PLAYER_MOVE_ITEM_SELECT_COMMAND, m_btDesPlace, 4, 1),
    FIELD_AT(ST_PLAYER_MOVE_ITEM_SELECT_COMMAND, m_btDesX, 5, 1),
    FIELD_AT(ST_PLAYER_MOVE_ITEM_SELECT_COMMAND, m_btDesY, 6, 1),
    FIELD_AT(ST_PLAYER_SEND_CHAT_ONE_SELECT_COMMAND, ProtocolType, 0, 1),
    FIELD_AT(ST_PLAYER_SEND_CHAT_ONE_SELECT_COMMAND, m_btId, 1, 1),
    FIELD_AT(ST_PLAYER_SEND_CHAT_ONE_SELECT_COMMAND, m_aBtName[0], 2, 1),
    FIELD_AT(ST_PLAYER_SEND_CHAT_ONE_SELECT_COMMAND, m_aBtChat[0], 36, 1),
    FIELD_AT(ST_NPC_WALK_SYNC, nMpsY, 9, 4),
    FIELD_AT(ST_NPC_DEATH_SYNC, ID, 1, 4),
    FIELD_AT(ST_ITEM_REMOVE_SYNC, m_ID, 1, 4),
    FIELD_AT(ST_PLAYER_EXP_SYNC, m_nExp, 1, 4),
    FIELD_AT(ST_NPC_REVIVE_SYNC, ID, 1, 4),
    FIELD_AT(ST_NPC_REVIVE_SYNC, Type, 5, 1),
    FIELD_AT(ST_PK_NORMAL_FLAG_SYNC, m_btFlag, 1, 1),
    FIELD_AT(ST_PLAYER_MOVE_ITEM_SELECT_SYNC, m_btSrcPlace, 1, 1),
    FIELD_AT(ST_PLAYER_MOVE_ITEM_SELECT_SYNC, m_btSrcY, 3, 1),
    FIELD_AT(ST_PLAYER_MOVE_ITEM_SELECT_SYNC, m_btDesPlace, 4, 1),
    FIELD_AT(ST_PLAYER_MOVE_ITEM_SELECT_SYNC, m_btDesY, 6, 1),
    FIELD_AT(ST_tagNotifyPlayerLogin, sttagPermitPlayerLogin.guid.Data1, 1, 4),
    FIELD_AT(ST_tagNotifyPlayerLogin, nIPAddr1, 50, 4),
    FIELD_AT(ST_tagNotifyPlayerLogin, nPort1, 54, 2),
    FIELD_AT(ST_tagNotifyPlayerLogin, nIPAddr2, 56, 4),
    FIELD_AT(ST_tagNotifyPlayerLogin, nPort2, 60, 2),
    FIELD_AT(ST_tagNotifyPlayerLogin, nIPAddr3, 62, 4),
    FIELD_AT(ST_tagNotifyPlayerLogin, nPort3, 66, 2),
    FIELD_AT(ST_tagNotifyPlayerLogin, nIPAddr4, 68, 4),
    FIELD_AT(ST_tagNotifyPlayerLogin, nPort4, 72, 2),
    FIELD_AT(ST_tagNotifyPlayerLogin, nIPAddr5, 74, 4),
    FIELD_AT(ST_tagNotifyPlayerLogin, nPort5, 78, 2),
    FIELD_AT(ST_tagNotifyPlayerLogin, nIPAddr6, 80, 4),
    FIELD_AT(ST_tagNotifyPlayerLogin, nPort6, 84, 2),
    FIELD_AT(ST_tagNotifyPlayerLogin, nIPAddr7, 86, 4),
    FIELD_AT(ST_tagNotifyPlayerLogin, nPort7, 90, 2),
    FIELD_AT(ST_tagNotifyPlayerLogin, nIPAddr8, 92, 4),
    FIELD_AT(ST_tagNotifyPlayerLogin, nPort8, 96, 2),
    FIELD_AT(ST_VQH_PASSWORD, szPassword[0], 0, 1),
    FIELD_AT(ST_KMagicAttrib, nAttribType, 0, 4),
    FIELD_AT(ST_KMagicAttrib, nValue[2], 12, 4),
    FIELD_AT(ST_SKILL_SEND_ALL_SYNC_DATA, SkillId, 0, 2),
    FIELD_AT(ST_SKILL_SEND_ALL_SYNC_DATA, SkillLevel, 2, 1),
    FIELD_AT(ST_SKILL_SEND_ALL_SYNC, m_sAllSkill[79].SkillLevel, 242, 1),
    FIELD_AT(ST_STATE_EFFECT_SYNC, m_MagicAttrib[9].nValue[2], 171, 4),
    FIELD_AT(ST_TProcessData, m_RoleList[2].Level, 147, 1),
    FIELD_AT(ST_KLoginAccountInfo, Password.szPassword[63], 101, 1),
    FIELD_AT(ST_tagLogicLogin, guid.Data4[7], 80, 1),
};

#undef FIELD_AT

}  // namespace

TEST(WireCodecLayout, EveryFieldLiesAtItsOffset) {
    for (const auto& c : kFieldCases) {
        // Fatal on purpose: with a wrong width or an offset too near the end, the loop below would
        // write outside the image.
        ASSERT_EQ(c.fieldWidth, c.width) << c.name;
        ASSERT_LE(c.offset + c.width, c.recordSize) << c.name;
        Bytes image(c.recordSize, 0);
        uint32_t want = 0;
        for (size_t i = 0; i < c.width; ++i) {
            // For a width of four the image gets 81 82 83 84 and the field must read 0x84838281.
            // The rising bytes show a wrong byte order, the set high bits show an unwanted sign
            // extension, and the zeros around them show a field that is read from a place even one
            // byte off.
            image[c.offset + i] = static_cast<uint8_t>(0x81 + i);
            want |= static_cast<uint32_t>(0x81 + i) << (8 * i);
        }
        EXPECT_EQ(c.probe(image), want) << c.name;
    }
}

// ---------------------------------------------------------------------------------------------
// Every record through the codec

namespace {

using AllRecords = std::tuple<
    ST_KMagicAttrib, ST_HeadDataClient, ST_ACCOUNT_BEGIN, ST_SendAccountBegin, ST_KLoginStructHead, ST_VQH_PASSWORD,
    ST_KLoginAccountInfo, ST_RoleBaseInfo, ST_TProcessData, ST_tagProtoHeader, ST_GUID, ST_tagPermitPlayerLogin,
    ST_tagNotifyPlayerLogin, ST_tagNotifyPlayerExchange, ST_tagDBSelPlayer, ST_tagLogicLogin, ST_NEW_PLAYER_COMMAND,
    ST_TProcessDataNewPlayer, ST_PING_COMMAND, ST_PING_CLIENTREPLY_COMMAND, ST_CURPLAYER_SYNC, ST_CURPLAYER_NORMAL_SYNC,
    ST_SKILL_SEND_ALL_SYNC_DATA, ST_SKILL_SEND_ALL_SYNC, ST_WORLD_SYNC, ST_PLAYER_SYNC, ST_PLAYER_NORMAL_SYNC,
    ST_NPC_SYNC, ST_NPC_NORMAL_SYNC, ST_NPC_PLAYER_TYPE_NORMAL_SYNC, ST_OBJ_ADD_SYNC, ST_NPC_WALK_SYNC, ST_NPC_RUN_SYNC,
    ST_NPC_HURT_SYNC, ST_NPC_DEATH_SYNC, ST_ITEM_REMOVE_SYNC, ST_NPC_SKILL_SYNC, ST_PLAYER_EXP_SYNC,
    ST_PLAYER_ATTRIBUTE_SYNC, ST_PLAYER_SKILL_LEVEL_SYNC, ST_ITEM_SYNC, ST_PLAYER_SCRIPTACTION_SYNC,
    ST_NPC_SYNC_STATEINFO, ST_STATE_EFFECT_SYNC, ST_NPC_REVIVE_SYNC, ST_PK_NORMAL_FLAG_SYNC,
    ST_PLAYER_MOVE_ITEM_SELECT_SYNC, ST_PLAYER_SEND_CHAT_ONE_SELECT_SYNC, ST_NPC_REQUEST_COMMAND, ST_NPC_WALK_COMMAND,
    ST_NPC_RUN_COMMAND, ST_NPC_SKILL_COMMAND, ST_PLAYER_ADD_BASE_ATTRIBUTE_COMMAND, ST_PLAYER_ADD_SKILL_POINT_COMMAND,
    ST_PLAYER_EAT_ITEM_COMMAND, ST_PLAYER_SELECTUI_COMMAND, ST_PLAYER_DIALOG_NPC_COMMAND,
    ST_SKILL_CHANGEAURASKILL_COMMAND, ST_NPC_RIDE_COMMAND, ST_NPC_REVIVE_COMMAND, ST_PK_APPLY_NORMAL_FLAG_COMMAND,
    ST_PLAYER_MOVE_ITEM_SELECT_COMMAND, ST_PLAYER_SEND_CHAT_ONE_SELECT_COMMAND>;

// Calls `f` once for each type in the list, in list order, with a value-initialized record. The
// records differ in type, so `f` must be a generic lambda, and it uses the argument just to learn
// the type. A new record is covered by both tests below as soon as it is added to the list.
template <class F> void ForEachRecord(F&& f) {
    std::apply([&](auto... records) { (f(records), ...); }, AllRecords{});
}

}  // namespace

TEST(WireCodecRecords, EveryRecordRoundTrips) {
    ForEachRecord([](auto record) {
        using T = decltype(record);
        // Every byte of the image has to survive decoding and encoding, so a field missing from a
        // record's codec would leave zeros in its place. Fields listed in a wrong order would
        // still pass, as both directions would be wrong in the same way; the offset table and the
        // golden images are there for that.
        const Bytes image = Pattern(WireSize<T>(), 11);
        EXPECT_EQ(Encode(Decode<T>(image)), image) << WireSize<T>();
    });
}

TEST(WireCodecRecords, TruncatedDecodesZeroFillAndLeaveNothingBehind) {
    ForEachRecord([](auto record) {
        using T = decltype(record);
        constexpr size_t size = WireSize<T>();
        const Bytes full = Pattern(size, 5);
        // Seeds 5 and 99 make the two images differ by 94 at every position, so no byte left over
        // from the earlier message can pass for one of the new one.
        const Bytes other = Pattern(size, 99);
        // Nothing, half, and all but the last byte. In a record of one byte the three cuts are all
        // zero.
        for (size_t n : {size_t{0}, size / 2, size - 1}) {
            T decoded = Decode<T>(other);  // an earlier message in the same instance
            GameMath::ConvertByteArrayToStructure(full, static_cast<int32_t>(n), decoded);
            // The expected image keeps each byte before the cut, even inside a number. A run
            // command of 21 bytes cut at 10 keeps the first byte of the field at offset 9 and has
            // zeros for its other three. The conversion thus differs from a bare WireReader, which
            // gives zero for a number it cannot read in full.
            Bytes want(size, 0);
            std::copy_n(full.begin(), n, want.begin());
            EXPECT_EQ(Encode(decoded), want) << "size " << size << " cut at " << n;
        }
    });
}

TEST(WireCodecRecords, DecodeTakesTheSmallestOfLengthRecordAndBuffer) {
    const Bytes walk = FromHex("56 01000000 02000000 03000000");
    struct Case {
        size_t bufferLength;
        int32_t nSize;
        const char* want;
    };
    // The bytes used are the smallest of the three lengths, with a negative length counting as
    // zero. In the third case six bytes cover the code, the id and the first byte of the next
    // field, so 02 survives and the last field is zero. With four bytes in the buffer the id has
    // only three of its own, and its missing top byte is filled with zero.
    const Case cases[] = {
        {13, 13, "56 01000000 02000000 03000000"},
        {13, 1000, "56 01000000 02000000 03000000"},  // length beyond the record and buffer
        {13, 6, "56 01000000 02000000 00000000"},
        {13, 0, "00 00000000 00000000 00000000"},
        {13, -7, "00 00000000 00000000 00000000"},
        {4, 13, "56 01000000 00000000 00000000"},  // buffer shorter than the length says
        {0, 13, "00 00000000 00000000 00000000"},
    };
    for (const auto& c : cases) {
        const Bytes buffer(walk.begin(), walk.begin() + static_cast<std::ptrdiff_t>(c.bufferLength));
        // Starts out with non-zero fields, so the zeros expected in the short cases have to be
        // written by the decoder.
        ST_NPC_WALK_SYNC sync{0x77, 9, 9, 9};
        GameMath::ConvertByteArrayToStructure(buffer, c.nSize, sync);
        EXPECT_EQ(Encode(sync), FromHex(c.want)) << c.bufferLength << " " << c.nSize;
    }
    // Bytes past the record are ignored.
    Bytes longer = walk;
    longer.push_back(0xAB);
    EXPECT_EQ(Encode(Decode<ST_NPC_WALK_SYNC>(longer)), walk);
}

TEST(WireCodecRecords, EncodingIntoAShortBufferLogsAndWritesNothing) {
    LogCapture cap;
    ST_NPC_RUN_COMMAND run;
    run.ProtocolType = c2s_npcrun;
    // One byte less than the 21 the command needs, the tightest size that must be refused.
    Bytes buffer(20, 0xEE);
    int32_t nSize = 0;
    GameMath::ConvertStructureToByteArray(run, buffer, nSize);
    // The size is reported even though nothing was written, so a caller can't take a size above
    // zero as proof that the buffer holds the message.
    EXPECT_EQ(nSize, 21);
    EXPECT_EQ(buffer, Bytes(20, 0xEE));
    EXPECT_EQ(cap.Lines(),
              std::vector<std::string>{"Loi GameMath ConvertStructureToByteArray nSize > byDataRt.Length: 21, 20"});

    // Drops the line logged above, so the last check sees only what the second encoding logs. A
    // buffer of exactly 21 bytes must be accepted in silence.
    cap.Clear();
    Bytes exact(21, 0xEE);
    GameMath::ConvertStructureToByteArray(run, exact, nSize);
    EXPECT_EQ(exact[0], c2s_npcrun);
    EXPECT_TRUE(cap.Lines().empty());
}

// ---------------------------------------------------------------------------------------------
// The bounded reader and writer on their own

TEST(WireReader, AShortReadFailsAndYieldsZerosFromThenOn) {
    const Bytes bytes = FromHex("01 0203 04");
    WireReader reader(bytes);
    // The targets start at 9, so a zero in them shows that the failed reads wrote it. The first
    // two reads use three of the four bytes, with 02 03 giving 0x0302. The third needs two and
    // finds one, and from then on the reader hands out zeros without taking the byte that is left.
    uint8_t a = 9;
    uint16_t b = 9;
    uint16_t c = 9;
    uint8_t d = 9;
    reader(a);
    reader(b);
    reader(c);  // one byte left: fails
    reader(d);  // the byte is still there, but the reader stays failed
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0x0302);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(d, 0);
    EXPECT_FALSE(reader.Ok());
}

// Byte arrays are read in one copy; a cut one keeps the bytes that were there, as a read
// byte by byte would, and the fields after it are zeros.
TEST(WireReader, AByteArrayCutShortKeepsWhatWasThere) {
    struct Case {
        const char* hex;
        std::array<uint8_t, 4> want;
        uint8_t wantAfter;
        bool ok;
    };
    // The first case fits exactly. In the second the array is complete and only the byte after it
    // fails. The third cuts the array in the middle, and the fourth has nothing to read at all.
    for (const Case& c : {Case{"01 02 03 04 05", {1, 2, 3, 4}, 5, true}, Case{"01 02 03 04", {1, 2, 3, 4}, 0, false},
                          Case{"01 02", {1, 2, 0, 0}, 0, false}, Case{"", {0, 0, 0, 0}, 0, false}}) {
        const Bytes bytes = FromHex(c.hex);
        WireReader reader(bytes);
        std::array<uint8_t, 4> field{9, 9, 9, 9};
        uint8_t after = 9;
        reader(field);
        reader(after);
        EXPECT_EQ(field, c.want) << c.hex;
        EXPECT_EQ(after, c.wantAfter) << c.hex;
        EXPECT_EQ(reader.Ok(), c.ok) << c.hex;
    }
    // A reader that has failed already yields zeros, bytes left or not.
    const Bytes bytes = FromHex("0102 0304");
    WireReader reader(bytes);
    uint32_t wide = 9;
    std::array<uint8_t, 2> field{9, 9};
    reader(wide);
    reader(field);
    EXPECT_EQ(field, (std::array<uint8_t, 2>{0, 0}));
}

TEST(WireReader, SignedFieldsKeepTheirBitPattern) {
    // The bytes are a one-byte -1, then -2 in two bytes and -2 in four. They are used up exactly,
    // so the reader must still be good after the last read.
    const Bytes bytes = FromHex("ff fe ff feffffff");
    WireReader reader(bytes);
    int8_t a = 0;
    int16_t b = 0;
    int32_t c = 0;
    reader(a);
    reader(b);
    reader(c);
    EXPECT_TRUE(reader.Ok());
    EXPECT_EQ(a, -1);
    EXPECT_EQ(b, -2);
    EXPECT_EQ(c, -2);
}

TEST(WireWriter, AFieldThatDoesNotFitIsNotWritten) {
    // Room for the first number and one byte more. The two-byte value does not fit, and not even
    // its first byte may be written. The single byte after it would fit, but the writer has failed
    // by then and refuses it too: the fifth byte stays 0xEE and the offset stays at 4.
    Bytes bytes(5, 0xEE);
    WireWriter writer(bytes);
    writer(uint32_t{0x04030201});
    writer(uint16_t{0x0605});
    writer(uint8_t{7});
    EXPECT_FALSE(writer.Ok());
    EXPECT_EQ(bytes, FromHex("01020304 ee"));
    EXPECT_EQ(writer.Offset(), 4u);
}
