#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameComponent.h"
#include "core/GameDef.h"
#include "core/PoolDataType.h"
#include "data/MainDataDef.h"
#include "items/ItemGenerator.h"
#include "items/MagicDesc.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "skills/MissleDef.h"
#include "skills/MissleLib.h"
#include "skills/SkillDef.h"
#include "skills/SkillManager.h"
#include "world/MainCoreShellDef.h"
#include "world/NpcAI.h"
#include "world/NpcAttribModify.h"
#include "world/NpcDef.h"
#include "world/ObjDropDef.h"

namespace platform {
class Image;
class TypeRegistry;
}  // namespace platform

class MainData;
class MainNetAgent;
class MainPlayer;
class MainUi;
class MapWorld;
class Missle;
class Npc;
class ObjDrop;
class PlayerPK;
class UiTTDieuKhien;

// The world owner: the pools of characters, missiles and ground objects, made once at start
// and reused for the whole run; the shared services of the world (record pool, skill table,
// missile templates, attribute modifier, auto-approach); the relation table with the target
// search; the npc request list; the current map and the map loader. A pool slot is free while
// its object is inactive; nothing is made or destroyed during play. Main thread only.
class MainCoreShell : public GameComponent {
public:
    using ST_RequestNpc = MainCoreShellDef::ST_RequestNpc;
    using ST_KObjItemInfo = MainCoreShellDef::ST_KObjItemInfo;
    using RelationTable =
        std::array<std::array<std::array<std::array<EN_NPC_RELATION, camp_num>, camp_num>, kind_num>, kind_num>;

    static void Register(platform::TypeRegistry& registry);
    template <class V> static void SceneReferences(V& v) {
        v(&MainCoreShell::m_iUiDLTienDo, "m_iUiDLTienDo");
        v(&MainCoreShell::m_scMainUi, "m_scMainUi");
        v(&MainCoreShell::m_scMainNetAgent, "m_scMainNetAgent");
        v(&MainCoreShell::m_scMainData, "m_scMainData");
        v(&MainCoreShell::m_scMainPlayer, "m_scMainPlayer");
        v(&MainCoreShell::m_scUiTTDieuKhien, "m_scUiTTDieuKhien");
    }

    // Resets the world when the client leaves a game server or changes to another one: every
    // pooled object, the request list and the map.
    void CreateAgain();

    // The end of the table load: builds the skill table and every missile template from the
    // rows, which the caller drops afterwards.
    void LoadGameDataStart(const MainDataDef::ST_SkillData& stSkillData,
                           const MainDataDef::ST_MissleData& stMissleData);

    // A new item object for one item message, rebuilt by the generator of its genre from the
    // message's seed; none when the item template cannot be made. The caller owns it.
    platform::GameObject* AddItem(int32_t nItemGenre, int32_t nSeries, int32_t nLevel, int32_t nLuck,
                                  int32_t nDetailType, int32_t nParticularType, std::span<const int32_t> aNMagicLevel,
                                  int32_t nVersion, uint32_t uRandomSeed);

    // --- Characters the server was asked for.
    bool IsNpcRequestExist(uint32_t uId) const;
    bool InsertNpcRequest(uint32_t uId);
    void RemoveNpcRequest(uint32_t uId);

    // --- Pools. Searches give the first match in slot order among active slots.
    platform::GameObject* SearchNpcID(uint32_t uId) const;
    // The same search, giving the character itself.
    Npc* SearchNpc(uint32_t uId) const;
    platform::GameObject* SearchNpcByUiNpc(platform::GameObject* goUiNpc) const;
    platform::GameObject* FindNpcFree() const;
    platform::GameObject* FindMissleFree() const;
    platform::GameObject* FindObjDropFree() const;
    // nNpcSettingIdxInfo: the setting index in the high 16 bits, the level in the low 16.
    platform::GameObject* AddNpc(int32_t nNpcSettingIdxInfo, int32_t nMpsX, int32_t nMpsY);
    void RemoveNpc(platform::GameObject* goNpcRemove);
    void RemoveAllNpc();
    void RemoveAllNpcDontNpcMainPlayer();
    void UpdateUiAllNpc();
    platform::GameObject* AddMissle(int32_t nPX, int32_t nPY);
    void RemoveMissle(platform::GameObject* goMissleRemove);
    void RemoveAllMissle();
    platform::GameObject* FindObjDropID(int32_t nID) const;
    platform::GameObject* AddObjDrop(int32_t nID, int32_t nDataID, int32_t nState, int32_t nDir, int32_t nCurFrame,
                                     int32_t nXpos, int32_t nYpos, const ST_KObjItemInfo& sInfo);
    void RemoveObjDrop(platform::GameObject* goObjDropRemove);
    void RemoveAllObjDrop();
    // The stale-character rule, after each map tick.
    void CheckBalance();
    // The character of an active slot 0..255, or none.
    Npc* ActiveNpcAt(int32_t nSlot) const;
    // The character of every slot, active or not (none where the pool could not make one),
    // for the searches that run many times a step: a slot's object lives as long as the
    // world owner does.
    const std::array<Npc*, NpcDef::MAX_NPC>& PooledNpcs() const { return m_apNpc; }
    static void SplitNpcSettingIdxInfo(int32_t nNpcSettingIdxInfo, int32_t& nNpcSettingIdx, int32_t& nLevel);

    // --- Relations and target search. GetRelation is how the first character sees the
    // second; it is not symmetric.
    static EN_NPC_RELATION GenOneRelation(EN_NPCKIND Kind1, EN_NPCKIND Kind2, EN_NPCCAMP Camp1, EN_NPCCAMP Camp2);
    bool GenRelationTable();
    EN_NPC_RELATION GetRelation(platform::GameObject* goNpc1, platform::GameObject* goNpc2) const;
    EN_NPC_RELATION GetRelation(const Npc& npc1, const Npc& npc2) const;
    // The nearest character the own character may act on, within nMaxRange map pixels.
    platform::GameObject* SearchNpcAt(int32_t nrRelation, int32_t nMaxRange, bool bProviso, bool bAtPlayer) const;
    int32_t GetDistance(platform::GameObject* goNpc1, platform::GameObject* goNpc2) const;
    int32_t GetDistanceSquare(platform::GameObject* goNpc1, platform::GameObject* goNpc2) const;

    // --- The player's own actions: each gives the own character a pending command, so it
    // acts at once, and sends the matching command to the server. Refusals say nothing.
    // A skill from the quick-slot bar, at the nearest fitting character or ahead.
    bool UseSkill(int32_t nSkillID);
    // Locks a character for the approach (none unlocks); never an enemy.
    bool LockSomeoneAction(platform::GameObject* goNpcTarget);
    // Locks an enemy for the approach with the skill; none searches one.
    bool LockSomeoneUseSkill(platform::GameObject* goNpcTarget, int32_t nSkillID);
    // mode: 0 by the run toggle, 1 walk, 2 run.
    void GotoWhere(int32_t nMpsX, int32_t nMpsY, int32_t mode);

    // --- The map loader, a routine of the network agent: reading of server messages is off
    // from its first stage to its end.
    platform::Routine SCIELoadMap(int32_t nId, uint32_t uFrame, std::string strTongName, std::string strTongNameBC,
                                  int32_t nTongT, int32_t nTongVG, bool bCheckTong);

    // Set by the end-of-synchronisation message; the map loader shows the game screen only
    // once it is set.
    bool m_bEnterGamePlaying = false;
    std::vector<ST_RequestNpc> m_lStRequestNpc;
    std::array<platform::Ref<platform::GameObject>, NpcDef::MAX_NPC> m_aGoNpc;
    std::array<platform::Ref<platform::GameObject>, MissleDef::MAX_MISSLE> m_aGoMissle;
    std::array<platform::Ref<platform::GameObject>, ObjDropDef::MAX_OBJECT> m_aGoObjDrop;
    platform::Ref<platform::GameObject> m_goSelectNpc;
    ItemGenerator m_igItemGen;
    MagicDesc m_mdMagicDesc;
    NpcAttribModify m_namNpcAttribModify;
    NpcAI m_naiNpcAI;
    SkillManager m_smSkillManager;
    std::array<MissleLib, SkillDef::MAX_MISSLESTYLE> m_mlMisslesLib;
    PoolDataType m_pdtPoolDataType;
    std::array<int32_t, SkillDef::MAX_MELEEWEAPON_PARTICULARTYPE_NUM> m_nMeleeWeaponSkill{};
    std::array<int32_t, SkillDef::MAX_RANGEWEAPON_PARTICULARTYPE_NUM> m_nRangeWeaponSkill{};
    int32_t m_nHandSkill = 0;
    RelationTable m_aNrRelationTable{};

    platform::Ref<MainUi> m_scMainUi;
    platform::Ref<MainData> m_scMainData;
    platform::Ref<platform::Image> m_iUiDLTienDo;
    platform::Ref<MainNetAgent> m_scMainNetAgent;
    platform::Ref<MainPlayer> m_scMainPlayer;
    platform::Ref<UiTTDieuKhien> m_scUiTTDieuKhien;
    platform::Ref<MapWorld> m_scMapWorld;

protected:
    void Create() override;
    void Start() override;
    void UnCreate() override;

private:
    template <class T, size_t N>
    void BuildPool(std::string_view strTemplate, std::array<platform::Ref<platform::GameObject>, N>& aGo,
                   std::array<platform::Ref<T>, N>& aSc, const char* strMadeLine, const char* strComponentLine);
    template <class T, size_t N> static void ResetPool(const std::array<platform::Ref<T>, N>& aSc);
    template <class T, size_t N> static T* FreeSlot(const std::array<platform::Ref<T>, N>& aSc);
    // The own character's object, or none.
    platform::GameObject* OwnNpcObject() const;
    // own is the own character (none without one), pk its player-kill state.
    EN_NPC_RELATION RelationOf(const Npc& a, const Npc& b, const Npc* own, const PlayerPK* pk) const;
    EN_NPC_RELATION TableRelation(const Npc& a, const Npc& b) const;
    // Index of the request for the id that still counts, or -1.
    int32_t FindLiveRequest(uint32_t uId) const;
    bool IsRequestExpired(const ST_RequestNpc& stRequest) const;

    // The pools' components, found once when the pools are made.
    std::array<platform::Ref<Npc>, NpcDef::MAX_NPC> m_aScNpc;
    std::array<Npc*, NpcDef::MAX_NPC> m_apNpc{};
    // The slot where each id (by its low bits) was last found: most server messages name a
    // character the one before also named, and a search by id runs for nearly every message.
    static constexpr uint32_t NPC_ID_HINTS = 1024;
    mutable std::array<uint8_t, NPC_ID_HINTS> m_aUNpcIdHint{};
    std::array<platform::Ref<Missle>, MissleDef::MAX_MISSLE> m_aScMissle;
    std::array<platform::Ref<ObjDrop>, ObjDropDef::MAX_OBJECT> m_aScObjDrop;
};
