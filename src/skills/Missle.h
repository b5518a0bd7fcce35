#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/GameComponent.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "skills/MissleDef.h"
#include "skills/SkillDef.h"

namespace platform {
class Animator;
class SpriteRenderer;
class TypeRegistry;
}  // namespace platform
class MainCoreShell;
class MainData;
class MapWorld;
class MissleLib;
class Npc;

// A missile in flight, held in a pool slot of the world owner. A layout fills it from a
// template and its skill; from then on it lives by itself: every fixed step it ages, waits
// for its start step, flies by its move kind, touches the characters it meets, shows its fly
// and hit effects, raises its skill's events and at last goes back to the pool. It is for
// the eye only: the server decides every hit. Main thread only.
//
// A missile that ends inside its own step stays out of the pool until that step is over:
// an event cast in the step could otherwise take the very slot, and the step would go on
// with a stranger's missile.
class Missle : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);

    // Reset for a new flight, and release of the flight when the slot is given back.
    void CreateAgain();
    void UnCreateAgain();
    // The values of a template, as a layout fills a missile it has taken.
    void CopyTemplate(const MissleLib& mlMissleLib);

    // The step the world runs each fixed step, run at once: a layout gives each missile its
    // first step at cast time.
    void FirstFrameFixed();
    void DoWait();
    void DoFly();
    void GetMpsPos(int32_t& nMpsX, int32_t& nMpsY) const;

    // --- Flight.
    bool PrePareFly();
    void OnFly();
    void ZAxisMove();
    // The move of one step by (nDOffsetX, nDOffsetY) in 1/1024 map pixel, caught by the
    // target point (nTagetX, nTagetY) when it is near. False when the missile cannot stay on
    // the map.
    bool CheckBeyondRegion(int64_t nDOffsetX, int64_t nDOffsetY, int32_t nTagetX, int32_t nTagetY);

    // --- Hits and effects.
    // -1 on the ground or off the map, 0 no character touched, 1 a character touched.
    int32_t CheckCollision();
    void DoCollision();
    // The characters given a hit effect around the missile.
    int32_t ProcessCollision();
    int32_t ProcessCollision(platform::GameObject* goLauncher, int32_t nMpsX, int32_t nMpsY, int32_t nRange,
                             int32_t nrRelation);
    // The point (nOffsetMapX, nOffsetMapY) cells away; false when either end is off the map.
    bool GetOffsetAxis(int32_t nSrcMpsX, int32_t nSrcMpsY, int32_t nOffsetMapX, int32_t nOffsetMapY, int32_t& nDesMpsX,
                       int32_t& nDesMpsY) const;
    bool CreateSpecialEffect(SkillDef::EN_eMissleStatus eStatus, int32_t nPX, int32_t nPY, int32_t nPZ,
                             platform::GameObject* goNpcActive);
    void SetStateAnimEffectRes(platform::GameObject* goEffectRes, int32_t nAnimTotalFrame, int32_t nAnimDir,
                               int32_t nAnimInterval);
    void DoVanish();
    void UpdateRes();
    void ActivateDraw() { UpdateRes(); }
    void ActivateInMap();

    int32_t m_nMissleId = -1;
    int32_t m_nSkillId = 0;
    int32_t m_nLevel = 0;
    int32_t m_nHeight = 0;
    int32_t m_nLifeTime = 0;
    int32_t m_nSpeed = 0;
    int32_t m_nCollideRange = 0;
    bool m_bCollideVanish = false;
    bool m_bCollideFriend = false;
    bool m_bCanSlow = false;
    bool m_bRangeDamage = false;
    int32_t m_nDamageRange = 0;
    SkillDef::EN_eMissleMoveKind m_mmkMoveKind = SkillDef::MISSLE_MMK_Stand;
    SkillDef::EN_eMissleFollowKind m_mfkFollowKind = SkillDef::MISSLE_MFK_None;
    int32_t m_nZAcceleration = 0;
    int32_t m_nHeightSpeed = 0;
    int32_t m_nParam1 = 0;
    int32_t m_nParam2 = 0;
    int32_t m_nParam3 = 0;
    bool m_bAutoExplode = false;
    uint32_t m_uDamageInterval = 0;
    bool m_bMultiShow = false;
    std::string m_strFlyAnimFileName;
    std::string m_strFlySndFileName;
    int32_t m_nFlyAnimTotalFrame = 0;
    int32_t m_nFlyAnimDir = 0;
    int32_t m_nFlyAnimInterval = 0;
    std::string m_strCollisionAnimFileName;
    std::string m_strCollisionSndFileName;
    int32_t m_nCollisionAnimTotalFrame = 0;
    int32_t m_nCollisionAnimDir = 0;
    int32_t m_nCollisionAnimInterval = 0;
    bool m_bLoopAnim = false;
    bool m_bSubLoop = false;
    int32_t m_nSubStart = 0;
    int32_t m_nSubStop = 0;
    bool m_bFollowNpcWhenCollid = true;
    bool m_bCollideEvent = false;
    bool m_bFlyEvent = false;
    int32_t m_nFlyEventTime = 0;
    bool m_bStartEvent = false;
    bool m_bVanishedEvent = false;
    int32_t m_nStartLifeTime = 0;
    bool m_bClientSend = false;
    bool m_bIsMelee = false;
    bool m_bByMissle = false;
    bool m_bTargetSelf = false;
    int32_t m_nInteruptTypeWhenMove = 0;
    bool m_bHeelAtParent = false;
    bool m_bUseAttackRating = false;
    int32_t m_nDoHurt = 0;
    int32_t m_nHurtT = 0;
    std::array<platform::Ref<platform::GameObject>, MissleDef::MAX_MISSLE_NPC> m_goDameNpc{};
    std::array<platform::Ref<platform::GameObject>, MissleDef::MAX_MISSLE_COLI> m_goColiNpc{};
    int32_t m_nFirstReclaimTime = 0;
    int32_t m_nEndReclaimTime = 0;
    int32_t m_nTempParam1 = 0;
    int32_t m_nTempParam2 = 0;
    int32_t m_nDirIndex = 0;
    int32_t m_nDir = 0;
    int32_t m_nDirRes = 0;
    int32_t m_nAngle = 0;
    int32_t m_nCurrentLife = 0;
    int32_t m_nCurrentMapZ = 0;
    int32_t m_nRefPX = 0;
    int32_t m_nRefPY = 0;
    int32_t m_nXFactor = 0;
    int32_t m_nYFactor = 0;
    int32_t m_nTagetX = -1;
    int32_t m_nTagetY = -1;
    bool m_bCheckTagetXY = false;
    int32_t m_nMpsX = 0;
    int32_t m_nMpsY = 0;
    int32_t m_nLauncherSrcPX = 0;
    int32_t m_nLauncherSrcPY = 0;
    platform::Ref<platform::GameObject> m_goParentMissle;
    int32_t m_nrRelation = 1;  // EN_NPC_RELATION bits
    SkillDef::EN_eMissleStatus m_msMissleStatus = SkillDef::MS_DoWait;
    platform::Ref<platform::GameObject> m_goFollowNpc;
    platform::Ref<platform::GameObject> m_goLauncher;
    platform::Ref<platform::GameObject> m_goFlyMissleRes;
    std::vector<platform::Ref<platform::GameObject>> m_lGoNpcEffect;
    platform::Ref<MainCoreShell> m_scMainCoreShell;
    platform::Ref<MainData> m_scMainData;

    // A character can carry the attached effect of a missile once; there are no more
    // characters than the world owner's pool holds.
    static constexpr size_t MAX_NPC_EFFECT = 256;

protected:
    void Create() override;
    void Activate() override;
    void FixedUpdate() override { Step(); }

private:
    void Step();
    void Reset();
    // The work of a step once the missile and its launcher are known to stand on the map.
    void ActivateOnMap(MapWorld& map, const Npc& npcLauncher);
    void UpdateMissleRes();
    void UpdateDirRes();
    void UpdateSpeedRes();
    // The parts of the step, on the map it runs on.
    void Fly(MapWorld& map, const Npc* npcLauncher);
    // nTargetDistance: the distance to the target point when known, else -1.
    bool MoveBy(MapWorld& map, int64_t nDOffsetX, int64_t nDOffsetY, int32_t nTagetX, int32_t nTagetY,
                int64_t nTargetDistance = -1);
    // bOnMap: the missile's point is known to lie on the map.
    int32_t Collide(MapWorld& map, bool bOnMap);
    static bool OffsetAxis(const MapWorld& map, int32_t nSrcMpsX, int32_t nSrcMpsY, int64_t nOffsetMapX,
                           int64_t nOffsetMapY, int32_t& nDesMpsX, int32_t& nDesMpsY);
    // The world owner's map, or none.
    MapWorld* Map() const;
    // The launcher's character, or none.
    Npc* LauncherNpc() const;
    // Moves the missile and its count on the map.
    void MoveTo(MapWorld& map, int32_t nMpsX, int32_t nMpsY);
    void RaiseEvent(SkillDef::EN_MissleEventType metEvent);
    // An effect object made from the named template of the missile-effect bundle, at the
    // origin; none when there is no such template.
    platform::GameObject* MakeEffect(const std::string& strAssetPath) const;
    // The asset path of an effect name, built again only when the name changed since.
    static const std::string& EffectPath(std::string& strPath, const std::string& strName);
    // Offsets -nRange..nRange cells from nFrom (map pixels) whose point can lie on the map.
    static void ClipCells(int64_t nFrom, int64_t nLow, int64_t nHigh, int32_t nRange, int64_t& nFirst, int64_t& nLast);

    // The fly effect's parts, found once when it is made.
    platform::Ref<platform::Animator> m_anFlyRes;
    platform::Ref<platform::SpriteRenderer> m_srFlyRes;
    float m_fFlySpeedRes = 0.0f;
    // The launcher whose character was looked up last, and that character.
    mutable platform::Ref<platform::GameObject> m_goLauncherSeen;
    mutable platform::Ref<Npc> m_npcLauncherSeen;
    std::string m_strFlyResPath;
    std::string m_strCollisionResPath;
    // What the hit test found in the missile's own cell, while the hit test runs.
    bool m_bOwnCellKnown = false;
    platform::GameObject* m_goOwnCellNpc = nullptr;
    bool m_bInStep = false;
    bool m_bRemovePending = false;
};
