#pragma once

// The own character among others, with skills: the character world with the quick-slot bar
// and the gains ticker wired to the own player, a growth table row per series, and the
// network agent's client on a scripted link whose connection is open, so that every client
// command a test causes is seen at once, in order, without a socket.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/GameMath.h"
#include "core/NetWorkClient.h"
#include "core/ProtocolDef.h"
#include "items/Item.h"
#include "platform/Text.h"
#include "support/ScriptedLink.h"
#include "ui/UiTTCVNhanDuoc.h"
#include "ui/UiTTSDCayKy.h"
#include "world/CharacterSkillWorld.h"
#include "world/MainPlayer.h"

namespace testsupport {

using Bytes = std::vector<uint8_t>;

class OwnCharacterWorld : public CharacterSkillWorld {
public:
    explicit OwnCharacterWorld(const std::vector<MainDataDef::ST_MemberSkillsData>& rows = {}, int32_t w = 2,
                               int32_t h = 2)
        : CharacterSkillWorld(rows, w, h) {
        using platform::GameObject;
        player = bench.player;
        GameObject* goTicker = bench.world.CreateObject("UiTTCVNhanDuoc", bench.goCanhVat);
        ticker = goTicker->AddComponent<UiTTCVNhanDuoc>();
        for (int i = 0; i < 2; ++i) {
            lines.push_back(bench.world.CreateObject("Tin", goTicker)->AddComponent<platform::Text>());
            ticker->m_aTUiTTCVNDTin.emplace_back(lines.back());
        }
        bar = bench.world.CreateObject("UiTTSDCayKy", bench.goTrungTam)->AddComponent<UiTTSDCayKy>();
        bar->m_aUSkillId.assign(6, 0u);
        player->m_scUiTTCVNhanDuoc = ticker;
        player->m_scUiTTSDCayKy = bar;
        // Metal 10 life, 3 stamina and 2 mana per point, 30 resist per level of each kind;
        // the other series grow by their own number.
        for (int32_t s = 0; s < 5; ++s) {
            MainDataDef::ST_MemberMainPlayerLevelAddData row;
            row.nLifePerVitality = 10 + s;
            row.nStaminaPerVitality = 3 + s;
            row.nManaPerEnergy = 2 + s;
            row.nFireResistPerLevel = 30 + s;
            row.nColdResistPerLevel = 40 + s;
            row.nPoisonResistPerLevel = 50 + s;
            row.nLightResistPerLevel = 60 + s;
            row.nPhysicsResistPerLevel = 70 + s;
            bench.data->m_stMainPlayerLevelAddData.aStMemberMainPlayerLevelAddData.push_back(row);
        }
        bench.agent->m_nwClient = std::make_unique<NetWorkClient>(
            [this](platform::ITcpLink::ST_Handlers handlers) -> std::unique_ptr<platform::ITcpLink> {
                auto made = std::make_unique<ScriptedLink>(std::move(handlers));
                link = made.get();
                return made;
            });
        NetWorkClient& client = *bench.agent->m_nwClient;
        client.Create();
        client.StartConnect("127.0.0.1", 1);
        link->CompleteConnect(platform::TcpResult::Ok);
        ST_SendAccountBegin packet;
        packet.wLen = static_cast<uint16_t>(WireSize<ST_SendAccountBegin>());
        packet.AccountBegin.ServerKey = 0x01020304u;
        packet.AccountBegin.ClientKey = 0x0A0B0C0Du;
        std::array<uint8_t, WireSize<ST_SendAccountBegin>()> key{};
        int32_t nSize = 0;
        GameMath::ConvertStructureToByteArray(packet, key, nSize);
        link->Deliver(key);
    }
    ~OwnCharacterWorld() { bench.agent->m_nwClient->StopClient(); }
    OwnCharacterWorld(const OwnCharacterWorld&) = delete;
    OwnCharacterWorld& operator=(const OwnCharacterWorld&) = delete;

    bool Connected() const { return bench.agent->m_nwClient->GetStatus() == ns_ConnectSVSuccess; }

    // Every command sent since the last call, without its 6-byte client header.
    std::vector<Bytes> Sent() {
        std::vector<Bytes> out;
        for (int i = 0; i <= NetWorkClientDef::MAX_NUM_PACKET; ++i) {
            const std::span<const uint8_t> frame = link->Sending();
            if (frame.empty()) break;
            out.emplace_back(frame.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(6, frame.size())),
                             frame.end());
            link->CompleteSend(platform::TcpResult::Ok);
        }
        return out;
    }

    // The own character as the server names it: a pooled character given id uId and synced
    // with these attributes (level 10, metal, no points).
    Npc* SyncOwn(int32_t x, int32_t y, uint16_t wStrength = 23, uint16_t wDexterity = 30, uint32_t uId = 1000) {
        Npc* npc = Add(x, y);
        if (!npc) return nullptr;
        npc->m_uID = uId;
        player->SyncCurPlayer(SyncRecord(uId, wStrength, wDexterity));
        return npc;
    }
    static ST_CURPLAYER_SYNC SyncRecord(uint32_t uId, uint16_t wStrength, uint16_t wDexterity) {
        ST_CURPLAYER_SYNC s;
        s.ProtocolType = s2c_synccurplayer;
        s.m_dwID = uId;
        s.m_btLevel = 10;
        s.m_wLifeMax = 200;
        s.m_wManaMax = 150;
        s.m_wStaminaMax = 120;
        s.m_wStrength = wStrength;
        s.m_wDexterity = wDexterity;
        s.m_wVitality = 20;
        s.m_wEngergy = 15;
        s.m_wLucky = 5;
        return s;
    }

    // An item object of the given detail type, worn on a place of the own item list.
    Item* Wear(int32_t nPlace, int32_t nDetailType = 0, int32_t nDurability = -1) {
        platform::GameObject* go = bench.world.CreateObject("Item");
        Item* item = go->AddComponent<Item>();
        item->m_kcaCommonAttrib.nDetailType = nDetailType;
        item->SetDurability(nDurability);
        player->m_ilItemList.m_pirEquipItem[static_cast<size_t>(nPlace)].goItem = go;
        return item;
    }

    MainPlayer* player = nullptr;
    UiTTCVNhanDuoc* ticker = nullptr;
    UiTTSDCayKy* bar = nullptr;
    std::vector<platform::Text*> lines;
    ScriptedLink* link = nullptr;
};

}  // namespace testsupport
