#pragma once

// The world of the first scene with a loaded map (WorldBench) whose network agent talks to a
// scripted link in the game phase: a test hands the agent's registered handlers their
// messages, as the game reader does, and reads back what the client sent.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/MainNetAgent.h"
#include "core/NetWorkClient.h"
#include "support/LinkedAgent.h"
#include "support/ScriptedLink.h"
#include "support/ScriptedServer.h"
#include "support/WorldBench.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"
#include "world/MapWorld.h"
#include "world/Npc.h"

namespace testsupport {

class HandlerWorld {
public:
    static constexpr uint32_t kServerKey = 0x13572468u;
    static constexpr uint32_t kClientKey = 0x24681357u;

    // A map of w x h regions from region (0, 0), every cell free.
    explicit HandlerWorld(int32_t w = 2, int32_t h = 2) {
        map = bench.MakeMap(w, h);
        agent = bench.agent;
        bench.player->m_scMainNetAgent = agent;
        agent->m_nwClient = std::make_unique<NetWorkClient>([this](platform::ITcpLink::ST_Handlers handlers) {
            auto made = std::make_unique<ScriptedLink>(std::move(handlers));
            link = made.get();
            return std::unique_ptr<platform::ITcpLink>(std::move(made));
        });
        agent->m_nwClient->Create();
        agent->m_nwClient->StartConnect("127.0.0.1", 1);
        link->CompleteConnect(platform::TcpResult::Ok);
        const auto key = LinkedAgent::KeyPacket(kServerKey, kClientKey);
        link->Deliver(key);
        agent->m_mnAgentStatus = ma_NetGame;
    }

    // The message through the handler the agent registered for its code.
    bool Handle(std::span<const uint8_t> msg) {
        const MainNetAgent::ProtocolProcessFunc fc = agent->GetProtocolProcessFunc(msg[0]);
        return fc && fc(*agent, msg, static_cast<int32_t>(msg.size()));
    }

    // The bodies of the client frames sent since the last call, header taken off.
    std::vector<messages::Bytes> Sent() {
        std::vector<messages::Bytes> out;
        for (int i = 0; i <= NetWorkClientDef::MAX_NUM_PACKET; ++i) {
            const std::span<const uint8_t> frame = link->Sending();
            if (frame.empty()) break;
            out.emplace_back(frame.begin() + NetWorkClient::HEAD_SIZE, frame.end());
            link->CompleteSend(platform::TcpResult::Ok);
        }
        return out;
    }

    // A character as the server adds it.
    Npc* Add(uint32_t id, uint32_t x, uint32_t y, uint8_t kind = kind_normal, int32_t life = 100) {
        Handle(
            messages::NpcSync({.id = id, .x = x, .y = y, .life = life, .lifeMax = std::max(life, 100), .kind = kind}));
        return Find(id);
    }
    // The own character: added, then named by the server.
    Npc* AddOwn(uint32_t id, uint32_t x, uint32_t y) {
        Npc* npc = Add(id, x, y, kind_player);
        if (npc) bench.player->m_goNpc = npc->gameObject();
        return npc;
    }
    Npc* Find(uint32_t id) const {
        platform::GameObject* go = bench.shell->SearchNpcID(id);
        return go ? go->GetComponent<Npc>() : nullptr;
    }
    int32_t Count(int32_t x, int32_t y) const { return map->GetRef(x, y, obj_npc); }

    WorldBench bench;
    MapWorld* map = nullptr;
    MainNetAgent* agent = nullptr;
    ScriptedLink* link = nullptr;
};

}  // namespace testsupport
