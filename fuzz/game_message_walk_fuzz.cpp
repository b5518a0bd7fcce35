// Frame extraction and the game message walk under any server bytes, received in any pieces:
// every message a handler gets starts with its code and lies inside its frame, the walk always
// ends, and nothing reads or writes outside the buffers (the sanitizers watch that).

#include "core/MainNetAgent.h"
#include "core/PoolDataType.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "world/MainCoreShell.h"

#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

struct ST_Walk {
    platform::World world;
    MainNetAgent* agent = nullptr;
    uint64_t calls = 0;
};

ST_Walk* g_walk = nullptr;

void Check(bool ok) {
    if (!ok) std::abort();
}

bool Record(MainNetAgent&, std::span<const uint8_t> byDataRt, int32_t nSize) {
    Check(!byDataRt.empty());
    Check(nSize >= 1 && static_cast<size_t>(nSize) <= byDataRt.size());
    Check(byDataRt[0] >= 65 && byDataRt[0] <= 253);
    ++g_walk->calls;
    return true;
}

ST_Walk& Walk() {
    if (!g_walk) {
        platform::Log::SetEcho(false);
        g_walk = new ST_Walk();
        platform::GameObject* shell = g_walk->world.CreateObject("MainCoreShell");
        MainCoreShell* core = shell->AddComponent<MainCoreShell>();
        platform::GameObject* go = g_walk->world.CreateObject("MainNetAgent");
        g_walk->agent = go->AddComponent<MainNetAgent>();
        g_walk->agent->m_scMainCoreShell = core;
        // Switched off after its creation: a server change in the input may not start a
        // connect from the fuzzer; its routine is refused, the rest of its frame still dropped.
        go->SetActive(false);
        for (int32_t code = 0; code < MainNetAgent::PROTOCOL_FUNC_COUNT; ++code)
            g_walk->agent->SetProtocolProcessFunc(code, &Record);
    }
    return *g_walk;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ST_Walk& walk = Walk();
    MainNetAgent& agent = *walk.agent;
    NetWorkClient& client = *agent.GetNetWorkClient();
    client.StopClient();  // an empty buffer for every input
    // The first byte cuts the rest into receives of 1..256 bytes; a walk follows each.
    const size_t piece = size > 0 ? static_cast<size_t>(data[0]) + 1 : 1;
    for (size_t at = size > 0 ? 1 : 0; at < size; at += piece) {
        const size_t n = std::min(piece, size - at);
        client.AddDataClient(std::span<const uint8_t>(data + at, n), static_cast<int>(n));
        agent.m_mnAgentStatus = ma_NetGame;
        agent.SetRunReadFromServer(true);
        agent.WalkServerFrames();
        Check(client.GetSizeDataClient() >= 0 && client.GetSizeDataClient() <= NetWorkClient::SIZE_DATA_CLIENT);
    }
    // What a world synchronisation put back is read by the next walks, until nothing is left
    // or only a partial frame.
    for (int i = 0; i < 64 && client.GetSizeDataClient() > 0; ++i) {
        agent.m_mnAgentStatus = ma_NetGame;
        agent.WalkServerFrames();
    }
    return 0;
}
