/*
 * Turns the server's world messages into changes on the client's map, characters and ground
 * objects. Except for the end of synchronisation, a handler copies the raw bytes into its own
 * struct in the shared data pool, reads them there by reference, and then looks up the character
 * or map they concern. A short update for an unknown character makes the client request it, and
 * the full synchronisation that answers creates it and clears the request. Position changes made
 * here must keep the map's per-cell character counts in step. The table at the end ties message
 * codes to these handlers.
 */
#include "handlers/WorldSyncMessages.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "core/GameMath.h"
#include "core/MainNetAgent.h"
#include "core/PoolDataType.h"
#include "handlers/MessageTargets.h"
#include "items/Item.h"
#include "items/ItemList.h"
#include "ui/MainUi.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"
#include "world/MapWorld.h"
#include "world/Npc.h"

namespace {

// A life the server cannot mean (none, or above its maximum) shows as no life bar at all.
void SetLife(Npc& npc, int32_t nCurrentLife, int32_t nCurrentLifeMax) {
    // A maximum below 1 fails here too, because a life of at least 1 exceeds it. The stored pair
    // is therefore either 0 and 0 or a life from 1 up to its maximum: 50 of 100 is kept, 120 of
    // 100 becomes 0 and 0.
    if (nCurrentLife < 1 || nCurrentLife > nCurrentLifeMax) {
        npc.m_nCurrentLife = 0;
        npc.m_nCurrentLifeMax = 0;
        return;
    }
    npc.m_nCurrentLife = nCurrentLife;
    npc.m_nCurrentLifeMax = nCurrentLifeMax;
}

// The character goes to the point with its count on the character grid.
void MoveTo(MapWorld* map, Npc& npc, int32_t nMpsX, int32_t nMpsY) {
    // The count must leave the old cell before the position fields change, because those fields
    // are what names that cell. Without a map just the position moves.
    if (map) map->DecRef(npc.m_nMpsX, npc.m_nMpsY, obj_npc);
    npc.m_nMpsX = nMpsX;
    npc.m_nMpsY = nMpsY;
    if (map) map->AddRef(nMpsX, nMpsY, obj_npc);
}

// The fields a full synchronisation gives a new and a known character alike.
void ApplyNpcSync(const MainNetAgent& agent, Npc& npc, const ST_NPC_SYNC& st) {
    // The kind is not set here: a new character gets it from its creation in s2cSyncNpc, and a
    // known one keeps the kind it has.
    npc.m_ncaCamp = static_cast<EN_NPCCAMP>(st.Camp);
    npc.m_ncaCurrentCamp = static_cast<EN_NPCCAMP>(st.CurrentCamp);
    npc.m_oatSeries = static_cast<EN_OBJ_ATTRIBYTE_TYPE>(st.m_bySeries);
    npc.m_bIsBoss = st.m_IsBoss != 0;
    SetLife(npc, st.CurrentLife, st.CurrentLifeMax);
    // The command carries the message's own point, the same one s2cSyncNpc has already written to
    // the character's position when this runs for a known character.
    npc.SendCommand(static_cast<EN_NPCCMD>(st.m_Doing), Wrap32(st.MapX), Wrap32(st.MapY), 0, 0, 0, 0, nullptr);
    MessageTargets::Stamp(agent, npc);
    npc.SetMenuState(st.m_btMenuState, {}, 0);
    // The tail is the message's own length past the fixed part; every byte of it is the name's.
    const int32_t nName =
        std::clamp(static_cast<int32_t>(st.m_wLength) - 33, 0, static_cast<int32_t>(st.m_szName.size()));
    // A declared length of 40 leaves 7 name bytes. A length of 33 or less leaves an empty name,
    // and one beyond the array stops at the array's end, so the copy cannot read past the struct.
    npc.m_strName.assign(st.m_szName.begin(), st.m_szName.begin() + nName);
}

}  // namespace

// The message has no content to read. The reply, the screen change and the flag are independent
// steps, and a missing client, interface or shell skips just its own step.
bool WorldSyncMessages::s2cSyncEnd(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize) {
    static_cast<void>(byDataRt);
    static_cast<void>(nSize);
    MainCoreShell* shell = MessageTargets::Shell(agent);
    if (NetWorkClient* client = agent.GetNetWorkClient()) {
        // The answer to the server is the bare message code, a single byte with no payload.
        static constexpr std::array<uint8_t, 1> kSyncEnd = {static_cast<uint8_t>(c2s_syncend)};
        client->WriteDataClient(kSyncEnd, static_cast<int32_t>(kSyncEnd.size()));
    }
    if (MainUi* ui = agent.m_scMainUi.Get()) ui->ActiveChildByName("UiGame");
    // From now on every map load ends on the game screen.
    if (shell) shell->m_bEnterGamePlaying = true;
    return true;
}

bool WorldSyncMessages::s2cSyncWorld(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize) {
    PoolDataType* pool = MessageTargets::Pool(agent);
    MainCoreShell* shell = MessageTargets::Shell(agent);
    if (!pool || !shell) return false;
    GameMath::ConvertByteArrayToStructure(byDataRt, nSize, pool->stWordSync);
    const ST_WORLD_SYNC& st = pool->stWordSync;
    // The own character is halted before either path below, so it does not carry a walk or run
    // into the new map.
    if (Npc* own = MessageTargets::OwnNpc(agent)) own->SendCommand(do_stand, 0, 0, 0, 0, 0, 0, nullptr);
    MapWorld* map = shell->m_scMapWorld.Get();
    // A missing map or another map number needs a full load, which takes the time and tong values
    // as arguments. The direct writes further down serve the case where the player is already on
    // the right map.
    if (!map || map->m_nSubWorldID != st.SubWorld) {
        agent.StartRoutine(shell->SCIELoadMap(st.SubWorld, st.Frame, GameMath::ConvertByteToString(st.TongName),
                                              GameMath::ConvertByteToString(st.TongNameBC), st.TongT, st.TongVG,
                                              st.CheckTong != 0));
        return true;
    }
    map->m_uCurrentTime = st.Frame;
    MessageTargets::AssignText(map->m_strTongName, st.TongName);
    MessageTargets::AssignText(map->m_strTongNameBC, st.TongNameBC);
    map->m_nTongT = st.TongT;
    map->m_nTongVG = st.TongVG;
    map->m_bCheckTong = st.CheckTong != 0;
    return true;
}

// Both player synchronisations come through here, so the horse's attributes follow one rule. For
// other characters nothing but the flag changes.
void WorldSyncMessages::SetRideHorse(MainNetAgent& agent, Npc& npc, bool bRideHorse) {
    // Comparing with the old state makes repeated messages harmless: a second "riding" in a row
    // does not add the horse's attributes twice. This is why the flag is written last.
    if (npc.m_bRideHorse != bRideHorse && MessageTargets::IsOwn(agent, npc)) {
        const ItemList& ilItemList = MessageTargets::Player(agent)->m_ilItemList;
        const platform::GameObject* goHorse = ilItemList.GetEquipment(itempart_horse);
        if (const Item* item = goHorse ? goHorse->GetComponent<Item>() : nullptr) {
            // Taking off negates what the same count would put on, so nActive has to match the
            // count in force when the attributes went on.
            const int32_t nActive = ilItemList.GetEquipEnhanceP(itempart_horse);
            if (bRideHorse) item->ApplyMagicAttribToNPC(npc, nActive);
            else item->RemoveMagicAttribFromNPC(npc, nActive);
        }
    }
    npc.m_bRideHorse = bRideHorse;
}

// Fills in the looks, speeds, tong texts and shop name of a character that is already known. It
// never creates one: an unknown id leaves the scene as it was and still returns true.
bool WorldSyncMessages::s2cSyncPlayer(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize) {
    PoolDataType* pool = MessageTargets::Pool(agent);
    if (!pool) return false;
    GameMath::ConvertByteArrayToStructure(byDataRt, nSize, pool->stPlayerSync);
    const ST_PLAYER_SYNC& st = pool->stPlayerSync;
    Npc* npc = MessageTargets::FindNpc(agent, st.ID);
    if (!npc) return true;
    npc->m_nArmorType = st.ArmorType;
    npc->m_nHelmType = st.HelmType;
    // The cast to int8_t turns a received byte of 0xFF into -1, which the riding test below takes
    // as having no horse. Without it the value could stay 255 and count as riding.
    npc->m_nHorseType = static_cast<int8_t>(st.HorseType);
    npc->m_nWeaponType = st.WeaponType;
    npc->m_nkKind = kind_player;
    npc->m_nRankId = st.RankID;
    // The full looks switch riding as the short ones do: the horse's attributes must follow.
    SetRideHorse(agent, *npc, npc->m_nHorseType != -1);
    MessageTargets::AssignText(npc->m_strTongName, st.m_TongName);
    MessageTargets::AssignText(npc->m_strTongRank, st.m_TongRank);
    npc->m_nCurrentAttackSpeed = st.AttackSpeed;
    npc->m_nCurrentCastSpeed = st.CastSpeed;
    npc->m_nCurrentRunSpeed = st.RunSpeed;
    npc->m_nCurrentWalkSpeed = st.WalkSpeed;
    npc->m_nTask139 = st.m_Task139;
    npc->m_uTimeOpenShop = st.m_dwTime;
    MessageTargets::AssignText(npc->m_strNameOpenShop, st.szName);
    return true;
}

// The short form carries the PK value and the packed flags that the full form does not, and leaves
// the tong texts and the open shop untouched.
bool WorldSyncMessages::s2cSyncPlayerMin(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize) {
    PoolDataType* pool = MessageTargets::Pool(agent);
    if (!pool) return false;
    GameMath::ConvertByteArrayToStructure(byDataRt, nSize, pool->stPlayerNormalSync);
    const ST_PLAYER_NORMAL_SYNC& st = pool->stPlayerNormalSync;
    Npc* npc = MessageTargets::FindNpc(agent, st.ID);
    if (!npc) return true;
    npc->m_nHelmType = st.HelmType;
    npc->m_nArmorType = st.ArmorType;
    npc->m_nHorseType = static_cast<int8_t>(st.HorseType);
    npc->m_nWeaponType = st.WeaponType;
    npc->m_nkKind = kind_player;
    npc->m_nRankId = st.RankID;
    npc->m_nPKValue = st.m_PKValue;
    SetRideHorse(agent, *npc, npc->m_nHorseType != -1);
    npc->m_nCurrentAttackSpeed = st.AttackSpeed;
    npc->m_nCurrentCastSpeed = st.CastSpeed;
    npc->m_nCurrentRunSpeed = st.RunSpeed;
    npc->m_nCurrentWalkSpeed = st.WalkSpeed;
    npc->m_nTask139 = st.m_Task139;
    // Bit 0 wins over bit 4, and bit 1 is the fight mode on its own. So 0x11 gives PK flag 1, 0x10
    // gives 2, and 0x02 gives PK flag 0 with fight mode 1.
    npc->m_nPKFlag = (st.m_btSomeFlag & 0x01u) ? 1 : (st.m_btSomeFlag & 0x10u) ? 2 : 0;
    npc->m_nFightMode = (st.m_btSomeFlag >> 1) & 1;
    return true;
}

// Creates the character if its id is unknown and otherwise moves and refreshes the known one. Both
// ways end in ApplyNpcSync, so a field common to both belongs there.
bool WorldSyncMessages::s2cSyncNpc(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize) {
    PoolDataType* pool = MessageTargets::Pool(agent);
    MainCoreShell* shell = MessageTargets::Shell(agent);
    if (!pool || !shell) return false;
    GameMath::ConvertByteArrayToStructure(byDataRt, nSize, pool->stNpcSync);
    const ST_NPC_SYNC& st = pool->stNpcSync;
    MapWorld* map = shell->m_scMapWorld.Get();
    const int32_t nMpsX = Wrap32(st.MapX);
    const int32_t nMpsY = Wrap32(st.MapY);
    // A point outside the map's regions is refused before a character is made or moved, so the
    // AddRef further down always gets a point on the grid.
    if (!map || MessageTargets::Region(map, nMpsX, nMpsY) < 0) return false;
    Npc* npc = MessageTargets::FindNpc(agent, st.ID);
    if (!npc) {
        platform::GameObject* go = shell->AddNpc(st.NpcSettingIdx, nMpsX, nMpsY);
        if (Npc* made = go ? go->GetComponent<Npc>() : nullptr) {
            // The id comes first among the fields because later messages find the character by it.
            // FirstFrameFixed runs last, once the synchronised fields are in place.
            made->m_uID = st.ID;
            made->m_nkKind = static_cast<EN_NPCKIND>(st.m_btKind);
            made->m_nHeight = 0;
            ApplyNpcSync(agent, *made, st);
            made->FirstFrameFixed();
        }
        // Asked for or not, the character is now the server's answer: a pool that is full
        // must not keep the request from being made again later.
        if (shell->IsNpcRequestExist(st.ID)) shell->RemoveNpcRequest(st.ID);
        return true;
    }
    // A known character may stand outside the regions, where s2cSyncNpcMin leaves it without a
    // count. Taking one away there would unbalance the grid, hence the test on the old position.
    if (MessageTargets::Region(map, npc->m_nMpsX, npc->m_nMpsY) >= 0) map->DecRef(npc->m_nMpsX, npc->m_nMpsY, obj_npc);
    npc->m_nMpsX = nMpsX;
    npc->m_nMpsY = nMpsY;
    // One received number holds both the setting index and the level, and the split writes them to
    // the character's two fields.
    MainCoreShell::SplitNpcSettingIdxInfo(st.NpcSettingIdx, npc->m_nNpcSettingIdx, npc->m_nLevel);
    map->AddRef(nMpsX, nMpsY, obj_npc);
    ApplyNpcSync(agent, *npc, st);
    return true;
}

// The frequent short update: it corrects position, life, camp and state bits of a known character,
// and asks the server for the full data of an unknown one.
bool WorldSyncMessages::s2cSyncNpcMin(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize) {
    const MessageTargets::ST_Scene stScene = MessageTargets::Scene(agent);
    MainCoreShell* shell = stScene.pShell;
    if (!shell) return false;
    GameMath::ConvertByteArrayToStructure(byDataRt, nSize, stScene.pPool->stNpcSyncMin);
    const ST_NPC_NORMAL_SYNC& st = stScene.pPool->stNpcSyncMin;
    // Dying and reviving are started by s2cNpcDeath and s2cPlayerRevive. An update that reports
    // either is dropped here before it can touch position or life.
    if (st.Doing == do_death || st.Doing == do_revive) return false;
    Npc* npc = MessageTargets::FindNpc(stScene, st.ID);
    if (!npc) {
        // The stored request keeps a stream of updates for the same unknown id from sending a
        // request each time. s2cSyncNpc removes the entry when the answer arrives.
        if (shell->IsNpcRequestExist(st.ID)) return true;
        // The request is recorded before it is sent, and if the record is not accepted nothing
        // goes out, so the next update can try again.
        if (shell->InsertNpcRequest(st.ID)) agent.SendClientCmdRequestNpc(st.ID);
        return true;
    }
    const int32_t nMpsX = Wrap32(st.MapX);
    const int32_t nMpsY = Wrap32(st.MapY);
    // The previous point has to be saved before m_kmSyncPos is overwritten; in the other order
    // both fields would hold this message's point.
    npc->m_kmSyncPosNew = npc->m_kmSyncPos;
    npc->m_kmSyncPos = {nMpsX, nMpsY, static_cast<EN_NPCCMD>(st.Doing)};
    MapWorld* map = stScene.pMap;
    const int32_t nOldRegion = MessageTargets::Region(map, npc->m_nMpsX, npc->m_nMpsY);
    const int32_t nNewRegion = MessageTargets::Region(map, nMpsX, nMpsY);
    const bool bOwn = npc->gameObject() == stScene.goOwn;
    // A character off the grid holds no count, so it is placed with AddRef alone. With no valid
    // new region either, the update is given up.
    if ((!map || nOldRegion == -1) && !bOwn) {
        if (nNewRegion == -1) return false;
        npc->m_nMpsX = nMpsX;
        npc->m_nMpsY = nMpsY;
        map->AddRef(nMpsX, nMpsY, obj_npc);
        if (st.Doing == do_stand) npc->ProcNetCommand(do_stand, 0, 0, 0);
    } else if (nOldRegion != nNewRegion && !bOwn) {
        // Within a region the walks and runs move the character; only a crossing jumps it.
        map->DecRef(npc->m_nMpsX, npc->m_nMpsY, obj_npc);
        npc->m_nMpsX = nMpsX;
        npc->m_nMpsY = nMpsY;
        // A character that crosses to a point outside the regions is left there without a count.
        // The next update then sees an old region of -1 and takes the placing branch above, which
        // adds one without removing one.
        if (nNewRegion >= 0) map->AddRef(nMpsX, nMpsY, obj_npc);
    }
    // The own character's life and camp are not taken from this message, nor is its position; for
    // it the sync points, the state bits and the stamp are what changes.
    if (!bOwn) {
        // The old life must be read before SetLife replaces it. A fall from 80 to 65 passes 15 to
        // AddBlood, and a rise from 65 to 80 passes -15. Since SetLife may store 0, the difference
        // uses the stored value and not the received one.
        const int32_t nLifeBefore = npc->m_nCurrentLife;
        SetLife(*npc, st.CurrentLife, st.CurrentLifeMax);
        if (npc->m_nkKind == kind_normal) npc->AddBlood(Wrap32Sub(nLifeBefore, npc->m_nCurrentLife));
        npc->m_ncaCurrentCamp = static_cast<EN_NPCCAMP>(st.Camp);
    }
    // The masked bit itself is stored as the time, so the field is zero when the state is off and
    // non-zero when it is on; it does not measure how long the state lasts.
    npc->m_ksFreezeState.nTime = st.State & NpcDef::STATE_FREEZE;
    npc->m_ksPoisonState.nTime = st.State & NpcDef::STATE_POISON;
    npc->m_ksStunState.nTime = st.State & NpcDef::STATE_STUN;
    MessageTargets::Stamp(stScene, *npc);
    return true;
}

// Corrects the own character's position and nothing else. A message with another id is refused
// with false.
bool WorldSyncMessages::s2cSyncNpcMinPlayer(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize) {
    PoolDataType* pool = MessageTargets::Pool(agent);
    MainPlayer* player = MessageTargets::Player(agent);
    if (!pool || !player) return false;
    GameMath::ConvertByteArrayToStructure(byDataRt, nSize, pool->stNpcPlayerTypeNormalSync);
    const ST_NPC_PLAYER_TYPE_NORMAL_SYNC& st = pool->stNpcPlayerTypeNormalSync;
    Npc* own = MessageTargets::OwnNpc(agent);
    if (!own || st.m_dwNpcID != own->m_uID) return false;
    MapWorld* map = MessageTargets::Map(agent);
    // The flag works once: the first position after it is set is taken however near or far it is,
    // and clearing it brings back the distance test for later messages.
    if (player->m_bUpdateNpcPostInNewMapFromServer) {
        MoveTo(map, *own, Wrap32(st.m_dwMapX), Wrap32(st.m_dwMapY));
        player->m_bUpdateNpcPostInNewMapFromServer = false;
        return true;
    }
    // The client's own walk leads the server's; only a point far off is taken. Each axis is
    // tested first, so that the squares stay within 64 bits.
    const int64_t dx = static_cast<int64_t>(st.m_dwMapX) - own->m_nMpsX;
    const int64_t dy = static_cast<int64_t>(st.m_dwMapY) - own->m_nMpsY;
    constexpr int64_t nFar = NpcDef::MAX_DINSTANTE_NPC_REMOVE;
    // A point counts as far when one axis alone exceeds the limit or the straight distance does.
    // With both axes at 0.8 of the limit the squares add up to 1.28 of its square, so it is far;
    // exactly at the limit is not.
    const bool bFar = std::llabs(dx) > nFar || std::llabs(dy) > nFar || dx * dx + dy * dy > nFar * nFar;
    if (bFar) MoveTo(map, *own, Wrap32(st.m_dwMapX), Wrap32(st.m_dwMapY));
    return true;
}

// Puts an object on the ground. An id that is already present is refused, so a repeated message
// neither doubles nor changes the object.
bool WorldSyncMessages::s2cObjAdd(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize) {
    PoolDataType* pool = MessageTargets::Pool(agent);
    MainCoreShell* shell = MessageTargets::Shell(agent);
    if (!pool || !shell) return false;
    GameMath::ConvertByteArrayToStructure(byDataRt, nSize, pool->stObjAddSync);
    const ST_OBJ_ADD_SYNC& st = pool->stObjAddSync;
    if (shell->FindObjDropID(st.m_nID)) return false;
    MainCoreShell::ST_KObjItemInfo sInfo;
    sInfo.m_nItemID = st.m_nItemID;
    sInfo.m_nMoneyNum = st.m_nMoneyNum;
    sInfo.m_nItemWidth = st.m_btItemWidth;
    sInfo.m_nItemHeight = st.m_btItemHeight;
    sInfo.m_nColorID = st.m_btColorID;
    // Bit 1 is the movie flag and bit 0 the sound flag: a value of 2 gives movie 1 and sound 0,
    // and 3 gives both.
    sInfo.m_nMovieFlag = (st.m_btFlag >> 1) & 1;
    sInfo.m_nSoundFlag = st.m_btFlag & 1;
    sInfo.m_bByPlayer = 0;
    const int32_t nName =
        std::clamp(static_cast<int32_t>(st.m_wLength) - 34, 0, static_cast<int32_t>(st.m_szName.size()));
    // The name is what follows the 34 counted bytes: a length of 40 copies 6, and 34 or less
    // copies none. The clamp keeps the read inside the received array.
    std::copy_n(st.m_szName.begin(), nName, sInfo.m_szName.begin());
    // The result is true only when the shell really made the object.
    return shell->AddObjDrop(st.m_nID, st.m_nDataID, st.m_btState, st.m_btDir, st.m_wCurFrame, st.m_nXpos, st.m_nYpos,
                             sInfo) != nullptr;
}

bool WorldSyncMessages::s2cNpcWalk(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize) {
    const MessageTargets::ST_Scene stScene = MessageTargets::Scene(agent);
    if (!stScene.pPool) return false;
    GameMath::ConvertByteArrayToStructure(byDataRt, nSize, stScene.pPool->stNpcWalkSync);
    const ST_NPC_WALK_SYNC& st = stScene.pPool->stNpcWalkSync;
    Npc* npc = MessageTargets::FindNpc(stScene, st.ID);
    // The own character walks on the player's commands; the server's echo would pull it back.
    if (!npc || npc->gameObject() == stScene.goOwn) return true;
    // Only a command is given; the position and the grid count are not touched here, because the
    // walk itself moves the character.
    npc->SendCommand(do_walk, st.nMpsX, st.nMpsY, 0, 0, 0, 0, nullptr);
    MessageTargets::Stamp(stScene, *npc);
    return true;
}

bool WorldSyncMessages::s2cNpcRun(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize) {
    const MessageTargets::ST_Scene stScene = MessageTargets::Scene(agent);
    if (!stScene.pPool) return false;
    GameMath::ConvertByteArrayToStructure(byDataRt, nSize, stScene.pPool->stNpcRunSync);
    const ST_NPC_RUN_SYNC& st = stScene.pPool->stNpcRunSync;
    Npc* npc = MessageTargets::FindNpc(stScene, st.ID);
    if (!npc || npc->gameObject() == stScene.goOwn) return true;
    // Unlike the walk, the run also hands over the nMpsPx and nMpsPy pair. The own character is
    // left out for the same reason as in s2cNpcWalk.
    npc->SendCommand(do_run, st.nMpsX, st.nMpsY, 0, st.nMpsPx, st.nMpsPy, 0, nullptr);
    MessageTargets::Stamp(stScene, *npc);
    return true;
}

bool WorldSyncMessages::s2cNpcHurt(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize) {
    PoolDataType* pool = MessageTargets::Pool(agent);
    if (!pool) return false;
    GameMath::ConvertByteArrayToStructure(byDataRt, nSize, pool->stNpcHurtSync);
    const ST_NPC_HURT_SYNC& st = pool->stNpcHurtSync;
    Npc* npc = MessageTargets::FindNpc(agent, st.ID);
    if (!npc) return true;
    // The own character is not excluded here, unlike in the walk and run handlers: being hurt is
    // the server's decision for it as well.
    npc->ProcNetCommand(do_hurt, st.nFrames, st.nX, st.nY);
    MessageTargets::Stamp(agent, *npc);
    return true;
}

bool WorldSyncMessages::s2cNpcDeath(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize) {
    PoolDataType* pool = MessageTargets::Pool(agent);
    if (!pool) return false;
    GameMath::ConvertByteArrayToStructure(byDataRt, nSize, pool->stNpcDeathSync);
    Npc* npc = MessageTargets::FindNpc(agent, pool->stNpcDeathSync.ID);
    if (!npc) return true;
    npc->ProcNetCommand(do_death, 0, 0, 0);
    // Life goes to zero here because s2cSyncNpcMin drops updates that report death and so would
    // not bring it down. The maximum stays as it was.
    npc->m_nCurrentLife = 0;
    MessageTargets::Stamp(agent, *npc);
    return true;
}

bool WorldSyncMessages::s2cSyncNpcState(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize) {
    PoolDataType* pool = MessageTargets::Pool(agent);
    if (!pool) return false;
    GameMath::ConvertByteArrayToStructure(byDataRt, nSize, pool->stNpcSyncStateInfo);
    const ST_NPC_SYNC_STATEINFO& st = pool->stNpcSyncStateInfo;
    Npc* npc = MessageTargets::FindNpc(agent, st.m_ID);
    // The own character's states are its own timed states, which the server sets apart.
    if (npc && !npc->IsPlayer()) npc->SetNpcState(st.m_btStateInfo);
    return true;
}

// Revives the character in place or removes it from the scene, depending on whose it is and on the
// revive type. An unknown id changes nothing and returns true.
bool WorldSyncMessages::s2cPlayerRevive(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize) {
    PoolDataType* pool = MessageTargets::Pool(agent);
    MainCoreShell* shell = MessageTargets::Shell(agent);
    if (!pool || !shell) return false;
    GameMath::ConvertByteArrayToStructure(byDataRt, nSize, pool->stNpcReviveSync);
    const ST_NPC_REVIVE_SYNC& st = pool->stNpcReviveSync;
    Npc* npc = MessageTargets::FindNpc(agent, st.ID);
    if (!npc) return true;
    // Another player revived in town is somewhere else now; the server adds it again where
    // the player can see it.
    if (MessageTargets::IsOwn(agent, *npc) || st.Type != GameDef::REMOTE_REVIVE_TYPE)
        npc->ProcNetCommand(do_revive, 0, 0, 0);
    else shell->RemoveNpc(npc->gameObject());
    return true;
}

namespace {

using W = WorldSyncMessages;

// Each row ties a message code to its size form: FixedMessage takes the size from its struct, and
// VariableMessage marks a message whose length varies. A new handler needs its method named in its
// row; rows without one name no method to run.
constexpr ST_MessageRow kRows[] = {
    FixedMessage<ST_CODE_ONLY_SYNC>(s2c_syncend, &W::s2cSyncEnd),
    FixedMessage<ST_WORLD_SYNC>(s2c_syncworld, &W::s2cSyncWorld),
    FixedMessage<ST_PLAYER_SYNC>(s2c_syncplayer, &W::s2cSyncPlayer),
    FixedMessage<ST_PLAYER_NORMAL_SYNC>(s2c_syncplayermin, &W::s2cSyncPlayerMin),
    VariableMessage<ST_NPC_SYNC>(s2c_syncnpc, &W::s2cSyncNpc),
    FixedMessage<ST_NPC_NORMAL_SYNC>(s2c_syncnpcmin, &W::s2cSyncNpcMin),
    FixedMessage<ST_NPC_PLAYER_TYPE_NORMAL_SYNC>(s2c_syncnpcminplayer, &W::s2cSyncNpcMinPlayer),
    VariableMessage<ST_OBJ_ADD_SYNC>(s2c_objadd, &W::s2cObjAdd),
    FixedMessage<ST_OBJ_SYNC_STATE>(s2c_syncobjstate),
    FixedMessage<ST_OBJ_SYNC_DIR>(s2c_syncobjdir),
    FixedMessage<ST_OBJ_SYNC_REMOVE>(s2c_objremove),
    FixedMessage<ST_OBJ_SYNC_TRAP_ACT>(s2c_objTrapAct),
    FixedMessage<ST_NPC_REMOVE_SYNC>(s2c_npcremove),
    FixedMessage<ST_NPC_WALK_SYNC>(s2c_npcwalk, &W::s2cNpcWalk),
    FixedMessage<ST_NPC_RUN_SYNC>(s2c_npcrun, &W::s2cNpcRun),
    VariableMessage(s2c_npcattack),
    VariableMessage(s2c_npcmagic),
    FixedMessage<ST_NPC_JUMP_SYNC>(s2c_npcjump),
    VariableMessage(s2c_npctalk),
    FixedMessage<ST_NPC_HURT_SYNC>(s2c_npchurt, &W::s2cNpcHurt),
    FixedMessage<ST_NPC_DEATH_SYNC>(s2c_npcdeath, &W::s2cNpcDeath),
    FixedMessage<ST_NPC_CHGCURCAMP_SYNC>(s2c_npcchgcurcamp),
    FixedMessage<ST_NPC_CHGCAMP_SYNC>(s2c_npcchgcamp),
    VariableMessage(s2c_npcsetmenustate),
    FixedMessage<ST_NPC_SYNC_STATEINFO>(s2c_syncnpcstate, &W::s2cSyncNpcState),
    FixedMessage<ST_NPC_SIT_SYNC>(s2c_npcsit),
    FixedMessage<ST_NPC_REVIVE_SYNC>(s2c_playerrevive, &W::s2cPlayerRevive),
    FixedMessage<ST_NPC_REQUEST_FAIL>(s2c_requestnpcfail),
    FixedMessage<ST_SYNC_WEATHER>(s2c_changeweather),
    FixedMessage<ST_NPC_SLEEP_SYNC>(s2c_npcsleepmode),
    FixedMessage<ST_NPC_GOLD_CHANGE_SYNC>(s2c_npcgoldchange),
    FixedMessage<ST_NPC_POS_SYNC>(s2c_syncposmin),
};

}  // namespace

// The table has static storage, so the returned view stays valid for the whole run of the program.
std::span<const ST_MessageRow> WorldSyncMessages::Rows() { return kRows; }
