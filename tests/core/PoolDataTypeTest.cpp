/*
 * Checks that a pool's Create leaves its buffers sized, its records zeroed and a text generator in
 * place, and that commands encode into the one shared write buffer. Two visitors are passed to
 * Records, which calls them with one record after another: the first dirties the records, the
 * second encodes them and looks for anything but zeros.
 */
#include "core/GameMath.h"
#include "core/PoolDataType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

struct ExpectAllZero {
    template <class T> void operator()(T& record) {
        // Starting from 0xEE makes a byte the encoder did not write fail the check, as a byte left
        // non-zero in the record would.
        std::vector<uint8_t> bytes(WireSize<T>(), 0xEE);
        int32_t nSize = 0;
        GameMath::ConvertStructureToByteArray(record, bytes, nSize);
        EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; })) << WireSize<T>();
        ++count;
    }
    int count = 0;
};

struct Scribble {
    template <class T> void operator()(T& record) {
        // Decoding a full image of 0x5A puts a non-zero value in the record's wire bytes, so zeros
        // found later must come from Create.
        std::vector<uint8_t> bytes(WireSize<T>(), 0x5A);
        GameMath::ConvertByteArrayToStructure(bytes, static_cast<int32_t>(bytes.size()), record);
    }
};

class FixedWidthGenerator final : public TextGenerator {
public:
    float GetPreferredWidth(std::string_view text, const ST_TextGenerationSettings& s) override {
        // Width is bytes times font size: "abc" at size 10 gives 3 * 10 = 30, a number that shows
        // which generator the pool uses.
        return static_cast<float>(text.size() * static_cast<size_t>(s.nFontSize));
    }
    float GetPreferredHeight(std::string_view, const ST_TextGenerationSettings& s) override {
        return static_cast<float>(s.nFontSize);
    }
};

}  // namespace

TEST(PoolDataType, CreateMakesBuffersOnceAndZeroesEveryRecord) {
    auto pool = std::make_unique<PoolDataType>();
    Scribble scribble;
    pool->Records(scribble);
    pool->m_strString = "TrangThai";
    pool->Create();

    EXPECT_TRUE(pool->m_strString.empty());
    EXPECT_EQ(pool->m_byReadDataNetWorkClient.size(), 1048576u);
    EXPECT_EQ(pool->m_byWriteDataNetWorkClient.size(), 1024u);
    ExpectAllZero check;
    pool->Records(check);
    // The count guards against a visit that skips records, since a record never visited would also
    // never fail.
    EXPECT_EQ(check.count, 47);
    EXPECT_EQ(GameMath::ConvertByteToString(pool->stNpcSync.m_szName), "");
    ASSERT_NE(pool->m_tgTextGenerator, nullptr);
    EXPECT_EQ(pool->m_tgTextGenerator->GetPreferredWidth("abc", {}), 0.0f);
}

TEST(PoolDataType, CreateTakesTheInterfacesTextGenerator) {
    PoolDataType pool;
    pool.Create(std::make_unique<FixedWidthGenerator>());
    ST_TextGenerationSettings settings;
    settings.nFontSize = 10;
    EXPECT_EQ(pool.m_tgTextGenerator->GetPreferredWidth("abc", settings), 30.0f);
}

TEST(PoolDataType, EveryCommandFitsTheWriteBuffer) {
    PoolDataType pool;
    pool.Create();
    // A sender encodes its reused record into the one write buffer; the largest is the chat line.
    pool.stNpcSkillCommand.nSkillID = 53;
    int32_t nSize = 0;
    pool.stNpcRunCommand.ProtocolType = c2s_npcrun;
    GameMath::ConvertStructureToByteArray(pool.stNpcRunCommand, pool.m_byWriteDataNetWorkClient, nSize);
    EXPECT_EQ(nSize, 21);
    EXPECT_EQ(pool.m_byWriteDataNetWorkClient[0], c2s_npcrun);
    EXPECT_EQ(pool.stNpcSkillCommand.nSkillID, 53);  // another sender's record is untouched
    GameMath::ConvertStructureToByteArray(pool.stPlayerSendChatOneSelectCommand, pool.m_byWriteDataNetWorkClient,
                                          nSize);
    // One code byte, one id byte, 34 bytes of name and 94 of chat make 130, well inside the
    // 1024-byte buffer.
    EXPECT_EQ(nSize, 130);
    static_assert(WireSize<ST_PLAYER_SEND_CHAT_ONE_SELECT_COMMAND>() <= PoolDataType::MAX_SIZE_PACKET);
}
