#pragma once

// The client's own first scene with the game screen shown, as after the end of the world
// synchronisation: a map of free cells, the own character on it, a skill table of the given
// rows, and the network agent connected to a scripted game server that records every command
// the client sends. Touches are scripted through the platform input and land on the frame
// drawn before, as on the device.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/MainNetAgent.h"
#include "core/NetWorkClient.h"
#include "data/MainDataDef.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/World.h"
#include "support/FirstScene.h"
#include "support/ScriptedServer.h"
#include "support/WorldBench.h"
#include "ui/MainUi.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"
#include "world/MapWorld.h"
#include "world/Npc.h"

namespace uitest {

using Bytes = std::vector<uint8_t>;

// A skill row of one level: style, side, aura flag, icon and tooltip text.
inline MainDataDef::ST_MemberSkillsData SkillRow(int32_t nId, int32_t nStyle, int32_t nSide, bool bAura,
                                                 const char* strIcon, const char* strDesc = "") {
    MainDataDef::ST_MemberSkillsData row;
    row.nId = nId;
    row.strName = "skill" + std::to_string(nId);
    row.nSkillStyle = nStyle;
    row.nLRSkillInfo = nSide;
    row.nIsAura = bAura ? 1 : 0;
    row.strSkillIcon = strIcon;
    row.strSkillDesc = strDesc;
    row.nMaxSkillLevel = 2;
    row.nEquiptLimited = -2;
    for (int32_t level = 1; level <= 2; ++level) {
        MainDataDef::ST_MemberChildDataByLevel block;
        block.nLevel = level;
        row.aStMemberChildDataByLevel.push_back(block);
    }
    return row;
}

class GameScreen {
public:
    static constexpr uint32_t kServerKey = 0x01020304u;
    static constexpr uint32_t kClientKey = 0x0A0B0C0Du;

    explicit GameScreen(const std::vector<MainDataDef::ST_MemberSkillsData>& rows = {}) {
        std::string pattern = (std::filesystem::temp_directory_path() / "gamescreen-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_root = pattern;
        client = std::make_unique<testsupport::FirstScene>(
            testsupport::FirstScene::ST_Config{"http://127.0.0.1:1/", 1, m_root / "data", m_root / "keys"});
        if (!client->Loaded()) return;
        platform::World& world = *client->world;
        shell = world.FindWithTag("MainCoreShell")->GetComponent<MainCoreShell>();
        player = world.FindWithTag("MainPlayer")->GetComponent<MainPlayer>();
        agent = world.FindWithTag("MainNetAgent")->GetComponent<MainNetAgent>();
        MainDataDef::ST_SkillData table;
        table.aStMemberSkillsData = rows;
        shell->LoadGameDataStart(table, {});

        platform::GameObject* goMap = world.CreateObject("MapWorld");
        goMap->AddComponent<platform::AudioSource>();
        map = goMap->AddComponent<MapWorld>();
        map->m_nSubWorldID = 1;
        map->LoadMapBarrier(testsupport::BarrierFile(1, 0, 0, 3, 3));
        shell->m_scMapWorld = map;
        own = Add(1000, 1000, kind_player, camp_justice);
        player->m_goNpc = own->gameObject();
        shell->m_bEnterGamePlaying = true;
        client->ui->GetComponent<MainUi>()->ActiveChildByName("UiGame");
        client->Frames(2);
    }
    ~GameScreen() {
        if (server && agent) agent->GetNetWorkClient()->StopClient();
        client.reset();
        server.reset();
        platform::Camera::SetScreenSize(testsupport::FirstScene::kWidth, testsupport::FirstScene::kHeight);
        std::error_code ec;
        if (!m_root.empty()) std::filesystem::remove_all(m_root, ec);
    }
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    bool Ready() const { return client && client->Loaded() && own; }

    Npc* Add(int32_t x, int32_t y, EN_NPCKIND kind = kind_normal, EN_NPCCAMP camp = camp_justice) {
        platform::GameObject* go = shell->AddNpc(0, x, y);
        Npc* npc = go ? go->GetComponent<Npc>() : nullptr;
        if (npc) {
            npc->m_nkKind = kind;
            npc->m_ncaCamp = npc->m_ncaCurrentCamp = camp;
        }
        return npc;
    }

    // Connects the client to a scripted server that keeps every command.
    bool Connect() {
        using namespace std::chrono_literals;
        server = std::make_unique<testsupport::ScriptedServer>(
            std::vector<std::vector<testsupport::ServerStep>>{
                {testsupport::ServerStep::Send(testsupport::ScriptedServer::KeyPacket(kServerKey, kClientKey)),
                 testsupport::ServerStep::Hold()}},
            kServerKey, kClientKey, 60s);
        NetWorkClient& net = *agent->GetNetWorkClient();
        net.StartConnect("127.0.0.1", server->Port());
        return net.WaitConnect(10s) == ns_ConnectSVSuccess;
    }
    // Every command the server got, without the client header, once n of them are there.
    std::vector<Bytes> Sent(size_t n) const {
        using namespace std::chrono_literals;
        std::vector<Bytes> out;
        if (!server || !server->WaitFrames(n, 10s)) return out;
        for (const auto& f : server->Frames()) out.emplace_back(f.plain.begin() + 6, f.plain.end());
        return out;
    }
    size_t SentCount() const { return server ? server->Frames().size() : 0; }
    // Every command so far, once no more have come for a moment (they cross a socket).
    std::vector<Bytes> SentSettled() const {
        size_t n = SentCount();
        for (int i = 0; i < 100; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            const size_t now = SentCount();
            if (now == n && i >= 3) break;
            n = now;
        }
        return Sent(n);
    }

    platform::GameObject* Find(std::string_view path) const { return client->Find(path); }
    template <class T> T* Get(std::string_view path) const { return client->Get<T>(path); }
    platform::ScriptedInputSource& Input() { return client->input; }
    void Frames(int n) { client->Frames(n); }

    std::unique_ptr<testsupport::FirstScene> client;
    std::unique_ptr<testsupport::ScriptedServer> server;
    MainCoreShell* shell = nullptr;
    MainPlayer* player = nullptr;
    MainNetAgent* agent = nullptr;
    MapWorld* map = nullptr;
    Npc* own = nullptr;

private:
    std::filesystem::path m_root;
};

// A record's bytes as they go out: the code, then each 32-bit value little-endian.
inline Bytes Command(uint8_t code, std::initializer_list<int32_t> values) {
    Bytes out{code};
    for (int32_t v : values)
        for (int s = 0; s < 32; s += 8) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> s));
    return out;
}

}  // namespace uitest
