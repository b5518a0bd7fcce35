/*
 * Feeds raw bytes to a client with no connection and checks how it cuts them into frames, bounds
 * its receive buffer and scrambles outgoing bytes. A frame opens with a two-byte little-endian
 * length that counts itself, so 0500 AABBCC holds three body bytes. Tests append through Add or
 * push back through AddBegin, take bodies with ReadDataClient, then compare the bytes still held,
 * the status and the log. A LogCapture has to exist before the call whose lines it checks.
 */
#include "core/NetWorkClient.h"

#include "platform/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using platform::LogCapture;
using Bytes = std::vector<uint8_t>;

namespace {

// Digits are read in pairs, so "0500 AABBCC" gives 05 00 AA BB CC. Keep spaces between pairs, not
// inside them; a lone digit at the end is dropped by the loop bound.
Bytes Hex(const std::string& text) {
    Bytes out;
    for (size_t i = 0; i + 1 < text.size();) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        out.push_back(static_cast<uint8_t>(std::stoul(text.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return out;
}

class NetWorkClientFraming : public ::testing::Test {
protected:
    void SetUp() override {
        client = std::make_unique<NetWorkClient>();
        client->Create();
        // Sized for the largest body, so a read in these tests fails for want of room only where a
        // smaller destination is passed on purpose.
        body.assign(NetWorkClient::MAX_SIZE_FRAME_BODY, 0);
    }
    void Add(const Bytes& b) { client->AddDataClient(b, static_cast<int>(b.size())); }
    void AddBegin(const Bytes& b) { client->AddDataClientBegin(b, static_cast<int>(b.size())); }
    // The body buffer is reused by each read, so the n bytes just taken are copied out before the
    // next one. The loop ends on the first false, which may mean an incomplete frame as well as an
    // empty buffer.
    std::vector<Bytes> TakeAll() {
        std::vector<Bytes> out;
        int n = 0;
        while (client->ReadDataClient(body, n)) out.emplace_back(body.begin(), body.begin() + n);
        return out;
    }

    std::unique_ptr<NetWorkClient> client;
    Bytes body;
};

TEST_F(NetWorkClientFraming, FramesAreTakenWholeAndInOrder) {
    struct Case {
        const char* name;
        std::vector<Bytes> receives;
        // Entry i lists the frames that become readable after receive i, so this needs as many
        // entries as receives; the loop indexes it without a check.
        std::vector<std::vector<Bytes>> takenAfterEach;
        int heldAtEnd;
    };
    const Case cases[] = {
        {"one whole frame", {Hex("0500 AABBCC")}, {{Hex("AABBCC")}}, 0},
        {"split over three receives", {Hex("05"), Hex("00AA"), Hex("BBCC")}, {{}, {}, {Hex("AABBCC")}}, 0},
        {"two frames in one receive", {Hex("0300 01 0400 0203")}, {{Hex("01"), Hex("0203")}}, 0},
        {"exactly two bytes held", {Hex("0300")}, {{}}, 2},
        {"three bytes holding length three", {Hex("0300 7F")}, {{Hex("7F")}}, 0},
        {"a frame and a half, then the rest",
         {Hex("0400 0102 0500 09"), Hex("0807")},
         {{Hex("0102")}, {Hex("090807")}},
         0},
        {"length counts past what is held", {Hex("FFFF 00")}, {{}}, 3},
    };
    for (const Case& c : cases) {
        // gtest runs SetUp once per test, so the loop calls it again to give each case a new
        // client with nothing held over.
        SetUp();
        for (size_t i = 0; i < c.receives.size(); ++i) {
            Add(c.receives[i]);
            EXPECT_EQ(TakeAll(), c.takenAfterEach[i]) << c.name << " after receive " << i;
        }
        EXPECT_EQ(client->GetSizeDataClient(), c.heldAtEnd) << c.name;
    }
}

// Three is the smallest length accepted: two length bytes and one body byte. With 0, 1 or 2 the
// reader could not find where the next frame starts, so the whole connection is dropped, not just
// the frame.
TEST_F(NetWorkClientFraming, FrontLengthBelowThreeStopsTheConnection) {
    for (const char* front : {"0000 11", "0100 11", "0200 11"}) {
        SetUp();
        LogCapture cap;
        Add(Hex(front));
        // A value no read would produce, to show that a refused read leaves the size argument
        // untouched.
        int n = -1;
        EXPECT_FALSE(client->ReadDataClient(body, n)) << front;
        EXPECT_EQ(n, -1) << front;
        EXPECT_TRUE(cap.ContainsText("Loi NetWorkClient ReadDataClient wLen = ")) << front;
        EXPECT_TRUE(cap.Contains("Stop Client !")) << front;
        EXPECT_EQ(client->GetSizeDataClient(), 0) << front;
        EXPECT_EQ(client->GetStatus(), ns_ConnectError) << front;
        // Nothing is left to trip over again: the reader does not spin on it.
        EXPECT_FALSE(client->ReadDataClient(body, n)) << front;
    }
}

// The cases differ in the room that taken frames leave in front. Taking 0600 AABBCCDD frees six
// bytes, enough for the four put back; taking 0300 09 frees three, too few for six, so the held
// bytes must move without being lost or reordered.
TEST_F(NetWorkClientFraming, PushBackPutsBytesBeforeThoseHeld) {
    struct Case {
        const char* name;
        Bytes held;  // appended first
        int takeFirst;  // frames taken before the push-back (leaves room in front)
        Bytes putBack;
        std::vector<Bytes> want;
    };
    const Case cases[] = {
        {"onto an empty buffer", {}, 0, Hex("0400 EEFF"), {Hex("EEFF")}},
        {"no room in front", Hex("0300 01"), 0, Hex("0400 EEFF"), {Hex("EEFF"), Hex("01")}},
        {"room left by a taken frame", Hex("0600 AABBCCDD 0300 01"), 1, Hex("0400 EEFF"), {Hex("EEFF"), Hex("01")}},
        {"more than the room in front", Hex("0300 09 0300 01"), 1, Hex("0600 11223344"), {Hex("11223344"), Hex("01")}},
    };
    for (const Case& c : cases) {
        SetUp();
        Add(c.held);
        int n = 0;
        for (int i = 0; i < c.takeFirst; ++i) ASSERT_TRUE(client->ReadDataClient(body, n)) << c.name;
        const int before = client->GetSizeDataClient();
        AddBegin(c.putBack);
        EXPECT_EQ(client->GetSizeDataClient(), before + static_cast<int>(c.putBack.size())) << c.name;
        EXPECT_EQ(TakeAll(), c.want) << c.name;
    }
}

TEST_F(NetWorkClientFraming, ReceiveBufferNeverOverflows) {
    // Fills the buffer exactly with 65536 frames of 16 bytes. The first body byte is the frame
    // number modulo 256, which lets the checks below spot a lost or moved frame.
    Bytes full(NetWorkClient::SIZE_DATA_CLIENT);
    for (size_t i = 0; i < full.size(); i += 16) {
        full[i] = 16;
        full[i + 1] = 0;
        full[i + 2] = static_cast<uint8_t>(i / 16);
    }
    {
        LogCapture cap;
        Add(full);
        EXPECT_EQ(client->GetSizeDataClient(), NetWorkClient::SIZE_DATA_CLIENT);
        EXPECT_TRUE(cap.Lines().empty());
        // Filling to the last byte is allowed and quiet. One byte more stops the client and
        // discards what was held, not just the new byte.
        Add(Hex("01"));
        EXPECT_TRUE(cap.ContainsText("Loi NetWorkClient AddDataClient nSizeDataClient = 1048576 nSizeAdd = 1"));
        EXPECT_TRUE(cap.Contains("Stop Client !"));
        EXPECT_EQ(client->GetSizeDataClient(), 0);
    }
    {
        // After frames are taken from the front, an append that fits only after compaction
        // keeps every byte in order.
        Add(full);
        // Two frames taken free 32 bytes in front while the end of the buffer is still full, so
        // the 16 added bytes need the held ones moved down first.
        int n = 0;
        ASSERT_TRUE(client->ReadDataClient(body, n));
        ASSERT_TRUE(client->ReadDataClient(body, n));
        Add(Hex("1000 AA 00000000000000000000000000"));
        EXPECT_EQ(client->GetSizeDataClient(), NetWorkClient::SIZE_DATA_CLIENT - 16);
        const auto frames = TakeAll();
        // 65536 frames less the two taken, plus the new one. The first left is number 2, and index
        // 65533 is the old last frame, 65535, whose mark is 255.
        ASSERT_EQ(frames.size(), 65535u);
        EXPECT_EQ(frames.front()[0], 2);
        EXPECT_EQ(frames[65533][0], 255);
        EXPECT_EQ(frames.back()[0], 0xAA);
    }
    {
        LogCapture cap;
        Add(full);
        // Pushing back has the same limit and the same outcome as appending: stop, and an empty
        // buffer.
        AddBegin(Hex("0300 01"));
        EXPECT_TRUE(cap.ContainsText("Loi NetWorkClient AddDataClientBegin nSizeDataClient = 1048576 nSizeAdd = 3"));
        EXPECT_EQ(client->GetSizeDataClient(), 0);
    }
}

TEST_F(NetWorkClientFraming, CompactionKeepsTheHeldBytes) {
    Add(Hex("0300 01 0300 02 0400 0304"));
    int n = 0;
    ASSERT_TRUE(client->ReadDataClient(body, n));
    // The taken frame's three bytes go away and the other 3 + 4 = 7 stay readable, so compaction
    // must not change the held size.
    client->CompactDataClient();
    EXPECT_EQ(client->GetSizeDataClient(), 7);
    EXPECT_EQ(TakeAll(), (std::vector<Bytes>{Hex("02"), Hex("0304")}));
}

TEST_F(NetWorkClientFraming, TooSmallDestinationLeavesTheFrameHeld) {
    LogCapture cap;
    Add(Hex("0700 0102030405"));
    Bytes small(4);
    int n = -1;
    // The five body bytes do not fit in four. Unlike a bad length this is no reason to stop: all
    // seven bytes stay held and a larger buffer can still take the frame.
    EXPECT_FALSE(client->ReadDataClient(small, n));
    EXPECT_TRUE(cap.ContainsText("Loi NetWorkClient ReadDataClient nSize = 5"));
    EXPECT_EQ(client->GetSizeDataClient(), 7);
    EXPECT_EQ(TakeAll(), std::vector<Bytes>{Hex("0102030405")});
}

// The size check comes before the connection check: 1019 is logged even with no connection, while
// 1018 fails without a line. The limit is 1024 less the six header bytes.
TEST_F(NetWorkClientFraming, WritesAreRefusedBeforeAKeyPacket) {
    struct Case {
        int size;
        bool encrypt;
        const char* line;
    };
    const Case cases[] = {
        {1019, false, "Write Erro: 1019"},
        {1019, true, "Write Erro: 1019"},
        {5000, false, "Write Erro: 5000"},
        {1018, false, nullptr},  // within the limit, but not connected: false, and quiet
        {1018, true, nullptr},
        {0, false, nullptr},
    };
    const Bytes payload(5000, 0x33);
    for (const Case& c : cases) {
        LogCapture cap;
        const bool sent =
            c.encrypt ? client->WriteDataClientEncrypt(payload, c.size) : client->WriteDataClient(payload, c.size);
        EXPECT_FALSE(sent) << c.size;
        if (c.line) {
            EXPECT_EQ(cap.Lines(), std::vector<std::string>{c.line}) << c.size;
        } else {
            EXPECT_TRUE(cap.Lines().empty()) << c.size;
        }
    }
    // Refused writes must not move the send position.
    EXPECT_EQ(client->GetNumWailDataSend(), 0);
}

TEST_F(NetWorkClientFraming, StopOnAStoppedClientOnlyLogsAgain) {
    LogCapture cap;
    client->StopClient();
    client->StopClient();
    // Stopping twice is allowed; the second call logs its line again and leaves the status as it
    // was.
    EXPECT_EQ(cap.Lines(), (std::vector<std::string>{"Stop Client !", "Stop Client !"}));
    EXPECT_EQ(client->GetStatus(), ns_ConnectError);
}

TEST(NetWorkClientScramble, TransformsHeaderAndPayloadByteByByte) {
    // The keys are the kept ones (complements of what the key packet carried). The deltas per
    // byte position mod 4 are C[k] - S[k] + P[k], worked out by hand:
    //   C = 0x04030201, S = 0x01010101, P = C * S = 0x0A060301 -> +01 +04 +08 +0D
    //   C = S = 0xFFFFFFFF, P = 1 (mod 2^32)                   -> +01 +00 +00 +00
    struct Case {
        uint32_t server, client;
        const char* plain;
        const char* scrambled;
    };
    const Case cases[] = {
        {0x01010101u, 0x04030201u, "0A00 FEFDFCFB 10FF0080", "0B04060A FDFF180C 0184"},
        {0xFFFFFFFFu, 0xFFFFFFFFu, "0700 00000000 00", "08000000 010000"},
    };
    for (const Case& c : cases) {
        Bytes frame = Hex(c.plain);
        // Each byte wraps on its own with no carry into the next: FE + 08 gives 06. The deltas
        // start over at position 4, where FC + 01 gives FD.
        NetWorkClient::LoginScramble(frame, c.server, c.client);
        EXPECT_EQ(frame, Hex(c.scrambled)) << c.plain;
    }
}

}  // namespace
