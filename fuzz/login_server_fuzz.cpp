// A login server's bytes through the real client and agent: the key packet and the frames
// after it arrive in receives of any size on a scripted link in the socket's place; once the
// keys are in, the account login goes out scrambled under them, and each fixed step the login
// reader hands its frames to the real handlers (login result, character list, hand-over to a
// game server) with the login screens behind them. The first input byte gives the size of
// the receives, the second how many steps they are spread over and the stage of an automatic
// reconnect the answers arrive in. A connection that the handlers leave is
// followed by a fresh one, whose key packet is the next 34 bytes.
// Checked on top of the sanitizers: the scrambled login unscrambles, under the keys of the key
// packet, to the frame the client meant; every other frame is whole and carries the key; a
// connect goes only to an address a game server can have.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "core/MainNetAgent.h"
#include "core/NetWorkClient.h"
#include "support/LinkedAgent.h"

namespace {

using testsupport::LinkedAgent;

constexpr std::string_view kAccount = "fuzzacc";
constexpr std::string_view kDigest = "0123456789ABCDEF0123456789ABCDEF";
constexpr std::array<int32_t, 4> kStages = {MainNetAgent::AR_NONE, MainNetAgent::AR_WAIT_LOGIN,
                                            MainNetAgent::AR_WAIT_ROLES, MainNetAgent::AR_WAIT_GAME};

struct ST_Login {
    LinkedAgent agent;
    int32_t nStage = MainNetAgent::AR_NONE;
    // The key packet of the current connection, from the input.
    uint32_t uServerKey = 0;
    uint32_t uClientKey = 0;
    bool bKeys = false;
    bool bLoginExpected = false;
    int nConnectsSeen = 0;
};

ST_Login* g_login = nullptr;

// Undoes the scramble: each byte had C[k] added, S[k] taken away and P[k] added.
void CheckScrambledLogin(std::span<const uint8_t> frame) {
    const uint32_t s = ~g_login->uServerKey;
    const uint32_t c = ~g_login->uClientKey;
    const uint32_t p = s * c;
    std::array<uint8_t, 6 + 1 + 114> plain{};
    FuzzSupport::Check(frame.size() == plain.size());
    for (size_t i = 0; i < frame.size(); ++i) {
        const unsigned shift = 8u * static_cast<unsigned>(i % 4);
        plain[i] =
            static_cast<uint8_t>(frame[i] - ((c >> shift) & 0xFFu) + ((s >> shift) & 0xFFu) - ((p >> shift) & 0xFFu));
    }
    FuzzSupport::Check(FuzzSupport::Le16(plain, 0) == plain.size());
    FuzzSupport::Check(FuzzSupport::Le32(plain, 2) == g_login->uClientKey);
    FuzzSupport::Check(plain[6] == c2s_login);
    FuzzSupport::Check(FuzzSupport::Le16(plain, 7) == 114);
    // The account field follows the record's six-byte head.
    for (size_t i = 0; i < 32; ++i)
        FuzzSupport::Check(plain[13 + i] == (i < kAccount.size() ? static_cast<uint8_t>(kAccount[i]) : 0));
}

void CheckSent(std::span<const uint8_t> frame) {
    if (g_login->bLoginExpected) {
        g_login->bLoginExpected = false;
        CheckScrambledLogin(frame);
        return;
    }
    FuzzSupport::Check(frame.size() >= static_cast<size_t>(NetWorkClient::HEAD_SIZE));
    FuzzSupport::Check(FuzzSupport::Le16(frame, 0) == frame.size());
    FuzzSupport::Check(FuzzSupport::Le32(frame, 2) == g_login->uClientKey);
}

// A login connection waiting for its key packet: on a world made afresh at the start of a run,
// on the one the game left for a connection later in it.
void Begin(bool bFresh) {
    LinkedAgent& a = g_login->agent;
    if (bFresh) a.Reset();
    else a.End();
    FuzzSupport::Check(a.Open());
    g_login->nConnectsSeen = a.link->Connects();
    g_login->bKeys = false;
    a.world.agent->m_nAutoReconnectLoginAndGame = g_login->nStage;
}

// part: this connection's share of the stream, which opens with its key packet.
void Step(std::span<const uint8_t> part) {
    LinkedAgent& a = g_login->agent;
    MainNetAgent& agent = *a.world.agent;
    if (!g_login->bKeys && a.Client().GetStatus() == ns_ConnectSVSuccess) {
        const std::span<const uint8_t> key = part.first(LinkedAgent::KEY_PACKET_SIZE);
        g_login->uServerKey = FuzzSupport::Le32(key, 10);
        g_login->uClientKey = FuzzSupport::Le32(key, 14);
        g_login->bKeys = true;
        agent.m_mnAgentStatus = ma_NetLogin;
        g_login->bLoginExpected = true;
        agent.LoginAccount(std::string(kAccount), std::string(kDigest));
        a.DrainSends();
        FuzzSupport::Check(!g_login->bLoginExpected);
    }
    a.RunFrame();
    const testsupport::ScriptedLink& link = *a.link;
    if (link.Connects() != g_login->nConnectsSeen) {
        g_login->nConnectsSeen = link.Connects();
        FuzzSupport::Check(link.ConnectPort() != 0 && FuzzSupport::IsGameServerText(link.ConnectIp()));
    }
    const int nHeld = a.Client().GetSizeDataClient();
    FuzzSupport::Check(nHeld >= 0 && nHeld <= NetWorkClient::SIZE_DATA_CLIENT);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::QuietSetUp();
    g_login = new ST_Login();
    g_login->agent.onSent = &CheckSent;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    std::span<const uint8_t> stream(data + 2, size - 2);
    const FuzzSupport::ST_Receives receives = FuzzSupport::Receives(stream.size(), data[0], data[1]);
    g_login->nStage = kStages[(data[1] >> 3) % kStages.size()];
    LinkedAgent& a = g_login->agent;
    Begin(true);
    // Each connection takes the stream from where the one before it ended.
    for (int nConnection = 0; nConnection < 8 && !stream.empty(); ++nConnection) {
        const std::span<const uint8_t> part = stream;
        const size_t nTaken = a.Feed(part, receives.nPiece, receives.nPerStep, [part] { Step(part); });
        if (nTaken == 0) break;
        stream = stream.subspan(nTaken);
        if (a.world.agent->m_mnAgentStatus != ma_NetLogin) Begin(false);
    }
    a.End();
    return 0;
}
