/*
 * Runs one game map for its connected clients: it logs them in, answers their requests and moves
 * the demo actors. OnFrame finds the player behind a connection by the payload's first byte and
 * its peer, and passes the message to the handler for that type. Tick advances respawns, patrols,
 * pick-ups and refreshes on a counter that the handlers also use for arrival and death times. A
 * connection has to log in with a ticket before anything else it sends has an effect. State lives
 * in the lists of actors, players and drops, and the sync builders turn it into messages for one
 * peer or for Broadcast.
 */
#include "devserver/GameService.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/GameDef.h"
#include "core/TextCodec.h"
#include "democontent/DemoIds.h"
#include "democontent/DemoText.h"
#include "devlink/WireMessages.h"
#include "devserver/DevPeer.h"
#include "items/ItemDef.h"
#include "platform/Log.h"
#include "world/NpcDef.h"

namespace devserver {

namespace {

using demo::DemoIds;
using demo::DemoItems;
using demo::DemoMap;
using devlink::WireMessages;
using Bytes = std::vector<uint8_t>;

// The setting index as the full synchronisation carries it: the row in the high half, the
// level in the low half.
int32_t SettingIdx(int32_t setting, int32_t level) {
    // Setting 3 at level 5 gives 0x00030005. The shift is done unsigned so that a large setting
    // cannot overflow a signed value, and the mask keeps a negative or oversized level out of the
    // setting's half.
    const uint32_t u = (static_cast<uint32_t>(setting) << 16) | (static_cast<uint32_t>(level) & 0xFFFFu);
    return static_cast<int32_t>(u);
}

uint8_t KindOf(DemoMap::EN_ACTOR kind) {
    switch (kind) {
        case DemoMap::EN_ACTOR::Monster:
            return kind_normal;
        case DemoMap::EN_ACTOR::Player:
            return kind_player;
        case DemoMap::EN_ACTOR::Dialog:
            return kind_dialoger;
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new kind is added without a case.
    return kind_normal;
}

uint8_t CampOf(DemoMap::EN_ACTOR kind) {
    switch (kind) {
        case DemoMap::EN_ACTOR::Monster:
            return camp_animal;
        case DemoMap::EN_ACTOR::Player:
            return camp_free;
        case DemoMap::EN_ACTOR::Dialog:
            return camp_event;
    }
    return camp_begin;
}

// Clamps instead of cutting off the high bits: 40000 becomes 32767, where a plain cast would turn
// it negative, and a value below zero becomes 0.
int16_t Short(int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, 0, 32767)); }

// Squared distance, so that comparisons need no square root. The widening comes before the
// subtraction, because a difference of 50000 already squares to 2500000000, more than a signed
// 32-bit value holds.
int64_t Distance2(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    const int64_t dx = static_cast<int64_t>(x1) - x0, dy = static_cast<int64_t>(y1) - y0;
    return dx * dx + dy * dy;
}

template <size_t N> void Text(std::array<uint8_t, N>& field, std::string_view text) { WireMessages::Text(field, text); }

// The low 32 bits of a steady clock, so the value starts again from zero after about 49.7 days; it
// is good for differences, not as a time of day.
uint32_t NowMs() {
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count() &
        0xFFFFFFFFu);
}

}  // namespace

// The three id series are spaced by the map's number: map 2 has actors from 20001, players from
// 25000 and objects from 28000. An id therefore tells actors and players apart when a client names
// a target.
GameService::GameService(const DemoMap& map, TicketBook& tickets, std::function<uint16_t()> changePort)
    : m_map(map),
      m_tbTickets(tickets),
      m_fnChangePort(std::move(changePort)),
      m_uNextPlayerId(static_cast<uint32_t>(map.nId) * 10000u + 5000u),
      m_uNextObjectId(static_cast<uint32_t>(map.nId) * 10000u + 8000u),
      m_nNextItemId(map.nId * 100000) {
    uint32_t id = static_cast<uint32_t>(map.nId) * 10000u + 1u;
    // Each actor keeps a pointer to its definition inside `map`, so the map has to outlive the
    // service and its actor list must not change. Every loop needs at least one point. An actor
    // starts on point 0 and so heads for point 1, unless that single point is all it has.
    for (const DemoMap::ST_Actor& def : map.aActors) {
        ST_Actor a;
        a.def = &def;
        a.uId = id++;
        a.nMpsX = def.aLoop.front().nX, a.nMpsY = def.aLoop.front().nY;
        a.uNext = def.aLoop.size() > 1 ? 1 : 0;
        a.nLife = def.nLife;
        m_aActors.push_back(a);
    }
    // A campfire is kept among the drops with kind_count as its mark, which SendWorld looks for.
    // It counts as taken from the start, so that PickUp passes over it and never puts a kind that
    // is no item into a bag.
    for (const DemoMap::ST_Point& fire : map.aCampfires)
        m_aDrops.push_back({m_uNextObjectId++, fire.nX / 32, fire.nY / 32, false, DemoItems::kind_count, true});
}

// The address of the peer identifies the player; null means the connection has not logged in. The
// pointer leads into m_aPlayers, so it must not be kept across a login or a close, which change
// that list.
GameService::ST_Player* GameService::Find(const DevPeer& peer) {
    for (ST_Player& p : m_aPlayers)
        if (p.peer == &peer) return &p;
    return nullptr;
}

// Finds dead actors as well, since they stay in the list until they respawn. A caller that needs a
// living one has to check bDead itself.
GameService::ST_Actor* GameService::FindActor(uint32_t id) {
    for (ST_Actor& a : m_aActors)
        if (a.uId == id) return &a;
    return nullptr;
}

// Copies a snapshot out, so the caller holds nothing that a later login or close could invalidate.
// `n` is a place in the current list and can mean another player once somebody leaves; out of
// range, `out` stays untouched.
bool GameService::Player(size_t n, ST_Seen& out) const {
    if (n >= m_aPlayers.size()) return false;
    const ST_Player& p = m_aPlayers[n];
    out = {p.nMpsX, p.nMpsY, p.nLife, p.nExp, p.nMoney, p.aItems.size(), p.bSynced};
    return true;
}

void GameService::OnOpen(DevPeer& peer) { peer.SendKeys(); }

// A connection that closes before its login has no player, and then nothing is erased.
void GameService::OnClosed(DevPeer& peer) {
    std::erase_if(m_aPlayers, [&](const ST_Player& p) { return p.peer == &peer; });
}

void GameService::OnFrame(DevPeer& peer, const devlink::ClientFrameReader::ST_Frame& frame) {
    const std::span<const uint8_t> payload = frame.Payload();
    if (payload.empty()) return;
    // Counted before the login check and the switch, so messages that are ignored afterwards show
    // up in the counts too.
    ++m_aUReceived[payload[0]];
    ST_Player* p = Find(peer);
    // Without a player only the login is heard. Once a player exists, a second login message falls
    // through to the default case, so one connection cannot get two players.
    if (!p) {
        if (payload[0] == c2s_logiclogin) LogicLogin(peer, payload);
        return;
    }
    switch (payload[0]) {
        case c2s_syncend:
            p->bSynced = true;
            break;
        case c2s_requestnpc: {
            const auto request = WireMessages::Decode<ST_NPC_REQUEST_COMMAND>(payload);
            // A dead actor gets no answer, so the client does not bring it back before Tick
            // announces the respawn. The id may also belong to a real player, which the loop below
            // covers.
            if (const ST_Actor* a = FindActor(request.ID); a && !a->bDead) {
                peer.Say(NpcSync(*a));
                if (a->def->kind == DemoMap::EN_ACTOR::Player) peer.Say(PlayerSync(a->uId, true, true));
            }
            for (const ST_Player& other : m_aPlayers)
                if (other.uId == request.ID) peer.Say(NpcSync(other));
            break;
        }
        case c2s_npcwalk:
            Move(*p, payload, false);
            break;
        case c2s_npcrun:
            Move(*p, payload, true);
            break;
        case c2s_npcskill:
            Skill(*p, payload);
            break;
        case c2s_playeraddbaseattribute:
            AddAttribute(*p, payload);
            break;
        case c2s_playerapplyaddskillpoint:
            AddSkillPoint(*p, payload);
            break;
        case c2s_playereatitem:
            UseItem(*p, payload);
            break;
        case c2s_playermoveitemselect:
            MoveItem(*p, payload);
            break;
        case c2s_dialognpc:
            Dialog(*p, payload);
            break;
        case c2s_playerselui:
            Choose(*p, payload);
            break;
        case c2s_playersendchatoneselect:
            Chat(payload);
            break;
        case c2s_pkapplychangenormalflag: {
            const auto pk = WireMessages::Decode<ST_PK_APPLY_NORMAL_FLAG_COMMAND>(payload);
            // Only 0, 1 and 2 are taken. Another value changes nothing and gets no answer, while
            // an accepted one is confirmed to the sender alone.
            if (pk.m_btFlag > 2) break;
            p->nPkFlag = pk.m_btFlag;
            ST_PK_NORMAL_FLAG_SYNC sync;
            sync.ProtocolType = s2c_pksyncnormalflag;
            sync.m_btFlag = p->nPkFlag;
            peer.Say(WireMessages::Encode(sync));
            break;
        }
        case c2s_playerrevive: {
            // Ignored for the living, otherwise it would be a free heal. The player rises where it
            // fell, because the position is not touched. Everyone gets the revival, and the owner
            // also gets its restored life.
            if (!p->bDead) break;
            p->bDead = false;
            p->nLife = p->nLifeMax;
            ST_NPC_REVIVE_SYNC revive;
            revive.ProtocolType = s2c_playerrevive;
            revive.ID = p->uId;
            revive.Type = static_cast<uint8_t>(GameDef::LOCAL_REVIVE_TYPE);
            Broadcast(WireMessages::Encode(revive));
            peer.Say(Normal(*p));
            break;
        }
        default:
            break;  // pings answered, aura changes, rides: nothing the demo keeps
    }
}

// Turns a ticket into a player. The ticket yields only the character; life, attributes, skills and
// bag are set afresh here, so a change of map through Choose starts them over as well. A ticket
// that cannot be redeemed closes the connection and leaves no player behind.
void GameService::LogicLogin(DevPeer& peer, std::span<const uint8_t> payload) {
    const auto login = WireMessages::Decode<ST_tagLogicLogin>(payload);
    const std::optional<ST_DevCharacter> character = m_tbTickets.Redeem(login.guid);
    if (!character) {
        platform::Log::Write("Loi GameService LogicLogin m_tbTickets.Redeem(login.guid)");
        peer.Close();
        return;
    }
    ST_Player p;
    p.peer = &peer;
    p.character = *character;
    p.uId = m_uNextPlayerId++;
    p.nMpsX = m_map.stSpawn.nX, p.nMpsY = m_map.stSpawn.nY;
    p.nLife = p.nLifeMax = PLAYER_LIFE;
    p.nMana = p.nManaMax = 200;
    p.aAttributes = {10, 10, 10, 10};
    p.aSkills = {{DemoIds::SKILL_FIREBALL, 1}, {DemoIds::SKILL_ICE, 1}, {DemoIds::SKILL_AURA, 1}};
    for (const DemoItems::ST_Placed& placed : DemoItems::Start())
        p.aItems.push_back({m_nNextItemId++, placed.kind, static_cast<uint8_t>(placed.nPlace),
                            static_cast<uint8_t>(placed.nX), static_cast<uint8_t>(placed.nY)});
    m_aPlayers.push_back(std::move(p));
    // Works on the stored player, because `p` has been moved from. It must already be in the list
    // here, as SendWorld keeps references to it while walking over the others.
    SendWorld(m_aPlayers.back());
}

// Sends a newcomer everything it needs in a fixed order: the world, its own character and
// belongings, then actors, campfires and other players. An object's first sync comes before
// messages that refer to it, and the end mark comes last.
void GameService::SendWorld(ST_Player& p) {
    DevPeer& peer = *p.peer;
    ST_WORLD_SYNC world;
    world.ProtocolType = s2c_syncworld;
    world.SubWorld = m_map.nId;
    world.Frame = m_uTick;
    peer.Say(WireMessages::Encode(world));

    peer.Say(NpcSync(p));
    peer.Say(PlayerSync(p.uId, false, false));
    peer.Say(PlayerFlags(p.uId, false, false));
    ST_NPC_PLAYER_TYPE_NORMAL_SYNC position;
    position.ProtocolType = s2c_syncnpcminplayer;
    position.m_dwNpcID = p.uId;
    position.m_dwMapX = static_cast<uint32_t>(p.nMpsX);
    position.m_dwMapY = static_cast<uint32_t>(p.nMpsY);
    peer.Say(WireMessages::Encode(position));
    peer.Say(CurPlayer(p));

    ST_SKILL_SEND_ALL_SYNC skills;
    skills.ProtocolType = s2c_synccurplayerskill;
    for (size_t i = 0; i < p.aSkills.size(); ++i) {
        skills.m_sAllSkill[i].SkillId = static_cast<uint16_t>(p.aSkills[i].first);
        skills.m_sAllSkill[i].SkillLevel = static_cast<uint8_t>(p.aSkills[i].second);
    }
    // Only the used part of the skill table goes out: three bytes of header and three for each
    // skill, so the three skills of a new player make 12 bytes.
    peer.Say(WireMessages::EncodeVariable(skills, 3 + 3 * p.aSkills.size()));
    peer.Say(Normal(p));
    for (const ST_Item& item : p.aItems) peer.Say(ItemSync(item));
    ST_PK_NORMAL_FLAG_SYNC pk;
    pk.ProtocolType = s2c_pksyncnormalflag;
    pk.m_btFlag = p.nPkFlag;
    peer.Say(WireMessages::Encode(pk));

    for (const ST_Actor& a : m_aActors) {
        if (a.bDead) continue;
        peer.Say(NpcSync(a));
        // Actors that pose as players need the look message too; they wear hat and plate, while
        // real players are sent with neither.
        if (a.def->kind == DemoMap::EN_ACTOR::Player) peer.Say(PlayerSync(a.uId, true, true));
        // NpcSync describes the actor as standing, so one on patrol needs its current way as well,
        // or it would stand still for the newcomer until Tick next sends a move.
        if (a.def->aLoop.size() > 1) peer.Say(ActorMove(a));
    }
    for (const ST_Drop& d : m_aDrops) {
        if (d.kind == DemoItems::kind_count)
            peer.Say(ObjAdd(d.uId, DemoIds::OBJ_CAMPFIRE, d.nCellX * 32 + 16, d.nCellY * 32 + 16, 0, 0, "Lua trai"));
    }
    // The players already here see the newcomer, and it sees them.
    for (ST_Player& other : m_aPlayers) {
        // LogicLogin has put the newcomer into the list already, so it has to be skipped here; its
        // own data went out above.
        if (&other == &p) continue;
        peer.Say(NpcSync(other));
        peer.Say(PlayerSync(other.uId, false, false));
        peer.Say(PlayerFlags(other.uId, false, false));
        other.peer->Say(NpcSync(p));
        other.peer->Say(PlayerSync(p.uId, false, false));
        other.peer->Say(PlayerFlags(p.uId, false, false));
    }
    peer.Say(WireMessages::Fixed(s2c_syncend, 1));
}

// The position jumps to the destination at once; only uArriveTick remembers that the way takes
// time, and Tick holds the pick-up back until then. Refreshes sent on the way therefore already
// name the end point.
void GameService::Move(ST_Player& p, std::span<const uint8_t> payload, bool run) {
    if (p.bDead) return;
    int32_t x = 0, y = 0;
    if (run) {
        const auto cmd = WireMessages::Decode<ST_NPC_RUN_COMMAND>(payload);
        x = cmd.nMpsX, y = cmd.nMpsY;
        // A run says where the client's character stands; the run goes from there, so that the
        // pick-up waits for the client's way and not for a way the server guessed before.
        if (m_map.IsFree(cmd.nMpsPx, cmd.nMpsPy)) p.nMpsX = cmd.nMpsPx, p.nMpsY = cmd.nMpsPy;
    } else {
        const auto cmd = WireMessages::Decode<ST_NPC_WALK_COMMAND>(payload);
        x = cmd.nMpsX, y = cmd.nMpsY;
    }
    // The joystick aims its runs far beyond the map's edge, and a tap may aim at an obstacle:
    // the run ends at the last free point of its straight line, as far as it gets. The client
    // steers round obstacles itself and sends the point it stopped at.
    if (!m_map.IsFree(x, y)) {
        // Tries points one RUN_STEP apart and keeps the last free one. If a step were 10 and the
        // point at 40 were blocked, a run from 0 towards 100 would end at 30. With the target on
        // the player's own place the length is 0, the loop does not start and nothing is divided
        // by it.
        const double dx = x - p.nMpsX, dy = y - p.nMpsY;
        const double length = std::sqrt(dx * dx + dy * dy);
        int32_t freeX = p.nMpsX, freeY = p.nMpsY;
        for (double along = RUN_STEP; along < length; along += RUN_STEP) {
            const auto px = static_cast<int32_t>(p.nMpsX + dx * along / length);
            const auto py = static_cast<int32_t>(p.nMpsY + dy * along / length);
            if (!m_map.IsFree(px, py)) break;
            freeX = px, freeY = py;
        }
        // Not even the first step is free, so there is no run to announce and the arrival time
        // stays as it was.
        if (freeX == p.nMpsX && freeY == p.nMpsY) return;
        x = freeX, y = freeY;
    }
    ST_NPC_RUN_SYNC sync;
    sync.ProtocolType = s2c_npcrun;
    sync.ID = p.uId;
    sync.nMpsX = x, sync.nMpsY = y, sync.nMpsPx = p.nMpsX, sync.nMpsPy = p.nMpsY;
    // Built before the position changes below, because the message carries both the start and the
    // end. The mover is left out, since its own client is already on the way.
    Broadcast(WireMessages::Encode(sync), p.peer);
    const int64_t d2 = Distance2(p.nMpsX, p.nMpsY, x, y);
    const double d = std::sqrt(static_cast<double>(d2));
    p.nMpsX = x, p.nMpsY = y;
    // Whole steps rounded down, plus one, so the arrival is at least one tick ahead. A way of 95
    // at a step of 10 would give 9 + 1 = 10 ticks.
    p.uArriveTick = m_uTick + static_cast<uint32_t>(d / (run ? RUN_STEP : WALK_STEP)) + 1;
}

// Shows the cast to the others first and then looks for something to hit, so a cast into empty
// ground is still seen. A skill the player does not have is ignored, and the level comes from the
// server's record, not from the command.
void GameService::Skill(ST_Player& p, std::span<const uint8_t> payload) {
    if (p.bDead) return;
    const auto cmd = WireMessages::Decode<ST_NPC_SKILL_COMMAND>(payload);
    const auto known =
        std::find_if(p.aSkills.begin(), p.aSkills.end(), [&](const auto& s) { return s.first == cmd.nSkillID; });
    if (known == p.aSkills.end()) return;
    ST_NPC_SKILL_SYNC cast;
    cast.ProtocolType = s2c_skillcast;
    cast.ID = p.uId;
    cast.nSkillID = cmd.nSkillID;
    cast.nSkillLevel = known->second;
    cast.nMpsX = cmd.nMpsX, cast.nMpsY = cmd.nMpsY, cast.nMpsPx = p.nMpsX, cast.nMpsPy = p.nMpsY;
    Broadcast(WireMessages::Encode(cast), p.peer);
    if (cmd.nSkillID == DemoIds::SKILL_AURA) return;

    ST_Actor* target = nullptr;
    // An x of -1 means that y holds the id of a target instead of a coordinate.
    if (cmd.nMpsX == -1) {
        target = FindActor(static_cast<uint32_t>(cmd.nMpsY));
    } else {
        // Picks the living monster nearest to the aimed point, at most 96 units away (9216
        // squared). With monsters at 50 and 80 units, the first sets `best` to 2500 and the
        // second, at 6400, is passed over. At equal distance the later one in the list wins.
        int64_t best = 96 * 96;
        for (ST_Actor& a : m_aActors) {
            const int64_t d2 = Distance2(a.nMpsX, a.nMpsY, cmd.nMpsX, cmd.nMpsY);
            if (!a.bDead && a.def->kind == DemoMap::EN_ACTOR::Monster && d2 <= best) best = d2, target = &a;
        }
    }
    // The checks are repeated because a target named by id can be dead, a dialog actor or a posing
    // player.
    if (target && !target->bDead && target->def->kind == DemoMap::EN_ACTOR::Monster) Hit(p, *target);
}

// The hurt message goes out for every hit. After it comes either the remaining life and perhaps a
// strike back, or the death with experience and a drop; a monster that dies never strikes back.
void GameService::Hit(ST_Player& p, ST_Actor& a) {
    a.nLife -= HIT_DAMAGE;
    ST_NPC_HURT_SYNC hurt;
    hurt.ProtocolType = s2c_npchurt;
    hurt.ID = a.uId;
    hurt.nFrames = 6;
    hurt.nX = a.nMpsX, hurt.nY = a.nMpsY;
    Broadcast(WireMessages::Encode(hurt));
    if (a.nLife > 0) {
        ST_NPC_NORMAL_SYNC life;
        life.ProtocolType = s2c_syncnpcmin;
        life.ID = a.uId;
        life.MapX = static_cast<uint32_t>(a.nMpsX), life.MapY = static_cast<uint32_t>(a.nMpsY);
        life.Camp = CampOf(a.def->kind);
        life.CurrentLife = a.nLife, life.CurrentLifeMax = a.def->nLife;
        life.Doing = do_stand;
        Broadcast(WireMessages::Encode(life));
        if (a.def->bStrikesBack) StrikeBack(p, a);
        return;
    }
    // Life is set to exactly 0, since the last hit may have taken it below. The tick noted here
    // starts the wait for the respawn in Tick.
    a.nLife = 0;
    a.bDead = true;
    a.uDeadSince = m_uTick;
    ST_NPC_DEATH_SYNC death;
    death.ProtocolType = s2c_npcdeath;
    death.ID = a.uId;
    Broadcast(WireMessages::Encode(death));
    p.nExp += KILL_EXP;
    ST_PLAYER_EXP_SYNC exp;
    exp.ProtocolType = s2c_playerexp;
    exp.m_nExp = p.nExp;
    p.peer->Say(WireMessages::Encode(exp));

    // Drops alternate: an item first, so that the first kill shows a pick-up into the bag.
    const bool money = m_uDrops % 2 == 1;
    const std::span<const DemoItems::EN_KIND> drops = DemoItems::Drops();
    // Halving the counter keeps the money turns from using up items: kills 0, 1, 2 and 3 give the
    // first item, money, the second item, money. The list of drops must not be empty, because its
    // size is the divisor. A money drop stores a kind too, but PickUp asks for bMoney first.
    const DemoItems::EN_KIND kind = drops[(m_uDrops / 2) % drops.size()];
    ++m_uDrops;
    ST_Drop drop{m_uNextObjectId++, a.nMpsX / 32, a.nMpsY / 32, money, kind};
    m_aDrops.push_back(drop);
    const std::string name = money ? std::string("Tien") : demo::DemoText::Tcvn3(DemoItems::Kind(kind).strName);
    Broadcast(ObjAdd(drop.uId, money ? DemoIds::OBJ_MONEY : DemoIds::OBJ_ITEM, drop.nCellX * 32 + 16,
                     drop.nCellY * 32 + 16, money ? DROP_MONEY : 0, money ? 0 : static_cast<int32_t>(kind), name));
}

// The cast names its victim by id with x at -1, the same form that Skill reads. The owner gets its
// new life before a possible death message. A dead player is refused by Move, Skill, UseItem and
// the pick-up until it revives.
void GameService::StrikeBack(ST_Player& p, ST_Actor& a) {
    if (p.bDead) return;
    ST_NPC_SKILL_SYNC cast;
    cast.ProtocolType = s2c_skillcast;
    cast.ID = a.uId;
    cast.nSkillID = DemoIds::SKILL_CLAW;
    cast.nSkillLevel = 1;
    cast.nMpsX = -1, cast.nMpsY = static_cast<int32_t>(p.uId), cast.nMpsPx = a.nMpsX, cast.nMpsPy = a.nMpsY;
    Broadcast(WireMessages::Encode(cast));
    p.nLife = std::max(0, p.nLife - STRIKE_DAMAGE);
    ST_NPC_HURT_SYNC hurt;
    hurt.ProtocolType = s2c_npchurt;
    hurt.ID = p.uId;
    hurt.nFrames = 6;
    hurt.nX = p.nMpsX, hurt.nY = p.nMpsY;
    Broadcast(WireMessages::Encode(hurt));
    p.peer->Say(Normal(p));
    if (p.nLife > 0) return;
    p.bDead = true;
    ST_NPC_DEATH_SYNC death;
    death.ProtocolType = s2c_npcdeath;
    death.ID = p.uId;
    Broadcast(WireMessages::Encode(death));
}

void GameService::AddAttribute(ST_Player& p, std::span<const uint8_t> payload) {
    const auto cmd = WireMessages::Decode<ST_PLAYER_ADD_BASE_ATTRIBUTE_COMMAND>(payload);
    if (cmd.m_btAttribute > 3) return;
    int32_t& value = p.aAttributes[cmd.m_btAttribute];
    // The lower bound stops an amount below 1 from turning attributes back into points. The answer
    // goes out even when nothing was spent, so the client's numbers match again: with 5 points
    // left, asking for 3 turns 10 into 13 and leaves 2, and asking for 9 then returns 13 and 2
    // unchanged.
    if (cmd.m_nAddNo >= 1 && cmd.m_nAddNo <= p.nAttributePoints) {
        value += cmd.m_nAddNo;
        p.nAttributePoints -= cmd.m_nAddNo;
    }
    ST_PLAYER_ATTRIBUTE_SYNC sync;
    sync.ProtocolType = s2c_playersyncattribute;
    sync.m_btAttribute = cmd.m_btAttribute;
    sync.m_nBasePoint = value, sync.m_nCurPoint = value, sync.m_nLeavePoint = p.nAttributePoints;
    p.peer->Say(WireMessages::Encode(sync));
}

void GameService::AddSkillPoint(ST_Player& p, std::span<const uint8_t> payload) {
    const auto cmd = WireMessages::Decode<ST_PLAYER_ADD_SKILL_POINT_COMMAND>(payload);
    const auto skill =
        std::find_if(p.aSkills.begin(), p.aSkills.end(), [&](const auto& s) { return s.first == cmd.m_nSkillID; });
    if (skill == p.aSkills.end()) return;
    // The points left are compared first, which bounds the amount before it is added to the level.
    // A refused request still gets the current level and points back; only an unknown skill gets
    // no answer.
    if (cmd.m_nAddPoint >= 1 && cmd.m_nAddPoint <= p.nSkillPoints &&
        skill->second + cmd.m_nAddPoint <= DemoIds::MaxSkillLevel(skill->first)) {
        skill->second += cmd.m_nAddPoint;
        p.nSkillPoints -= cmd.m_nAddPoint;
    }
    ST_PLAYER_SKILL_LEVEL_SYNC sync;
    sync.ProtocolType = s2c_playerskilllevel;
    sync.m_nSkillID = skill->first, sync.m_nSkillLevel = skill->second, sync.m_nLeavePoint = p.nSkillPoints;
    p.peer->Say(WireMessages::Encode(sync));
}

void GameService::UseItem(ST_Player& p, std::span<const uint8_t> payload) {
    const auto cmd = WireMessages::Decode<ST_PLAYER_EAT_ITEM_COMMAND>(payload);
    const auto item =
        std::find_if(p.aItems.begin(), p.aItems.end(), [&](const ST_Item& i) { return i.nId == cmd.m_nItemID; });
    if (item == p.aItems.end() || DemoItems::Kind(item->kind).nGenre != item_medicine || p.bDead) return;
    // Read before the erase below, which makes `item` invalid; the id for the message is taken
    // early for the same reason.
    const bool mana = item->kind == DemoItems::kind_mana_potion;
    ST_ITEM_REMOVE_SYNC removed;
    removed.ProtocolType = s2c_removeitem;
    removed.m_ID = item->nId;
    p.aItems.erase(item);
    p.peer->Say(WireMessages::Encode(removed));
    (mana ? p.nMana : p.nLife) = mana ? p.nManaMax : p.nLifeMax;
    p.peer->Say(Normal(p));
}

// Moves an item to a cell, or swaps two when the target cell is taken. Ids and kinds stay with
// their items and only the places change. Both iterators are found before either item is written,
// otherwise the second search could find the item just moved.
void GameService::MoveItem(ST_Player& p, std::span<const uint8_t> payload) {
    const auto cmd = WireMessages::Decode<ST_PLAYER_MOVE_ITEM_SELECT_COMMAND>(payload);
    auto at = [&](uint8_t place, uint8_t x, uint8_t y) {
        return std::find_if(p.aItems.begin(), p.aItems.end(),
                            [&](const ST_Item& i) { return i.nPlace == place && i.nX == x && i.nY == y; });
    };
    const auto source = at(cmd.m_btSrcPlace, cmd.m_btSrcX, cmd.m_btSrcY);
    if (source == p.aItems.end()) return;
    const auto target = at(cmd.m_btDesPlace, cmd.m_btDesX, cmd.m_btDesY);
    if (target != p.aItems.end()) *target = {target->nId, target->kind, cmd.m_btSrcPlace, cmd.m_btSrcX, cmd.m_btSrcY};
    *source = {source->nId, source->kind, cmd.m_btDesPlace, cmd.m_btDesX, cmd.m_btDesY};
    ST_PLAYER_MOVE_ITEM_SELECT_SYNC sync;
    sync.ProtocolType = s2c_playermoveitemselect;
    sync.m_btSrcPlace = cmd.m_btSrcPlace, sync.m_btSrcX = cmd.m_btSrcX, sync.m_btSrcY = cmd.m_btSrcY;
    sync.m_btDesPlace = cmd.m_btDesPlace, sync.m_btDesX = cmd.m_btDesX, sync.m_btDesY = cmd.m_btDesY;
    p.peer->Say(WireMessages::Encode(sync));
}

void GameService::Dialog(ST_Player& p, std::span<const uint8_t> payload) {
    const auto cmd = WireMessages::Decode<ST_PLAYER_DIALOG_NPC_COMMAND>(payload);
    const ST_Actor* a = FindActor(static_cast<uint32_t>(cmd.nNpcId));
    // A wrong id or an actor that is no dialog partner is ignored without an answer.
    if (!a || a->def->kind != DemoMap::EN_ACTOR::Dialog) return;
    const DemoMap* other =
        demo::DemoMap::Find(m_map.nId == DemoIds::MAP_FIELD ? DemoIds::MAP_BAMBOO : DemoIds::MAP_FIELD);
    // The speech comes first and the options follow, parted by bars. Their number has to agree
    // with m_bOptionNum, and their order with the indices in Choose: 0 opens the store box, 1
    // travels, 2 only closes. The text is converted before its length is taken, since the message
    // counts converted bytes.
    const std::string text = demo::DemoText::Tcvn3("Chủ rương: Ngươi cần gì?|Mở rương chứa đồ|Đi đến " +
                                                   std::string(other ? other->strName : "") + "|Thôi");
    ST_PLAYER_SCRIPTACTION_SYNC script;
    script.ProtocolType = s2c_scriptaction;
    script.m_nOperateType = 0;
    script.m_bUIId = 0;
    script.m_bOptionNum = 3;
    const size_t n = std::min(text.size(), script.m_pContent.size());
    script.m_nBufferLen = static_cast<int32_t>(n);
    std::copy_n(text.begin(), n, script.m_pContent.begin());
    p.peer->Say(WireMessages::EncodeVariable(script, 16 + n));
}

// For the travel option the client gets an address on this machine and a fresh ticket, which
// LogicLogin on the receiving service redeems. Only the character is in the ticket. Any other
// index does nothing.
void GameService::Choose(ST_Player& p, std::span<const uint8_t> payload) {
    const auto cmd = WireMessages::Decode<ST_PLAYER_SELECTUI_COMMAND>(payload);
    if (cmd.nSelectIndex == 0) {
        p.peer->Say(WireMessages::Fixed(s2c_openstorebox, 1));
    } else if (cmd.nSelectIndex == 1) {
        const uint16_t port = m_fnChangePort();
        p.peer->Say(WireMessages::NotifyPlayerExchange({127, 0, 0, 1}, port, {127, 0, 0, 1}, port,
                                                       m_tbTickets.Issue(p.character)));
    }
}

void GameService::Chat(std::span<const uint8_t> payload) {
    const auto cmd = WireMessages::Decode<ST_PLAYER_SEND_CHAT_ONE_SELECT_COMMAND>(payload);
    // Channels above 1 are dropped. Name and text are passed on byte for byte, and the sender gets
    // its own line back because Broadcast is given no exception.
    if (cmd.m_btId > 1) return;
    ST_PLAYER_SEND_CHAT_ONE_SELECT_SYNC line;
    line.ProtocolType = s2c_playersendchatoneselect;
    line.m_btId = cmd.m_btId;
    line.m_aBtName = cmd.m_aBtName;
    line.m_aBtChat = cmd.m_aBtChat;
    Broadcast(WireMessages::Encode(line));
}

// Takes every untaken drop in the player's own 32-unit cell in one go: a drop at x 100 lies in
// cell 3, which reaches from 96 to 127. Money resends the whole player record, since that message
// carries the amount.
void GameService::PickUp(ST_Player& p) {
    for (ST_Drop& d : m_aDrops) {
        if (d.bTaken || d.nCellX != p.nMpsX / 32 || d.nCellY != p.nMpsY / 32) continue;
        if (d.bMoney) {
            p.nMoney += DROP_MONEY;
            p.peer->Say(CurPlayer(p));
        } else {
            uint8_t x = 0, y = 0;
            if (!FreeBagCell(p, x, y)) continue;  // it stays on the ground for a later try
            p.aItems.push_back({m_nNextItemId++, d.kind, static_cast<uint8_t>(pos_equiproom), x, y});
            p.peer->Say(ItemSync(p.aItems.back()));
        }
        d.bTaken = true;
    }
}

// Searches row by row and counts every item as a single cell. When the bag is full, `x` and `y`
// are left as they were.
bool GameService::FreeBagCell(const ST_Player& p, uint8_t& x, uint8_t& y) const {
    for (int32_t cy = 0; cy < GameDef::EQUIPMENT_ROOM_HEIGHT; ++cy)
        for (int32_t cx = 0; cx < GameDef::EQUIPMENT_ROOM_WIDTH; ++cx) {
            const bool used = std::any_of(p.aItems.begin(), p.aItems.end(), [&](const ST_Item& i) {
                return i.nPlace == pos_equiproom && i.nX == cx && i.nY == cy;
            });
            if (!used) {
                x = static_cast<uint8_t>(cx), y = static_cast<uint8_t>(cy);
                return true;
            }
        }
    return false;
}

// One game step. The actors come first, then pick-ups and the refresh of player positions, then
// the ping and the marked line. The counter goes up before anything else, so all times noted in
// this step agree.
void GameService::Tick() {
    ++m_uTick;
    for (ST_Actor& a : m_aActors) {
        const std::vector<DemoMap::ST_Point>& loop = a.def->aLoop;
        if (a.bDead) {
            // A dead actor does nothing until its wait is over. Then it starts again as in the
            // constructor, and the full sync goes out before the move, so that clients know the
            // actor that is to walk.
            if (m_uTick - a.uDeadSince < RESPAWN_TICKS) continue;
            a.bDead = false;
            a.nLife = a.def->nLife;
            a.nMpsX = loop.front().nX, a.nMpsY = loop.front().nY;
            a.uNext = loop.size() > 1 ? 1 : 0;
            Broadcast(NpcSync(a));
            if (loop.size() > 1) Broadcast(ActorMove(a));
            a.uLastSent = m_uTick;
            continue;
        }
        // An actor with a single point has no way to announce, so it repeats its place and life at
        // intervals instead.
        if (loop.size() < 2) {
            if (m_uTick - a.uLastSent >= REFRESH_TICKS) {
                ST_NPC_NORMAL_SYNC still;
                still.ProtocolType = s2c_syncnpcmin;
                still.ID = a.uId;
                still.MapX = static_cast<uint32_t>(a.nMpsX), still.MapY = static_cast<uint32_t>(a.nMpsY);
                still.Camp = CampOf(a.def->kind);
                still.CurrentLife = a.nLife, still.CurrentLifeMax = a.def->nLife;
                still.Doing = do_stand;
                Broadcast(WireMessages::Encode(still));
                a.uLastSent = m_uTick;
            }
            continue;
        }
        const DemoMap::ST_Point& to = loop[a.uNext];
        const int32_t step = a.def->bRun ? RUN_STEP : WALK_STEP;
        // Each axis is limited by itself, and the clamp also prevents overshooting. With a step of
        // 10, an actor at (0, 0) heading for (25, 5) passes (10, 5) and (20, 5) and lands exactly
        // on the point in the third step; the comparison below depends on that exact hit.
        const int32_t dx = std::clamp(to.nX - a.nMpsX, -step, step), dy = std::clamp(to.nY - a.nMpsY, -step, step);
        a.nMpsX += dx, a.nMpsY += dy;
        if (a.nMpsX == to.nX && a.nMpsY == to.nY) {
            // The remainder leads from the last point back to the first. The new way is announced
            // at once, as the clients only know the point just reached.
            a.uNext = (a.uNext + 1) % loop.size();
            Broadcast(ActorMove(a));
            a.uLastSent = m_uTick;
        } else if (m_uTick - a.uLastSent >= REFRESH_TICKS) {
            Broadcast(ActorMove(a));
            a.uLastSent = m_uTick;
        }
    }
    for (ST_Player& p : m_aPlayers) {
        // Tried in every step after the arrival, not just once, so a player who frees a bag cell
        // while standing on an item still gets it.
        if (!p.bDead && m_uTick >= p.uArriveTick) PickUp(p);
        if (m_uTick % REFRESH_TICKS == 0)
            for (ST_Player& other : m_aPlayers) {
                if (&other == &p) continue;
                ST_NPC_NORMAL_SYNC sync;
                sync.ProtocolType = s2c_syncnpcmin;
                sync.ID = p.uId;
                sync.MapX = static_cast<uint32_t>(p.nMpsX), sync.MapY = static_cast<uint32_t>(p.nMpsY);
                sync.Camp = camp_free;
                sync.CurrentLife = p.nLife, sync.CurrentLifeMax = p.nLifeMax;
                sync.Doing = do_stand;
                if (!p.bDead) other.peer->Say(WireMessages::Encode(sync));
            }
    }
    if (m_uTick % PING_TICKS == 0) Broadcast(WireMessages::Ping(NowMs()));
    // The test for zero switches the line off and also guards the remainder. The first actor
    // posing as a player speaks it; a map without one stays silent.
    if (m_uMarkedLineTicks != 0 && m_uTick % m_uMarkedLineTicks == 0) {
        for (const ST_Actor& a : m_aActors)
            if (a.def->kind == DemoMap::EN_ACTOR::Player) {
                Broadcast(ChatLine(0, TextCodec::Utf8ToUtf16(a.def->strName),
                                   TextCodec::Utf8ToUtf16("<color=#ff0000ff>Ai đi săn hổ?</color>")));
                break;
            }
    }
}

// With a null `except` nobody is left out, since every stored player has a peer.
void GameService::Broadcast(const Bytes& message, const DevPeer* except) {
    for (ST_Player& p : m_aPlayers)
        if (p.peer != except) p.peer->Say(message);
}

Bytes GameService::NpcSync(const ST_Actor& a) const {
    ST_NPC_SYNC sync;
    sync.ProtocolType = s2c_syncnpc;
    sync.Camp = sync.CurrentCamp = CampOf(a.def->kind);
    sync.m_bySeries = static_cast<uint8_t>(a.def->nSeries);
    sync.CurrentLife = a.nLife, sync.CurrentLifeMax = a.def->nLife;
    sync.m_Doing = do_stand;
    sync.m_btKind = KindOf(a.def->kind);
    sync.MapX = static_cast<uint32_t>(a.nMpsX), sync.MapY = static_cast<uint32_t>(a.nMpsY);
    sync.ID = a.uId;
    sync.NpcSettingIdx = SettingIdx(a.def->nSetting, a.def->nLevel);
    const std::string name = demo::DemoText::Tcvn3(a.def->strName);
    Text(sync.m_szName, name);
    // 34 bytes stand before the name, and at most 31 bytes of the name are sent: a name of 10
    // gives 44 bytes, one of 40 gives 65. The length is that of the converted name, which can be
    // shorter than the UTF-8 original.
    return WireMessages::EncodeVariable(sync, 34 + std::min<size_t>(name.size(), 31));
}

Bytes GameService::NpcSync(const ST_Player& p) const {
    ST_NPC_SYNC sync;
    sync.ProtocolType = s2c_syncnpc;
    sync.Camp = sync.CurrentCamp = camp_free;
    sync.m_bySeries = p.character.nSeries;
    sync.CurrentLife = p.nLife, sync.CurrentLifeMax = p.nLifeMax;
    sync.m_Doing = do_stand;
    sync.m_btKind = kind_player;
    sync.MapX = static_cast<uint32_t>(p.nMpsX), sync.MapY = static_cast<uint32_t>(p.nMpsY);
    sync.ID = p.uId;
    sync.NpcSettingIdx =
        SettingIdx(p.character.nSex == 0 ? GameDef::PLAYER_MALE_NPCTEMPLATEID : GameDef::PLAYER_FEMALE_NPCTEMPLATEID,
                   p.character.nLevel);
    // The character's name goes out as it is stored, without the conversion that actor names get.
    Text(sync.m_szName, p.character.strName);
    return WireMessages::EncodeVariable(sync, 34 + std::min<size_t>(p.character.strName.size(), 31));
}

Bytes GameService::PlayerSync(uint32_t id, bool hat, bool plate) const {
    ST_PLAYER_SYNC sync;
    sync.ProtocolType = s2c_syncplayer;
    // The speeds sent are the same constants that Move and Tick reckon with, so clients and server
    // agree on how long a way takes. PlayerFlags repeats these values and has to change along with
    // them.
    sync.WalkSpeed = WALK_STEP, sync.RunSpeed = RUN_STEP, sync.AttackSpeed = 10, sync.CastSpeed = 10;
    sync.HelmType = static_cast<uint8_t>(hat ? DemoIds::HELM_HAT : DemoIds::HELM_BARE);
    sync.ArmorType = static_cast<uint8_t>(plate ? DemoIds::ARMOR_PLATE : DemoIds::ARMOR_CLOTH);
    sync.WeaponType = static_cast<uint8_t>(DemoIds::WEAPON_SWORD);
    sync.HorseType = 0xFF;
    sync.ID = id;
    return WireMessages::Encode(sync);
}

Bytes GameService::PlayerFlags(uint32_t id, bool hat, bool plate) const {
    ST_PLAYER_NORMAL_SYNC sync;
    sync.ProtocolType = s2c_syncplayermin;
    sync.ID = id;
    sync.WalkSpeed = WALK_STEP, sync.RunSpeed = RUN_STEP, sync.AttackSpeed = 10, sync.CastSpeed = 10;
    sync.HelmType = static_cast<uint8_t>(hat ? DemoIds::HELM_HAT : DemoIds::HELM_BARE);
    sync.ArmorType = static_cast<uint8_t>(plate ? DemoIds::ARMOR_PLATE : DemoIds::ARMOR_CLOTH);
    sync.WeaponType = static_cast<uint8_t>(DemoIds::WEAPON_SWORD);
    sync.HorseType = 0xFF;
    sync.m_btSomeFlag = PLAYER_FLAGS;
    return WireMessages::Encode(sync);
}

Bytes GameService::CurPlayer(const ST_Player& p) const {
    ST_CURPLAYER_SYNC sync;
    sync.ProtocolType = s2c_synccurplayer;
    sync.m_dwID = p.uId;
    sync.m_btLevel = p.character.nLevel;
    sync.m_btSex = p.character.nSex;
    sync.m_btKind = kind_player;
    sync.m_btSeries = p.character.nSeries;
    sync.m_wLifeMax = static_cast<uint16_t>(p.nLifeMax);
    sync.m_wStaminaMax = 100;
    sync.m_wManaMax = static_cast<uint16_t>(p.nManaMax);
    sync.m_wAttributePoint = static_cast<uint16_t>(p.nAttributePoints);
    sync.m_wSkillPoint = static_cast<uint16_t>(p.nSkillPoints);
    // The order of aAttributes is fixed by this mapping; AddAttribute uses the client's attribute
    // number directly as the index into the same array.
    sync.m_wStrength = static_cast<uint16_t>(p.aAttributes[0]);
    sync.m_wDexterity = static_cast<uint16_t>(p.aAttributes[1]);
    sync.m_wVitality = static_cast<uint16_t>(p.aAttributes[2]);
    sync.m_wEngergy = static_cast<uint16_t>(p.aAttributes[3]);
    sync.m_nExp = p.nExp;
    sync.m_nMoney1 = p.nMoney;
    sync.m_nMoney2 = 0;
    return WireMessages::Encode(sync);
}

Bytes GameService::Normal(const ST_Player& p) const {
    ST_CURPLAYER_NORMAL_SYNC sync;
    sync.ProtocolType = s2c_synccurplayernormal;
    sync.m_shLife = Short(p.nLife);
    sync.m_shStamina = 100;
    sync.m_shMana = Short(p.nMana);
    return WireMessages::Encode(sync);
}

Bytes GameService::ItemSync(const ST_Item& item) const {
    const DemoItems::ST_Kind& k = DemoItems::Kind(item.kind);
    ST_ITEM_SYNC sync;
    sync.ProtocolType = s2c_syncitem;
    sync.m_ID = item.nId;
    sync.m_Genre = static_cast<uint8_t>(k.nGenre);
    sync.m_Detail = static_cast<uint8_t>(k.nDetail);
    sync.m_Particur = static_cast<uint8_t>(k.nParticular);
    sync.m_Series = static_cast<uint8_t>(k.nSeries);
    sync.m_Level = static_cast<uint8_t>(k.nLevel);
    sync.m_btPlace = item.nPlace, sync.m_btX = item.nX, sync.m_btY = item.nY;
    sync.m_Durability = 100;
    // The seed depends only on the item's id, so an item keeps it however often it is sent. The
    // product is unsigned and simply wraps.
    sync.m_RandomSeed = static_cast<uint32_t>(item.nId) * 2654435761u;
    return WireMessages::Encode(sync);
}

Bytes GameService::ObjAdd(uint32_t id, int32_t dataId, int32_t x, int32_t y, int32_t money, int32_t itemId,
                          std::string_view name) const {
    ST_OBJ_ADD_SYNC sync;
    sync.ProtocolType = s2c_objadd;
    sync.m_nID = static_cast<int32_t>(id);
    sync.m_nDataID = dataId;
    sync.m_nXpos = x, sync.m_nYpos = y;
    sync.m_nMoneyNum = money;
    sync.m_nItemID = itemId;
    sync.m_btItemWidth = 1, sync.m_btItemHeight = 1;
    sync.m_btFlag = dataId == DemoIds::OBJ_CAMPFIRE ? 0 : 2;  // drops fall with their animation
    Text(sync.m_szName, name);
    // 35 fixed bytes and at most 31 of the name. Hit and SendWorld pass the centre of a cell, so a
    // fire at x 1000 lies in cell 31 and is shown at 1008.
    return WireMessages::EncodeVariable(sync, 35 + std::min<size_t>(name.size(), 31));
}

// Callers use this only for loops of two or more points. A run carries the current place as well
// as the goal; a walk carries only the goal.
Bytes GameService::ActorMove(const ST_Actor& a) const {
    const DemoMap::ST_Point& to = a.def->aLoop[a.uNext];
    if (a.def->bRun) {
        ST_NPC_RUN_SYNC run;
        run.ProtocolType = s2c_npcrun;
        run.ID = a.uId;
        run.nMpsX = to.nX, run.nMpsY = to.nY, run.nMpsPx = a.nMpsX, run.nMpsPy = a.nMpsY;
        return WireMessages::Encode(run);
    }
    ST_NPC_WALK_SYNC walk;
    walk.ProtocolType = s2c_npcwalk;
    walk.ID = a.uId;
    walk.nMpsX = to.nX, walk.nMpsY = to.nY;
    return WireMessages::Encode(walk);
}

Bytes GameService::ChatLine(uint8_t channel, std::u16string_view name, std::u16string_view text) {
    ST_PLAYER_SEND_CHAT_ONE_SELECT_SYNC line;
    line.ProtocolType = s2c_playersendchatoneselect;
    line.m_btId = channel;
    auto put = [](auto& field, std::u16string_view s) {
        // Counts in 16-bit units and leaves the last unit of the field unwritten, so a longer text
        // is cut: a field of 64 bytes takes 31 units.
        const size_t n = std::min(s.size(), field.size() / 2 - 1);
        for (size_t i = 0; i < n; ++i) {
            // Low byte first, whatever the byte order of the machine: U+0103 is written as 03 01.
            field[2 * i] = static_cast<uint8_t>(s[i] & 0xFFu);
            field[2 * i + 1] = static_cast<uint8_t>((s[i] >> 8) & 0xFFu);
        }
    };
    put(line.m_aBtName, name);
    put(line.m_aBtChat, text);
    return WireMessages::Encode(line);
}

}  // namespace devserver
