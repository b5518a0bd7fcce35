// The game server's bytes through the real network agent: the client on a scripted link in
// the socket's place takes them in receives of any size spread over a few fixed steps, and
// each fixed step the agent's game
// reader cuts the frames into messages and calls the handlers the message rows register (a
// row with a handler is all it takes for a new handler to be fuzzed here). A connection that
// a handler or the reader leaves is followed by a fresh one, so the rest of the input is read
// too. Checked on top of the sanitizers: every handler is handed its own message and nothing
// past it, the receive buffer stays in bounds, every frame the client sends is whole and
// carries the connection's key, and a connect goes only to an address a game server can have.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "core/MainNetAgent.h"
#include "core/NetWorkClient.h"
#include "FuzzSupport.h"
#include "platform/Log.h"
#include "support/LinkedAgent.h"

namespace {

using testsupport::LinkedAgent;

constexpr uint32_t kServerKey = 0x9A3C5E71u;
constexpr uint32_t kClientKey = 0x2468ACE1u;

struct ST_Walk {
    LinkedAgent agent;
    // The handlers the agent registered, by code; the table itself holds the check below.
    MainNetAgent::ProtocolProcessFunc aFcReal[MainNetAgent::PROTOCOL_FUNC_COUNT] = {};
    int nConnectsSeen = 0;
};

ST_Walk* g_walk = nullptr;

bool CheckedHandler(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize) {
    FuzzSupport::Check(!byDataRt.empty() && nSize >= 1 && static_cast<size_t>(nSize) == byDataRt.size());
    const MainNetAgent::ProtocolProcessFunc fcReal = g_walk->aFcReal[byDataRt[0]];
    FuzzSupport::Check(fcReal != nullptr);
    return fcReal(agent, byDataRt, nSize);
}

void CheckSent(std::span<const uint8_t> frame) {
    FuzzSupport::Check(frame.size() >= static_cast<size_t>(NetWorkClient::HEAD_SIZE));
    FuzzSupport::Check(FuzzSupport::Le16(frame, 0) == frame.size());
    FuzzSupport::Check(FuzzSupport::Le32(frame, 2) == kClientKey);
    if (frame.size() > 6 && frame[6] == c2s_ping) FuzzSupport::Check(frame.size() == 6 + 9);
}

void CheckConnects() {
    const testsupport::ScriptedLink& link = *g_walk->agent.link;
    if (link.Connects() == g_walk->nConnectsSeen) return;
    g_walk->nConnectsSeen = link.Connects();
    FuzzSupport::Check(link.ConnectPort() != 0 && FuzzSupport::IsGameServerText(link.ConnectIp()));
}

// A game connection with its keys, as after the logic login. A run starts on a world made
// afresh; a connection later in the run follows on the world the game left (a server change
// or a reconnect has reset it as the game resets it).
void Begin(bool bFresh) {
    LinkedAgent& a = g_walk->agent;
    if (bFresh) a.Reset();
    else a.End();
    FuzzSupport::Check(a.Open());
    g_walk->nConnectsSeen = a.link->Connects();
    const auto key = LinkedAgent::KeyPacket(kServerKey, kClientKey);
    FuzzSupport::Check(a.link->Deliver(key) == key.size());
    FuzzSupport::Check(a.Client().GetStatus() == ns_ConnectSVSuccess);
    a.world.agent->m_mnAgentStatus = ma_NetGame;
}

void Step() {
    LinkedAgent& a = g_walk->agent;
    a.RunFrame();
    // A lost connection is noticed by the reader on the next step, which starts the reconnect.
    if (a.Client().GetStatus() == ns_ConnectError && a.world.agent->m_mnAgentStatus == ma_NetGame) a.RunFrame();
    CheckConnects();
    const int nHeld = a.Client().GetSizeDataClient();
    FuzzSupport::Check(nHeld >= 0 && nHeld <= NetWorkClient::SIZE_DATA_CLIENT);
    if (a.world.agent->m_mnAgentStatus != ma_NetGame) Begin(false);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::QuietSetUp();
    g_walk = new ST_Walk();
    MainNetAgent& agent = *g_walk->agent.world.agent;
    for (int32_t code = 0; code < MainNetAgent::PROTOCOL_FUNC_COUNT; ++code) {
        g_walk->aFcReal[code] = agent.GetProtocolProcessFunc(code);
        if (g_walk->aFcReal[code]) agent.SetProtocolProcessFunc(code, &CheckedHandler);
    }
    g_walk->agent.onSent = &CheckSent;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    Begin(true);
    // The first byte cuts the rest into receives, the second spreads them over a few fixed
    // steps, as a server's bytes arrive between the steps of the game.
    const std::span<const uint8_t> stream(data + 2, size - 2);
    const FuzzSupport::ST_Receives receives = FuzzSupport::Receives(stream.size(), data[0], data[1]);
    g_walk->agent.Feed(stream, receives.nPiece, receives.nPerStep, &Step);
    // What a world synchronisation put back is read by the following steps, as long as they
    // take something.
    for (int i = 0; i < 64; ++i) {
        const int nHeld = g_walk->agent.Client().GetSizeDataClient();
        if (nHeld < 3) break;
        Step();
        if (g_walk->agent.Client().GetSizeDataClient() == nHeld) break;
    }
    g_walk->agent.End();
    return 0;
}
