// Feeds arbitrary bytes to the record codec and the text conversions, the parts of the game
// that see server bytes first. The first byte picks a record; every decode must stay within
// the input, and re-encoding must give back the input's prefix with zeros after it.
#include "core/GameMath.h"
#include "core/ProtocolDef.h"
#include "core/TextCodec.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using ServerRecords =
    std::tuple<ST_KLoginAccountInfo, ST_TProcessData, ST_tagNotifyPlayerLogin, ST_tagNotifyPlayerExchange,
               ST_PING_COMMAND, ST_CURPLAYER_SYNC, ST_CURPLAYER_NORMAL_SYNC, ST_SKILL_SEND_ALL_SYNC, ST_WORLD_SYNC,
               ST_PLAYER_SYNC, ST_PLAYER_NORMAL_SYNC, ST_NPC_SYNC, ST_NPC_NORMAL_SYNC, ST_NPC_PLAYER_TYPE_NORMAL_SYNC,
               ST_OBJ_ADD_SYNC, ST_NPC_WALK_SYNC, ST_NPC_RUN_SYNC, ST_NPC_HURT_SYNC, ST_NPC_DEATH_SYNC,
               ST_ITEM_REMOVE_SYNC, ST_NPC_SKILL_SYNC, ST_PLAYER_EXP_SYNC, ST_PLAYER_ATTRIBUTE_SYNC,
               ST_PLAYER_SKILL_LEVEL_SYNC, ST_ITEM_SYNC, ST_PLAYER_SCRIPTACTION_SYNC, ST_NPC_SYNC_STATEINFO,
               ST_STATE_EFFECT_SYNC, ST_NPC_REVIVE_SYNC, ST_PK_NORMAL_FLAG_SYNC, ST_PLAYER_MOVE_ITEM_SELECT_SYNC,
               ST_PLAYER_SEND_CHAT_ONE_SELECT_SYNC>;

template <class T> void CheckRecord(std::span<const uint8_t> message) {
    T record;
    GameMath::ConvertByteArrayToStructure(message, static_cast<int32_t>(message.size()), record);
    std::vector<uint8_t> encoded(WireSize<T>());
    int32_t nSize = 0;
    GameMath::ConvertStructureToByteArray(record, encoded, nSize);
    const size_t n = std::min(message.size(), encoded.size());
    if (std::memcmp(encoded.data(), message.data(), n) != 0) std::abort();
    for (size_t i = n; i < encoded.size(); ++i)
        if (encoded[i] != 0) std::abort();
}

template <size_t... I> void CheckByIndex(size_t index, std::span<const uint8_t> message, std::index_sequence<I...>) {
    ((index == I ? CheckRecord<std::tuple_element_t<I, ServerRecords>>(message) : void()), ...);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::span<const uint8_t> message(data + 1, size - 1);
    constexpr size_t kCount = std::tuple_size_v<ServerRecords>;
    CheckByIndex(data[0] % kCount, message, std::make_index_sequence<kCount>{});

    const int32_t nLen = static_cast<int32_t>(data[0]) - 16;
    if (GameMath::ConvertByteToString(message, nLen).size() > message.size()) std::abort();
    const std::u16string unicode = GameMath::ConvertByteToStringUnicode(message);
    const std::string utf8 = TextCodec::Utf16ToUtf8(unicode);
    // The round trip only turns lone surrogates into U+FFFD, one unit for one unit.
    if (TextCodec::Utf8ToUtf16(utf8).size() != unicode.size()) std::abort();
    const std::string_view asText(reinterpret_cast<const char*>(message.data()), message.size());
    (void)TextCodec::Utf8ToUtf16(asText);
    (void)TextCodec::Utf8ToText8(asText);
    (void)TextCodec::Utf16Units(asText);
    return 0;
}
