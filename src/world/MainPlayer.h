#pragma once

#include <cstdint>

#include "core/GameComponent.h"
#include "core/GameDef.h"
#include "core/ProtocolDef.h"
#include "data/MainDataDef.h"
#include "items/ItemList.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "world/MainPlayerDef.h"
#include "world/NpcDef.h"
#include "world/PlayerPK.h"

namespace platform {
class TypeRegistry;
}

class MainCoreShell;
class MainData;
class MainNetAgent;
class Npc;
class Skill;
class UiTTCVNhanDuoc;
class UiTTNoiChuyen;
class UiTTSDCayKy;

// The local player: the own character the server names, its item list and player-kill state,
// and the values only the local player has (unspent points, base and current attributes,
// experience). From them and the growth table it derives the own character's base values and
// recomputes its current ones when an attribute changes. It turns the player's choices into
// client commands, keeps the chosen target, marks it, and counts the steps between two move
// commands. Main thread only.
class MainPlayer : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);
    template <class V> static void SceneReferences(V& v) {
        v(&MainPlayer::m_scMainCoreShell, "m_scMainCoreShell");
        v(&MainPlayer::m_scMainNetAgent, "m_scMainNetAgent");
        v(&MainPlayer::m_scMainData, "m_scMainData");
        v(&MainPlayer::m_scUiTTNoiChuyen, "m_scUiTTNoiChuyen");
        v(&MainPlayer::m_scUiTTCVNhanDuoc, "m_scUiTTCVNhanDuoc");
        v(&MainPlayer::m_scUiTTSDCayKy, "m_scUiTTSDCayKy");
    }

    // Leaving a server: the same resets as at creation, keeping the objects.
    void CreateAgain();

    // --- The server's values.
    void SyncCurPlayer(const ST_CURPLAYER_SYNC& cpsCurPlayer);
    void s2cGetCurAttribute(const ST_PLAYER_ATTRIBUTE_SYNC& pasAttribute);
    void s2cSetExp(int32_t nExp);

    // --- Derived values; nothing without an own character.
    void SetFirstDamage();
    void SetBaseAttackRating();
    void SetBaseDefence();
    void SetBaseResistData();
    void SetBaseSpeedAndRadius();
    // Current values from the base ones, then the worn items and the running states again.
    void UpdataCurData();
    void ReCalcEquip();
    void ReCalcState();
    void SetNpcPhysicsDamage();
    void SetNpcDamageAttrib() { SetNpcPhysicsDamage(); }
    void SetNpcAttackRating();
    void SetNpcDefence();
    // An item or a state adds to a current attribute (negative to take it off).
    void ChangeCurStrength(int32_t nStrength);
    void ChangeCurDexterity(int32_t nDexterity);
    void ChangeCurVitality(int32_t nVitality);
    void ChangeCurEngergy(int32_t nEngergy);

    // --- The growth table by series (0 outside 0..4) and level (0 outside 1..MAX_LEVEL).
    int32_t GetLifePerVitality(int32_t nSeries) const;
    int32_t GetStaminaPerVitality(int32_t nSeries) const;
    int32_t GetManaPerEnergy(int32_t nSeries) const;
    int32_t GetFireResist(int32_t nSeries, int32_t nLevel) const;
    int32_t GetColdResist(int32_t nSeries, int32_t nLevel) const;
    int32_t GetPoisonResist(int32_t nSeries, int32_t nLevel) const;
    int32_t GetLightResist(int32_t nSeries, int32_t nLevel) const;
    int32_t GetPhysicsResist(int32_t nSeries, int32_t nLevel) const;

    // --- What the character sheet shows for the skill on quick slot 0; 0 when it shows none.
    void GetEchoAttack(int32_t& nAttack) const;
    void GetEchoDamage(int32_t& nMin, int32_t& nMax) const;

    // --- Commands and targets.
    // True for any object but the own character's; the move handlers skip the own character.
    bool ConformIdx(const platform::GameObject* go) const;
    void FindSelectNpc(EN_NPC_RELATION nrRelation, int32_t nMaxRange, bool bProviso, bool bAtPlayer);
    platform::GameObject* GetTargetNpc() const { return m_goPeaple.Get(); }
    void SetTargetNpc(platform::GameObject* go) { m_goPeaple = go; }
    platform::GameObject* GetTargetObj() const { return m_goObject.Get(); }
    void SetTargetObj(platform::GameObject* go) { m_goObject = go; }
    void DialogNpc(platform::GameObject* goNpc);
    // A dialog text of a script goes to the dialog panel; other script actions are not the
    // client's.
    void OnScriptAction(const ST_PLAYER_SCRIPTACTION_SYNC& psasScriptAction);
    // The player's option in a dialog goes to the server.
    void OnSelectFromUI(int32_t nSelectUI, EN_UIInfo eUIInfo);
    void MoveItemSelectByUiItem(platform::GameObject* goUiItem);
    bool ApplyUseItem(int32_t nItemID, ST_ItemPos SrcPos);
    void ApplyAddBaseAttribute(int32_t nAttribute, int32_t nNo);
    bool ApplyAddSkillLevel(int32_t nSkillID, int32_t nAddPoint);
    // Stops the own character: it stands and its pending command is cleared.
    void ClearNpcAllCommand();
    // The step: the selection marker under the own character's target, and the move count.
    void Active();

    platform::Ref<platform::GameObject> m_goNpc;
    ItemList m_ilItemList;
    PlayerPK m_ppkPK;
    platform::Ref<platform::GameObject> m_goPeaple;
    platform::Ref<platform::GameObject> m_goObject;
    int32_t m_nAttributePoint = 0;
    int32_t m_nSkillPoint = 0;
    int32_t m_nStrength = 0;
    int32_t m_nDexterity = 0;
    int32_t m_nVitality = 0;
    int32_t m_nEngergy = 0;
    int32_t m_nLucky = 0;
    int32_t m_nCurStrength = 0;
    int32_t m_nCurDexterity = 0;
    int32_t m_nCurVitality = 0;
    int32_t m_nCurEngergy = 0;
    int32_t m_nCurLucky = 0;
    int32_t m_nExp = 0;
    int32_t m_nTask139 = 0;
    // Skill-practice counters shown by the skill tooltips; the server keeps them, nothing here
    // writes them.
    int32_t m_nTask191 = 0;
    int32_t m_nTask192 = 0;
    int32_t m_nTask193 = 0;
    int32_t m_nSendMoveFrames = GameDef::defMAX_PLAYER_SEND_MOVE_FRAME;
    int32_t m_nRunStatus = 0;
    int32_t m_nWorldStat = 0;
    int32_t m_nSectStat = 0;
    bool m_bUpdateNpcPostInNewMapFromServer = false;
    platform::Ref<MainCoreShell> m_scMainCoreShell;
    platform::Ref<MainNetAgent> m_scMainNetAgent;
    platform::Ref<MainData> m_scMainData;
    platform::Ref<UiTTNoiChuyen> m_scUiTTNoiChuyen;
    platform::Ref<UiTTCVNhanDuoc> m_scUiTTCVNhanDuoc;
    platform::Ref<UiTTSDCayKy> m_scUiTTSDCayKy;

protected:
    void Create() override;
    void Start() override;
    void Activate() override { Active(); }

private:
    void ResetValues();
    // The own character's record, or none.
    Npc* OwnNpc() const;
    // The growth row of a series, or none.
    const MainDataDef::ST_MemberMainPlayerLevelAddData* GrowthRow(int32_t nSeries) const;
    int32_t Resist(int32_t nSeries, int32_t nLevel,
                   int32_t MainDataDef::ST_MemberMainPlayerLevelAddData::*pPerLevel) const;
    // The skill on quick slot 0 at its current level when the sheet shows values for it.
    const Skill* EchoSkill() const;
    // Encodes a command into the record pool's write buffer and sends it as it stands.
    template <class T> void SendCommand(const T& stCommand) const;
};
