// The game server's bytes through the real network agent: the client on a scripted link in
// the socket's place takes them in receives of any size spread over a few fixed steps, and
// each fixed step the agent's game
// reader cuts the frames into messages and calls the handlers the message rows register (a
// row with a handler is all it takes for a new handler to be fuzzed here). A connection that
// a handler or the reader leaves is followed by a fresh one, so the rest of the input is read
// too. Checked on top of the sanitizers: every handler is handed its own message and nothing
// past it, the receive buffer stays in bounds, every frame the client sends is whole and
// carries the connection's key, a connect goes only to an address a game server can have,
// and the world (pools of characters, missiles and ground objects, a map of 2 x 2 regions with
// the own character bound) holds no more objects after a run than before it.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include <stdlib.h>

#include "core/MainNetAgent.h"
#include "core/NetWorkClient.h"
#include "FuzzSupport.h"
#include "platform/Log.h"
#include "platform/content/Resources.h"
#include "support/LinkedAgent.h"
#include "support/WorldBench.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"
#include "world/MapWorld.h"
#include "world/Npc.h"

namespace {

using testsupport::LinkedAgent;

constexpr uint32_t kServerKey = 0x9A3C5E71u;
constexpr uint32_t kClientKey = 0x2468ACE1u;

// The templates of the world's pools and of an item, in a folder of the run's own, so that the
// world owner has characters, missiles and ground objects and the item messages make items.
std::string WriteTemplates() {
    using testsupport::WorldBench;
    std::string pattern = (std::filesystem::temp_directory_path() / "walkfuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return "";
    const std::filesystem::path root = pattern;
    testsupport::WriteText(root / "Prefab/Npc/Npc.prefab", WorldBench::NPC_TEMPLATE);
    testsupport::WriteText(root / "Prefab/Npc/Select.prefab", WorldBench::SELECT_TEMPLATE);
    testsupport::WriteText(root / "Prefab/Missle/Missle.prefab", WorldBench::MISSLE_TEMPLATE);
    testsupport::WriteText(root / "Prefab/ObjDrop/ObjDrop.prefab", WorldBench::OBJDROP_TEMPLATE);
    testsupport::WriteText(root / "Prefab/Ui/Game/TrungTam/CanhVat/UiTTCVNpc.prefab", WorldBench::HEAD_TEMPLATE);
    testsupport::WriteText(root / "Prefab/Item/Item.prefab",
                           R"({"objects": [{"name": "Item", "components": [{"type": "Item"}]}]})");
    platform::Resources::SetRoot(root.string());
    return root.string();
}

constexpr uint32_t kOwnId = 1;

struct ST_Walk {
    std::string strTemplates = WriteTemplates();
    LinkedAgent agent;
    platform::Ref<platform::GameObject> goMap;
    size_t nObjectsAtStart = 0;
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

size_t CountObjects(const platform::GameObject& go) {
    size_t n = 1;
    for (const platform::GameObject* child : go.Children()) n += CountObjects(*child);
    return n;
}

size_t CountObjects(const platform::World& world) {
    size_t n = 0;
    for (const platform::GameObject* root : world.Roots()) n += CountObjects(*root);
    return n;
}

// A map of 2 x 2 regions with the own character on it, as after the first world
// synchronisation; made again for every run, as a reset drops the map.
void MakeMap() {
    testsupport::AgentWorld& w = g_walk->agent.world;
    if (platform::GameObject* old = g_walk->goMap.Get()) w.world.Destroy(old);
    platform::GameObject* go = w.world.CreateObject("MapWorld");
    MapWorld* map = go->AddComponent<MapWorld>();
    map->m_nSubWorldID = 1;
    map->LoadMapBarrier(testsupport::BarrierFile(1, 0, 0, 1, 1));
    g_walk->goMap = go;
    w.shell->m_scMapWorld = map;
    if (platform::GameObject* goOwn = w.shell->AddNpc(0, 300, 300)) {
        goOwn->GetComponent<Npc>()->m_uID = kOwnId;
        w.player->m_goNpc = goOwn;
    }
}

// A game connection with its keys, as after the logic login. A run starts on a world made
// afresh; a connection later in the run follows on the world the game left (a server change
// or a reconnect has reset it as the game resets it).
void Begin(bool bFresh) {
    LinkedAgent& a = g_walk->agent;
    if (bFresh) {
        a.Reset();
        MakeMap();
    } else {
        a.End();
    }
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
    g_walk->agent.world.player->m_scMainNetAgent = &agent;
    Begin(true);
    g_walk->agent.End();
    g_walk->agent.world.world.EndOfFrame();
    g_walk->nObjectsAtStart = CountObjects(g_walk->agent.world.world);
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
    // Whatever the messages made (items, effects) goes with the run: the world never grows.
    g_walk->agent.Reset();
    MakeMap();
    g_walk->agent.world.world.EndOfFrame();
    FuzzSupport::Check(CountObjects(g_walk->agent.world.world) <= g_walk->nObjectsAtStart);
    return 0;
}
