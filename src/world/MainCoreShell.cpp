/*
 * Owns fixed pools of characters, missiles and dropped objects, built in Create and reused
 * afterwards: an inactive object is a free slot. The add methods take the first free slot,
 * activate and reset it, fill it and register its position with the map; the remove methods clear
 * it and deactivate it. The map reference is empty after Create and CreateAgain, and adding to a
 * pool fails until it is set. Beside the pools it keeps the list of characters requested by id,
 * makes items from a template, and CheckBalance removes characters not refreshed for too long.
 */
#include "world/MainCoreShell.h"

#include <algorithm>

#include "core/GameMath.h"
#include "core/PlatformTextGenerator.h"
#include "core/MainNetAgent.h"
#include "core/Wrap32.h"
#include "data/MainData.h"
#include "items/Item.h"
#include "items/ItemDef.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/SceneFile.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "platform/content/Resources.h"
#include "skills/Missle.h"
#include "ui/MainUi.h"
#include "ui/UiTTDieuKhien.h"
#include "world/MainPlayer.h"
#include "world/MapWorld.h"
#include "world/Npc.h"
#include "world/ObjDrop.h"

using platform::GameObject;
using platform::Log;
using MCSD = MainCoreShellDef;

void MainCoreShell::Register(platform::TypeRegistry& registry) {
    auto type = registry.Add<MainCoreShell>("MainCoreShell");
    AddSceneReferences<MainCoreShell>(type);
}

// Index i means the same slot in both arrays. A failed instantiation leaves both entries empty; an
// object without the component leaves only the aSc entry empty, and users of the pool skip such a
// slot.
template <class T, size_t N>
void MainCoreShell::BuildPool(std::string_view strTemplate, std::array<platform::Ref<GameObject>, N>& aGo,
                              std::array<platform::Ref<T>, N>& aSc, const char* strMadeLine,
                              const char* strComponentLine) {
    // One template serves every slot; a missing one leaves the whole pool empty.
    const std::shared_ptr<const platform::SceneFile> file = platform::Resources::LoadTemplate(strTemplate);
    for (size_t i = 0; i < N; ++i) {
        aGo[i].Reset();
        aSc[i].Reset();
        if (!file) continue;
        GameObject* go = GetWorld().Instantiate(*file, platform::Vec3{}, gameObject());
        if (!go) {
            Log::Write(strMadeLine);
            continue;
        }
        aGo[i] = go;
        T* sc = go->GetComponent<T>();
        if (!sc) {
            Log::Write(strComponentLine);
            continue;
        }
        aSc[i] = sc;
        // The slot is active while it is reset and cleared once, then parked inactive, which is
        // the state FreeSlot looks for.
        if (!go->ActiveSelf()) go->SetActive(true);
        sc->CreateAgain();
        sc->UnCreateAgain();
        go->SetActive(false);
    }
}

// Runs the same cycle as BuildPool over existing objects, free or in use. It bypasses the remove
// methods, so no map count is taken off here and no reference between characters is looked up.
template <class T, size_t N> void MainCoreShell::ResetPool(const std::array<platform::Ref<T>, N>& aSc) {
    for (const platform::Ref<T>& ref : aSc) {
        T* sc = ref.Get();
        if (!sc) continue;
        GameObject* go = sc->gameObject();
        if (!go->ActiveSelf()) go->SetActive(true);
        sc->CreateAgain();
        sc->UnCreateAgain();
        go->SetActive(false);
    }
}

// Gives the lowest free index, or nullptr when the pool is used up. The slot is not reserved:
// until the caller activates it, the next call returns the same one.
template <class T, size_t N> T* MainCoreShell::FreeSlot(const std::array<platform::Ref<T>, N>& aSc) {
    for (const platform::Ref<T>& ref : aSc)
        if (T* sc = ref.Get(); sc && !sc->gameObject()->ActiveSelf()) return sc;
    return nullptr;
}

void MainCoreShell::Create() {
    m_bEnterGamePlaying = false;
    m_lStRequestNpc.clear();
    m_lStRequestNpc.reserve(static_cast<size_t>(MCSD::MAX_REQUEST_NPC));
    m_scMapWorld.Reset();

    BuildPool(std::string(NpcDef::RS_PREFAB_NPC_FOLDER) + std::string(NpcDef::RS_PREFAB_NPC_GAMEOBJECT), m_aGoNpc,
              m_aScNpc, "Loi MainCoreShell Create m_aGoNpc[i] != null", "Loi MainCoreShell Create scNpc != null");
    // Plain copies of the handles, taken once the pool is built. Slot numbers stay the same, and a
    // slot without a component is nullptr, so loops over m_apNpc test each entry. Rebuilding the
    // pool means refilling this array.
    for (size_t i = 0; i < m_apNpc.size(); ++i) m_apNpc[i] = m_aScNpc[i].Get();
    BuildPool(std::string(MissleDef::RS_PREFAB_MISSLE_FOLDER) + std::string(MissleDef::RS_PREFAB_MISSLE_GAMEOBJECT),
              m_aGoMissle, m_aScMissle, "Loi MainCoreShell Create m_aGoMissle[i] != null",
              "Loi MainCoreShell Create scMissle != null");
    BuildPool(std::string(ObjDropDef::RS_PREFAB_OBJDROP_FOLDER) + std::string(ObjDropDef::RS_PREFAB_OBJDROP_GAMEOBJECT),
              m_aGoObjDrop, m_aScObjDrop, "Loi MainCoreShell Create m_aGoObjDrop[i] != null",
              "Loi MainCoreShell Create scObjDrop != null");
    // The selection marker is a single object outside the pools. Its reference stays empty when
    // the template is missing, which is why CreateAgain tests it before use.
    m_goSelectNpc.Reset();
    if (const auto select = platform::Resources::LoadTemplate(std::string(NpcDef::RS_PREFAB_NPC_FOLDER) +
                                                              std::string(NpcDef::RS_PREFAB_SELECT_GAMEOBJECT)))
        m_goSelectNpc = GetWorld().Instantiate(*select, platform::Vec3{}, gameObject());

    m_igItemGen.Create();
    m_mdMagicDesc.Create();
    m_namNpcAttribModify.Create();
    m_naiNpcAI.Create();
    m_smSkillManager.Create();
    for (MissleLib& lib : m_mlMisslesLib) lib.Create();
    m_pdtPoolDataType.Create(PlatformTextGenerator::Make());

    m_nMeleeWeaponSkill.fill(MCSD::DEFAULT_MELEE_WEAPON_SKILL);
    m_nRangeWeaponSkill.fill(MCSD::DEFAULT_RANGE_WEAPON_SKILL);
    m_nHandSkill = MCSD::DEFAULT_HAND_SKILL;
    GenRelationTable();

    CheckSceneReferences(*this, "MainCoreShell");
}

// The pooled objects were instantiated under this object, so they persist across scene loads
// together with it.
void MainCoreShell::Start() { GetWorld().DontDestroyOnLoad(gameObject()); }

// These are plain pointers that do not notice when their target goes; once they are null, the
// loops over the array skip every slot.
void MainCoreShell::UnCreate() { m_apNpc.fill(nullptr); }

void MainCoreShell::CreateAgain() {
    m_bEnterGamePlaying = false;
    m_lStRequestNpc.clear();
    // The own character's slot is reset like the others. The grids are left alone: the map
    // is dropped below and goes with its scene.
    ResetPool(m_aScNpc);
    ResetPool(m_aScMissle);
    ResetPool(m_aScObjDrop);
    if (GameObject* select = m_goSelectNpc.Get()) select->SetParent(gameObject());
    m_scMapWorld.Reset();
}

void MainCoreShell::LoadGameDataStart(const MainDataDef::ST_SkillData& stSkillData,
                                      const MainDataDef::ST_MissleData& stMissleData) {
    m_igItemGen.LoadGameDataStart();
    m_smSkillManager.LoadGameDataStart(stSkillData);
    // Entry i receives missile style i, so a style number can index m_mlMisslesLib directly.
    for (int32_t i = 0; i < SkillDef::MAX_MISSLESTYLE; ++i)
        m_mlMisslesLib[static_cast<size_t>(i)].LoadMissleData(stMissleData, i);
}

// Items are not pooled: each call instantiates a new object with no parent given. The result is
// nullptr when the template or the instantiation fails, while an object lacking an Item component
// is returned unfilled.
platform::GameObject* MainCoreShell::AddItem(int32_t nItemGenre, int32_t nSeries, int32_t nLevel, int32_t nLuck,
                                             int32_t nDetailType, int32_t nParticularType,
                                             std::span<const int32_t> aNMagicLevel, int32_t nVersion,
                                             uint32_t uRandomSeed) {
    const std::string strPath =
        std::string(ItemDef::RS_PREFAB_ITEM_FOLDER) + std::string(ItemDef::RS_PREFAB_ITEM_GAMEOBJECT);
    const std::shared_ptr<const platform::SceneFile> sfItem = platform::Resources::LoadTemplate(strPath);
    if (!sfItem) return nullptr;
    platform::GameObject* goItem = GetWorld().Instantiate(*sfItem, platform::Vec3{});
    if (!goItem) return nullptr;
    Item* item = goItem->GetComponent<Item>();
    if (!item) return goItem;
    // Set before the switch, so the item already carries both values when a generator receives it.
    // For an unknown genre they are the only values filled in here.
    item->m_kgpGeneratorParam.nVersion = nVersion;
    item->m_kgpGeneratorParam.uRandomSeed = uRandomSeed;
    // The object goes to the item lists whatever the generator reports.
    switch (nItemGenre) {
        case item_equip:
            m_igItemGen.GenEquipment(nDetailType, nParticularType, nSeries, nLevel, aNMagicLevel, nLuck, *item);
            break;
        case item_medicine:
            m_igItemGen.GenMedicine(nDetailType, nLevel, *item);
            break;
        case item_task:
            m_igItemGen.GenQuest(nDetailType, *item, nVersion, aNMagicLevel, nSeries);
            break;
        case item_townportal:
            m_igItemGen.GenTownPortal(*item);
            break;
        default:
            break;
    }
    return goItem;
}

// ---- characters the server was asked for ----

bool MainCoreShell::IsRequestExpired(const ST_RequestNpc& stRequest) const {
    // A full synchronisation refused for a character off the map never comes; the request
    // must lapse, or that character stays hidden for the rest of the visit.
    const MapWorld* map = m_scMapWorld.Get();
    // Without a map there is no clock to measure against, so the request counts as live.
    if (!map) return false;
    // The unsigned difference read as signed survives the tick's wrap: a request at 4294967290
    // seen at tick 5 is 11 old. If the tick was set back by 3, the age is -3 and the request stays
    // live.
    const int32_t nElapsed = Wrap32(map->m_uCurrentTime - stRequest.dwRequestTime);
    return nElapsed > MCSD::MAX_NPC_SYNC_DELAY;
}

// Returns the index of a live request or -1. Lapsed entries are skipped but not erased;
// InsertNpcRequest clears them out when the same id is asked for again.
int32_t MainCoreShell::FindLiveRequest(uint32_t uId) const {
    for (size_t i = 0; i < m_lStRequestNpc.size(); ++i)
        if (m_lStRequestNpc[i].dwRequestId == uId && !IsRequestExpired(m_lStRequestNpc[i]))
            return static_cast<int32_t>(i);
    return -1;
}

bool MainCoreShell::IsNpcRequestExist(uint32_t uId) const { return FindLiveRequest(uId) >= 0; }

// False means a live request for this id is already waiting and the list is unchanged, including
// its time stamp; true means a new entry was stored.
bool MainCoreShell::InsertNpcRequest(uint32_t uId) {
    if (FindLiveRequest(uId) >= 0) return false;
    // One entry per id: a lapsed request gives way to the new one.
    std::erase_if(m_lStRequestNpc, [uId](const ST_RequestNpc& r) { return r.dwRequestId == uId; });
    // New entries go to the end, so the front is the oldest and gives way when the list is full.
    // The size therefore stays within the capacity reserved in Create.
    if (m_lStRequestNpc.size() >= static_cast<size_t>(MCSD::MAX_REQUEST_NPC))
        m_lStRequestNpc.erase(m_lStRequestNpc.begin());
    const MapWorld* map = m_scMapWorld.Get();
    m_lStRequestNpc.push_back({uId, map ? map->m_uCurrentTime : 0u});
    return true;
}

// Erasing the first match is enough, because InsertNpcRequest keeps one entry per id. A lapsed
// entry is removed too, and an unknown id changes nothing.
void MainCoreShell::RemoveNpcRequest(uint32_t uId) {
    auto it = std::find_if(m_lStRequestNpc.begin(), m_lStRequestNpc.end(),
                           [uId](const ST_RequestNpc& r) { return r.dwRequestId == uId; });
    if (it != m_lStRequestNpc.end()) m_lStRequestNpc.erase(it);
}

// ---- pools ----

Npc* MainCoreShell::ActiveNpcAt(int32_t nSlot) const {
    // The range test must precede the cast, which would turn a negative slot into a huge index.
    // Out of range, empty and free slots all give nullptr, so callers need a single test.
    if (nSlot < 0 || nSlot >= NpcDef::MAX_NPC) return nullptr;
    Npc* npc = m_aScNpc[static_cast<size_t>(nSlot)].Get();
    return npc && npc->gameObject()->ActiveSelf() ? npc : nullptr;
}

GameObject* MainCoreShell::OwnNpcObject() const {
    const MainPlayer* player = m_scMainPlayer.Get();
    return player ? player->m_goNpc.Get() : nullptr;
}

// The upper 16 bits hold the setting index and the lower 16 the level, both signed. For example
// 786462 is 12 * 65536 + 30, giving setting 12 and level 30; a lower half of 0xFFFF gives level
// -1.
void MainCoreShell::SplitNpcSettingIdxInfo(int32_t nNpcSettingIdxInfo, int32_t& nNpcSettingIdx, int32_t& nLevel) {
    nNpcSettingIdx = ShiftRightArith(nNpcSettingIdxInfo, 16);
    nLevel = static_cast<int16_t>(static_cast<uint32_t>(nNpcSettingIdxInfo) & 0xFFFFu);
}

GameObject* MainCoreShell::SearchNpcID(uint32_t uId) const {
    const Npc* npc = SearchNpc(uId);
    return npc ? npc->gameObject() : nullptr;
}

Npc* MainCoreShell::SearchNpc(uint32_t uId) const {
    // Id 0 is every character the server has not named yet: those are found in slot order.
    static_assert(NpcDef::MAX_NPC <= 256);
    // Ids with the same remainder share one hint byte, which remembers the slot of the last hit.
    // The hint may be stale, so id and active flag are checked before it is believed; a wrong hint
    // only costs the full scan. Slot numbers fit the byte because of the assertion above.
    uint8_t& uHint = m_aUNpcIdHint[uId % NPC_ID_HINTS];
    if (uId != 0) {
        Npc* npc = m_apNpc[uHint];
        if (npc && npc->m_uID == uId && npc->gameObject()->ActiveSelf()) return npc;
    }
    // Free slots are passed over even when the id matches, since a slot given back may still hold
    // its former id.
    for (size_t i = 0; i < m_apNpc.size(); ++i) {
        Npc* npc = m_apNpc[i];
        if (!npc || npc->m_uID != uId || !npc->gameObject()->ActiveSelf()) continue;
        uHint = static_cast<uint8_t>(i);
        return npc;
    }
    return nullptr;
}

GameObject* MainCoreShell::SearchNpcByUiNpc(GameObject* goUiNpc) const {
    // Refused up front, as a character whose m_goUiNpc is empty could otherwise match a null
    // argument.
    if (!goUiNpc) return nullptr;
    for (int32_t i = 0; i < NpcDef::MAX_NPC; ++i)
        if (Npc* npc = ActiveNpcAt(i); npc && npc->m_goUiNpc == goUiNpc) return npc->gameObject();
    return nullptr;
}

// Only looks: the object stays inactive, and thus free, until the caller activates it. The missile
// and dropped object versions below work alike.
GameObject* MainCoreShell::FindNpcFree() const {
    Npc* npc = FreeSlot(m_aScNpc);
    return npc ? npc->gameObject() : nullptr;
}

GameObject* MainCoreShell::FindMissleFree() const {
    Missle* missle = FreeSlot(m_aScMissle);
    return missle ? missle->gameObject() : nullptr;
}

GameObject* MainCoreShell::FindObjDropFree() const {
    ObjDrop* obj = FreeSlot(m_aScObjDrop);
    return obj ? obj->gameObject() : nullptr;
}

// Returns nullptr without a map, for a position outside it (nR is -1) or when the pool is full.
// All three tests come before the slot is touched, so a refusal leaves the pool as it was.
GameObject* MainCoreShell::AddNpc(int32_t nNpcSettingIdxInfo, int32_t nMpsX, int32_t nMpsY) {
    MapWorld* map = m_scMapWorld.Get();
    if (!map) return nullptr;
    int32_t nR, nX, nY, nDx, nDy;
    map->Mps2Map(nMpsX, nMpsY, nR, nX, nY, nDx, nDy);
    if (nR == -1) return nullptr;
    Npc* npc = FreeSlot(m_aScNpc);
    if (!npc) return nullptr;
    GameObject* go = npc->gameObject();
    // Activating takes the slot out of FreeSlot's reach. CreateAgain has to come before Load and
    // the position, or it could wipe what they set.
    go->SetActive(true);
    npc->CreateAgain();
    int32_t nNpcSettingIdx, nLevel;
    SplitNpcSettingIdxInfo(nNpcSettingIdxInfo, nNpcSettingIdx, nLevel);
    npc->Load(nNpcSettingIdx, nLevel);
    // Origin and previous position start equal to the current one, so nothing is left from the
    // slot's last user.
    npc->m_nMpsX = npc->m_nOriginX = npc->m_nPrevX = nMpsX;
    npc->m_nMpsY = npc->m_nOriginY = npc->m_nPrevY = nMpsY;
    // RemoveNpc takes this count off at the position the character has by then, so code that moves
    // a character must move its count along.
    map->AddRef(nMpsX, nMpsY, obj_npc);
    return go;
}

void MainCoreShell::RemoveNpc(GameObject* goNpcRemove) {
    if (!goNpcRemove) return;
    Npc* npc = goNpcRemove->GetComponent<Npc>();
    // A character already given back is counted nowhere; taking it off again would take
    // another character's count.
    if (!npc || !goNpcRemove->ActiveSelf()) return;
    // The position is needed here, so this must run before UnCreateAgain clears the character.
    // Without a map the count is skipped but the slot is still given back.
    if (MapWorld* map = m_scMapWorld.Get()) {
        int32_t nR, nX, nY, nDx, nDy;
        map->Mps2Map(npc->m_nMpsX, npc->m_nMpsY, nR, nX, nY, nDx, nDy);
        if (nR != -1) map->DecRef(npc->m_nMpsX, npc->m_nMpsY, obj_npc);
    }
    // A slot given back is taken by the next character the server adds: a target, a goal or
    // a pending command left pointing at it would silently turn to that stranger.
    for (Npc* other : m_apNpc) {
        if (!other || !other->gameObject()->ActiveSelf()) continue;
        if (other->m_goPeople == goNpcRemove) other->m_goPeople.Reset();
        if (other->m_goDesGo == goNpcRemove) other->m_goDesGo.Reset();
        if (other->m_goSkillParamGo == goNpcRemove) other->m_goSkillParamGo.Reset();
        if (other->m_ncdCommand.Param_Go == goNpcRemove) other->m_ncdCommand.Param_Go.Reset();
    }
    // The player keeps a target of its own outside the pool, so it is cleared separately.
    if (MainPlayer* player = m_scMainPlayer.Get(); player && player->m_goPeaple == goNpcRemove)
        player->m_goPeaple.Reset();
    npc->UnCreateAgain();
    goNpcRemove->SetActive(false);
}

// Going through RemoveNpc also releases map counts and references to the character. Removing
// inside the loop is fine, because a slot is only deactivated and no index shifts.
void MainCoreShell::RemoveAllNpc() {
    for (int32_t i = 0; i < NpcDef::MAX_NPC; ++i)
        if (Npc* npc = ActiveNpcAt(i)) RemoveNpc(npc->gameObject());
}

void MainCoreShell::RemoveAllNpcDontNpcMainPlayer() {
    // With no own character this is null, matches nobody, and every active character is removed.
    const GameObject* own = OwnNpcObject();
    for (int32_t i = 0; i < NpcDef::MAX_NPC; ++i)
        if (Npc* npc = ActiveNpcAt(i); npc && npc->gameObject() != own) RemoveNpc(npc->gameObject());
}

void MainCoreShell::UpdateUiAllNpc() {
    // The pool's own pointers, as the id search takes them: a handle resolved per character
    // and step would cost a cache line each.
    ST_HeadDisplayView stView;
    // The view is taken from the first active character found; with none active, it is never asked
    // for.
    bool bView = false;
    for (Npc* npc : m_apNpc) {
        if (!npc || !npc->gameObject()->ActiveSelf()) continue;
        // One view for the whole refresh: the characters share their canvas and camera.
        if (!bView) {
            stView = npc->HeadDisplayView();
            bView = true;
        }
        npc->UpdateUi(stView);
    }
}

GameObject* MainCoreShell::AddMissle(int32_t nPX, int32_t nPY) {
    MapWorld* map = m_scMapWorld.Get();
    if (!map) return nullptr;
    Missle* missle = FreeSlot(m_aScMissle);
    if (!missle) return nullptr;
    GameObject* go = missle->gameObject();
    go->SetActive(true);
    missle->CreateAgain();
    missle->m_nMpsX = nPX;
    missle->m_nMpsY = nPY;
    // The starting map height comes from m_nHeight as CreateAgain left it; a caller that changes
    // m_nHeight afterwards has to set the map height as well.
    missle->m_nCurrentMapZ = missle->m_nHeight;
    map->AddRef(nPX, nPY, obj_missle);
    return go;
}

void MainCoreShell::RemoveMissle(GameObject* goMissleRemove) {
    if (!goMissleRemove) return;
    Missle* missle = goMissleRemove->GetComponent<Missle>();
    // A missile with a negative id is left untouched and keeps its slot; RemoveAllMissle is the
    // way to free it.
    if (!missle || missle->m_nMissleId < 0) return;
    missle->UnCreateAgain();
    goMissleRemove->SetActive(false);
}

void MainCoreShell::RemoveAllMissle() {
    // A map change frees every missile, also one taken and never filled in (a negative id),
    // which would otherwise hold its slot until the client leaves the server.
    for (const platform::Ref<Missle>& ref : m_aScMissle) {
        Missle* missle = ref.Get();
        if (!missle || !missle->gameObject()->ActiveSelf()) continue;
        // Done directly, because RemoveMissle would turn away the negative ids.
        missle->UnCreateAgain();
        missle->gameObject()->SetActive(false);
    }
}

GameObject* MainCoreShell::FindObjDropID(int32_t nID) const {
    // The active test matters, since a free slot may still carry the id of an object already
    // removed.
    for (const platform::Ref<ObjDrop>& ref : m_aScObjDrop)
        if (ObjDrop* obj = ref.Get(); obj && obj->gameObject()->ActiveSelf() && obj->m_nID == nID)
            return obj->gameObject();
    return nullptr;
}

GameObject* MainCoreShell::AddObjDrop(int32_t nID, int32_t nDataID, int32_t nState, int32_t nDir, int32_t nCurFrame,
                                      int32_t nXpos, int32_t nYpos, const ST_KObjItemInfo& sInfo) {
    static_cast<void>(nCurFrame);
    MapWorld* map = m_scMapWorld.Get();
    const MainData* data = m_scMainData.Get();
    // Data ids count from 1: with 10 rows, 1 to 10 are accepted and id 10 reads row index 9.
    // Missing data counts as zero rows, so every id is refused before a slot is taken.
    const size_t nRows = data ? data->m_stObjDropData.aStMemberObjDropData.size() : 0;
    if (nDataID < 1 || !map || static_cast<size_t>(nDataID) > nRows) return nullptr;
    ObjDrop* obj = FreeSlot(m_aScObjDrop);
    if (!obj) return nullptr;
    GameObject* go = obj->gameObject();
    go->SetActive(true);
    obj->CreateAgain();

    const MainDataDef::ST_MemberObjDropData& row =
        data->m_stObjDropData.aStMemberObjDropData[static_cast<size_t>(nDataID - 1)];
    obj->m_nDataID = nDataID;
    obj->m_nKind = row.nKind;
    obj->m_nLifeTime = row.nLifeTime;
    obj->m_strName = row.strName;
    obj->m_strSoundName = row.strSoundName;
    obj->m_strImageName = row.strImageName;
    obj->m_nImageTotalFrame = row.nTotalFrame;
    obj->m_nImageTotalDir = row.nTotalDir;
    obj->m_nImageCurFrame = row.nCurFrame;
    obj->m_nImageCurDir = row.nCurDir;
    obj->m_uImageInterval = row.uInterval;
    obj->m_strImageDropName = row.strImageDropName;
    obj->m_nImageDropTotalFrame = row.nDropTotalFrame;
    obj->m_nImageDropTotalDir = row.nDropTotalDir;
    obj->m_nImageDropCurFrame = row.nDropCurFrame;
    obj->m_nImageDropCurDir = row.nDropCurDir;
    obj->m_uImageDropInterval = row.uDropInterval;
    obj->m_nDrawFlag = row.nDrawFlag;
    obj->m_nMpsX = nXpos;
    obj->m_nMpsY = nYpos;
    obj->SetWorldID(nID);
    // A negative direction or state means none was given, and the setter is not called. Both calls
    // come after the row's image values are in place.
    if (nDir >= 0) obj->SetDir(nDir);
    if (nState >= 0) obj->SetState(nState, sInfo.m_nSoundFlag);
    // Only items play the drop animation; money and the rest lie down at once.
    obj->m_nDropState = sInfo.m_nMovieFlag != 0 && obj->m_nKind == Obj_Kind_Item ? 1 : 0;
    obj->m_nColorID = sInfo.m_nColorID;
    // Replaces the name copied from the data row above, without any condition.
    obj->m_strName = GameMath::ConvertByteToString(sInfo.m_szName);
    map->AddRef(nXpos, nYpos, obj_object);
    return go;
}

void MainCoreShell::RemoveObjDrop(GameObject* goObjDropRemove) {
    if (!goObjDropRemove) return;
    ObjDrop* obj = goObjDropRemove->GetComponent<ObjDrop>();
    MapWorld* map = m_scMapWorld.Get();
    // An inactive object was already given back, and counting it off twice would take another
    // object's count. Unlike RemoveNpc, this does nothing at all without a map, so the slot stays
    // in use.
    if (!obj || !map || !goObjDropRemove->ActiveSelf()) return;
    // Uses the stored position, so it has to run before UnCreateAgain.
    map->DecRef(obj->m_nMpsX, obj->m_nMpsY, obj_object);
    // A slot given back is taken by the next object the server adds: a target left pointing
    // at it would silently become that one.
    for (int32_t i = 0; i < NpcDef::MAX_NPC; ++i)
        if (Npc* npc = ActiveNpcAt(i); npc && npc->m_goObject == goObjDropRemove) npc->m_goObject.Reset();
    if (MainPlayer* player = m_scMainPlayer.Get(); player && player->m_goObject == goObjDropRemove)
        player->m_goObject.Reset();
    obj->UnCreateAgain();
    goObjDropRemove->SetActive(false);
}

// Must run while the map is still set, since RemoveObjDrop otherwise returns at once.
void MainCoreShell::RemoveAllObjDrop() {
    for (const platform::Ref<ObjDrop>& ref : m_aScObjDrop)
        if (ObjDrop* obj = ref.Get(); obj && obj->gameObject()->ActiveSelf()) RemoveObjDrop(obj->gameObject());
}

void MainCoreShell::CheckBalance() {
    const MapWorld* map = m_scMapWorld.Get();
    if (!map) return;
    const GameObject* own = OwnNpcObject();
    // The age of a refresh is the tick difference read as signed, so it survives the tick's
    // wrap; a stamp ahead of the tick (a synchronisation set the tick back) is kept.
    const int32_t nTick = Wrap32(map->m_uCurrentTime);
    // The pooled characters live as long as the world owner: the rule runs every step, and
    // reads them directly rather than through their handles.
    for (Npc* npc : m_apNpc) {
        // The own character is exempt, however old its last refresh is.
        if (!npc || !npc->gameObject()->ActiveSelf() || npc->gameObject() == own) continue;
        // An age equal to the limit is still kept. With tick 100 and a stamp of 130 the age is
        // -30, so the character stays; across the wrap, tick -2147483640 and stamp 2147483640 give
        // 16. Removal only deactivates the slot, so the loop can go on.
        if (Wrap32Sub(nTick, npc->m_nSyncSignal) > MCSD::MAX_NPC_SYNC_DELAY) RemoveNpc(npc->gameObject());
    }
}
