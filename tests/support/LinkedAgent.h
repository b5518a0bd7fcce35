#pragma once

// The long-lived components of the first scene (AgentWorld) with the network agent's client on
// a ScriptedLink: a test or fuzz target opens a connection, hands over the key packet and the
// server's bytes in receives of its choosing, runs frames and sees every frame the client
// sends, all on its own thread. Between two connections it puts back what the game itself
// puts back when it leaves a server, and nothing more, so a run costs what its bytes weigh.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "core/GameMath.h"
#include "core/NetWorkClient.h"
#include "core/ProtocolDef.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "support/AgentWorld.h"
#include "support/ScriptedLink.h"

namespace testsupport {

class LinkedAgent {
public:
    static constexpr size_t KEY_PACKET_SIZE = WireSize<ST_SendAccountBegin>();

    LinkedAgent()
        : world([this](platform::ITcpLink::ST_Handlers handlers) -> std::unique_ptr<platform::ITcpLink> {
              auto made = std::make_unique<ScriptedLink>(std::move(handlers));
              link = made.get();
              return made;
          }) {
        // Connects the handlers ask for (a hand-over, a server change, a reconnect) fail at
        // once instead of waiting on a link that answers only when told.
        world.agent->m_nConnectWaitMs = 0;
    }

    static std::array<uint8_t, KEY_PACKET_SIZE> KeyPacket(uint32_t uServerKey, uint32_t uClientKey) {
        ST_SendAccountBegin packet;
        packet.wLen = static_cast<uint16_t>(KEY_PACKET_SIZE);
        packet.AccountBegin.ServerKey = uServerKey;
        packet.AccountBegin.ClientKey = uClientKey;
        std::array<uint8_t, KEY_PACKET_SIZE> bytes{};
        int32_t nSize = 0;
        GameMath::ConvertStructureToByteArray(packet, bytes, nSize);
        return bytes;
    }

    // The end of a run: the connection stopped (receive buffer empty, keys 0, agent in no
    // phase), the frame still lent to the link completed and every staged routine of every
    // object ended, so nothing waits to run between two runs.
    void End() {
        world.agent->StopConnect();
        DrainSends();
        if (world.world.RoutineCount() > 0)
            for (platform::GameObject* root : world.world.Roots()) StopRoutines(*root);
    }

    // What leaving a server puts back, for a run that starts afresh: the end above, then the
    // world owner, the own character and the chat made again, and the frame's destructions.
    void Reset() {
        End();
        world.shell->CreateAgain();
        world.player->CreateAgain();
        world.chat->CreateAgain();
        world.agent->m_nAutoReconnectLoginAndGame = MainNetAgent::AR_NONE;
        world.agent->SetRunReadFromServer(true);
        world.world.EndOfFrame();
    }

    // A new connection whose connect has completed: the client now waits for its key packet.
    bool Open() {
        Client().StartConnect("127.0.0.1", 1);
        return link->CompleteConnect(platform::TcpResult::Ok) && link->IsReceiving();
    }

    // Hands `bytes` over in receives of at most `piece` bytes, calling `step` (a frame,
    // usually) after every `receivesPerStep` of them and after the last. A receive the client
    // has not asked for yet (its buffer waits for room) gets one more step first. Returns the
    // bytes the client took; fewer than given once the connection has ended.
    size_t Feed(std::span<const uint8_t> bytes, size_t piece, size_t receivesPerStep,
                const std::function<void()>& step) {
        size_t at = 0;
        size_t receives = 0;
        while (at < bytes.size()) {
            const std::span<const uint8_t> next = bytes.subspan(at, std::min(piece, bytes.size() - at));
            size_t n = link->Deliver(next);
            if (n == 0) {
                step();
                receives = 0;
                n = link->Deliver(next);
                if (n == 0) break;
            }
            at += n;
            if (++receives >= receivesPerStep || at == bytes.size()) {
                step();
                receives = 0;
            }
        }
        return at;
    }

    // One frame of the game, then every frame the client handed to the link, each shown to
    // `onSent` and completed.
    void RunFrame() {
        world.loop.RunFrame();
        DrainSends();
    }

    void DrainSends() {
        // A completion hands over the next queued frame; the ring bounds how many there are.
        for (int i = 0; i <= NetWorkClientDef::MAX_NUM_PACKET; ++i) {
            const std::span<const uint8_t> frame = link->Sending();
            if (frame.empty()) return;
            if (onSent) onSent(frame);
            link->CompleteSend(platform::TcpResult::Ok);
        }
    }

    NetWorkClient& Client() { return *world.agent->GetNetWorkClient(); }

    // Declared before the world, which sets it while it makes the agent's client.
    ScriptedLink* link = nullptr;
    AgentWorld world;
    std::function<void(std::span<const uint8_t> frame)> onSent;

private:
    void StopRoutines(platform::GameObject& object) {
        for (size_t i = 0; i < object.ComponentCount(); ++i) world.world.StopRoutinesOf(object.ComponentAt(i));
        for (platform::GameObject* child : object.Children()) StopRoutines(*child);
    }
};

}  // namespace testsupport
