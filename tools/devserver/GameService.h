#pragma once

#include <cstdint>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "democontent/DemoItems.h"
#include "democontent/DemoMap.h"
#include "devlink/ClientFrameReader.h"
#include "devserver/TicketBook.h"

namespace devserver {

class DevPeer;

// One game server of the development server, playing one demo map: it admits a logic login
// whose ticket it knows, sends the world and the own character, keeps the map's monsters and
// other players walking their loops, and answers what the client commands with the messages
// the client handles. It checks no rule beyond what the demo needs. Outcomes are fixed so that
// a test can name them: every hit takes HIT_DAMAGE, a monster's drops follow the demo item list
// and alternate with money, the tiger strikes back with STRIKE_DAMAGE, the dialog's second
// option changes to the other game server.
class GameService {
public:
    static constexpr int32_t HIT_DAMAGE = 40;
    static constexpr int32_t STRIKE_DAMAGE = 60;
    static constexpr int32_t PLAYER_LIFE = 300;
    static constexpr int32_t KILL_EXP = 25;
    static constexpr int32_t DROP_MONEY = 50;
    // Characters that nothing else refreshes are refreshed this often, well within the 180
    // ticks after which the client forgets them.
    static constexpr uint32_t REFRESH_TICKS = 40;
    static constexpr uint32_t PING_TICKS = 54;
    static constexpr uint32_t RESPAWN_TICKS = 90;
    // How often one of the other players says a marked-up line, unless told otherwise.
    static constexpr uint32_t MARKED_LINE_TICKS = 540;
    // The flag byte of a player's short looks: both demo maps are fighting grounds, so every
    // player is in fight mode there (bit 1). Outside it the client neither casts its own
    // skills, nor takes monsters for enemies, nor lets its character die.
    static constexpr uint8_t PLAYER_FLAGS = 0x02;
    static constexpr int32_t WALK_STEP = 5;  // map pixels a tick, as the tables give the speeds
    static constexpr int32_t RUN_STEP = 10;

    // `changePort`: where the server change sends the client (the other game server).
    GameService(const demo::DemoMap& map, TicketBook& tickets, std::function<uint16_t()> changePort);

    const demo::DemoMap& Map() const { return m_map; }
    // 0 keeps the other players quiet.
    void SetMarkedLineTicks(uint32_t uTicks) { m_uMarkedLineTicks = uTicks; }

    void OnOpen(DevPeer& peer);
    void OnFrame(DevPeer& peer, const devlink::ClientFrameReader::ST_Frame& frame);
    void OnClosed(DevPeer& peer);
    // One game step (18 a second).
    void Tick();

    // What a test may look at.
    struct ST_Seen {
        int32_t nMpsX = 0;
        int32_t nMpsY = 0;
        int32_t nLife = 0;
        int32_t nExp = 0;
        int32_t nMoney = 0;
        size_t uItems = 0;
        bool bSynced = false;  // the client answered the end of synchronisation
    };
    // The own character of the n-th player on this server, in order of entry.
    bool Player(size_t n, ST_Seen& out) const;
    size_t Players() const { return m_aPlayers.size(); }
    // How many client messages with that code the players on this server have sent.
    size_t Received(uint8_t code) const { return m_aUReceived[code]; }
    uint32_t Ticks() const { return m_uTick; }

private:
    struct ST_Item {
        int32_t nId;
        demo::DemoItems::EN_KIND kind;
        uint8_t nPlace, nX, nY;
    };
    struct ST_Player {
        DevPeer* peer = nullptr;
        ST_DevCharacter character;
        uint32_t uId = 0;
        int32_t nMpsX = 0, nMpsY = 0;
        int32_t nLife = 0, nLifeMax = 0, nMana = 0, nManaMax = 0;
        int32_t nExp = 0;
        int32_t nMoney = 100;
        int32_t nAttributePoints = 5;
        int32_t nSkillPoints = 3;
        std::array<int32_t, 4> aAttributes{};
        std::vector<std::pair<int32_t, int32_t>> aSkills;  // id, level
        std::vector<ST_Item> aItems;
        uint32_t uArriveTick = 0;  // when its last walk or run should have ended
        uint8_t nPkFlag = 0;
        bool bSynced = false;
        bool bDead = false;
    };
    struct ST_Actor {
        const demo::DemoMap::ST_Actor* def = nullptr;
        uint32_t uId = 0;
        int32_t nMpsX = 0, nMpsY = 0;
        size_t uNext = 0;
        int32_t nLife = 0;
        bool bDead = false;
        uint32_t uDeadSince = 0;
        uint32_t uLastSent = 0;
    };
    struct ST_Drop {
        uint32_t uId;
        int32_t nCellX, nCellY;
        bool bMoney;
        demo::DemoItems::EN_KIND kind;
        bool bTaken = false;
    };

    ST_Player* Find(const DevPeer& peer);
    ST_Actor* FindActor(uint32_t id);
    void LogicLogin(DevPeer& peer, std::span<const uint8_t> payload);
    void Move(ST_Player& p, std::span<const uint8_t> payload, bool run);
    void Skill(ST_Player& p, std::span<const uint8_t> payload);
    void Hit(ST_Player& p, ST_Actor& a);
    void StrikeBack(ST_Player& p, ST_Actor& a);
    void AddAttribute(ST_Player& p, std::span<const uint8_t> payload);
    void AddSkillPoint(ST_Player& p, std::span<const uint8_t> payload);
    void UseItem(ST_Player& p, std::span<const uint8_t> payload);
    void MoveItem(ST_Player& p, std::span<const uint8_t> payload);
    void Dialog(ST_Player& p, std::span<const uint8_t> payload);
    void Choose(ST_Player& p, std::span<const uint8_t> payload);
    void Chat(std::span<const uint8_t> payload);
    void PickUp(ST_Player& p);

    // The messages, each from the project's wire records.
    std::vector<uint8_t> NpcSync(const ST_Actor& a) const;
    std::vector<uint8_t> NpcSync(const ST_Player& p) const;
    // The looks of a player; it keeps no shop, so the shop name stays empty.
    std::vector<uint8_t> PlayerSync(uint32_t id, bool hat, bool plate) const;
    // The same looks in short, with the player's flags; the only message that sets fight mode.
    std::vector<uint8_t> PlayerFlags(uint32_t id, bool hat, bool plate) const;
    std::vector<uint8_t> CurPlayer(const ST_Player& p) const;
    std::vector<uint8_t> Normal(const ST_Player& p) const;
    std::vector<uint8_t> ItemSync(const ST_Item& item) const;
    std::vector<uint8_t> ObjAdd(uint32_t id, int32_t dataId, int32_t x, int32_t y, int32_t money, int32_t itemId,
                                std::string_view name) const;
    std::vector<uint8_t> ActorMove(const ST_Actor& a) const;
    static std::vector<uint8_t> ChatLine(uint8_t channel, std::u16string_view name, std::u16string_view text);
    void SendWorld(ST_Player& p);
    void Broadcast(const std::vector<uint8_t>& message, const DevPeer* except = nullptr);
    bool FreeBagCell(const ST_Player& p, uint8_t& x, uint8_t& y) const;

    const demo::DemoMap& m_map;
    TicketBook& m_tbTickets;
    std::function<uint16_t()> m_fnChangePort;
    std::vector<ST_Player> m_aPlayers;
    std::vector<ST_Actor> m_aActors;
    std::vector<ST_Drop> m_aDrops;
    std::array<size_t, 256> m_aUReceived{};
    uint32_t m_uMarkedLineTicks = MARKED_LINE_TICKS;
    uint32_t m_uTick = 1;
    uint32_t m_uNextPlayerId;
    uint32_t m_uNextObjectId;
    int32_t m_nNextItemId;
    size_t m_uDrops = 0;
};

}  // namespace devserver
