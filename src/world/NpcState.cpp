// The character's attribute changes and timed states: the modifier entry and the base
// setters; the state slots with their countdown and undo, the server's normal states with
// their tints, the aura's periodic cast, and one effect object per shown state.

#include <algorithm>
#include <bit>
#include <cmath>

#include "core/Wrap32.h"
#include "data/MainData.h"
#include "platform/Animator.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "skills/Skill.h"
#include "skills/SkillDef.h"
#include "world/MainCoreShell.h"
#include "world/Npc.h"

using platform::GameObject;

namespace {

// Skills whose lower level never replaces a higher one already on.
constexpr std::array<int32_t, 7> KEEP_HIGHER_LEVEL = {202, 206, 207, 208, 211, 281, 292};

// The draw orders below stack from low to high: ground effects at -20, a back-interval effect at
// -10, the same effect in front at 40, and the remaining types at 50. The two middle values swap
// during play in SortStateEffects; the outer two are set once in MakeStateEffect.
constexpr float STATE_RIDING_HEIGHT = 0.32f;
constexpr int32_t EFFECT_TYPE_BEHIND = 1;
constexpr int32_t EFFECT_TYPE_GROUND = 2;
constexpr int32_t EFFECT_ORDER_FRONT = 40;
constexpr int32_t EFFECT_ORDER_BACK = -10;

// A slot keeps the opposite of what it applied, so undoing it is just another ModifyAttrib. An
// entry of {30, 0, 5} is stored as {-30, 0, -5} under the same type.
ST_KMagicAttrib Negated(const ST_KMagicAttrib& a) {
    return {a.nAttribType, {Wrap32Neg(a.nValue[0]), Wrap32Neg(a.nValue[1]), Wrap32Neg(a.nValue[2])}};
}

// The index must stay below 32, the width of the slot masks.
constexpr uint32_t Bit(size_t i) { return 1u << i; }

// Visits the set bits from the lowest, so slots go in index order.
template <class F> void ForEachSlot(uint32_t uBits, F&& f) {
    while (uBits != 0) {
        const size_t i = static_cast<size_t>(std::countr_zero(uBits));
        // Drops the lowest set bit: 0b1010 visits slot 1, becomes 0b1000, then visits slot 3.
        uBits &= uBits - 1;
        f(i);
    }
}

}  // namespace

// ---- attribute changes ----

void Npc::ModifyAttrib(GameObject*, const ST_KMagicAttrib& kmaData) {
    // Without a shell the change is dropped silently. The first parameter is not used.
    if (MainCoreShell* shell = m_scMainCoreShell.Get()) shell->m_namNpcAttribModify.ModifyAttrib(gameObject(), kmaData);
}

// Raising the base also resets the current maximum to it, so earlier AddCurLifeMax changes are
// lost. With base 100 and current 130, adding 20 leaves both at 120. Make base changes before
// temporary ones; stamina and mana below follow the same rule.
void Npc::AddBaseLifeMax(int32_t nLife) {
    m_nLifeMax = Wrap32Add(m_nLifeMax, nLife);
    m_nCurrentLifeMax = m_nLifeMax;
}

void Npc::AddBaseStaminaMax(int32_t nStamina) {
    m_nStaminaMax = Wrap32Add(m_nStaminaMax, nStamina);
    m_nCurrentStaminaMax = m_nStaminaMax;
}

void Npc::AddBaseManaMax(int32_t nMana) {
    m_nManaMax = Wrap32Add(m_nManaMax, nMana);
    m_nCurrentManaMax = m_nManaMax;
}

void Npc::AddCurLifeMax(int32_t nLife) { m_nCurrentLifeMax = Wrap32Add(m_nCurrentLifeMax, nLife); }

void Npc::AddCurStaminaMax(int32_t nStamina) { m_nCurrentStaminaMax = Wrap32Add(m_nCurrentStaminaMax, nStamina); }

void Npc::AddCurManaMax(int32_t nMana) { m_nCurrentManaMax = Wrap32Add(m_nCurrentManaMax, nMana); }

void Npc::SetBaseAttackRating(int32_t nAttackRating) { m_nAttackRating = m_nCurrentAttackRating = nAttackRating; }

void Npc::SetBaseDefence(int32_t nDefence) { m_nDefend = m_nCurrentDefend = nDefence; }

// Index 0 holds the minimum and index 2 the maximum; index 1 is left as it was.
void Npc::SetPhysicsDamage(int32_t nMinDamage, int32_t nMaxDamage) {
    m_kmaPhysicsDamage.nValue[0] = nMinDamage;
    m_kmaPhysicsDamage.nValue[2] = nMaxDamage;
}

// ---- state slots ----

void Npc::UndoStateSlot(ST_KStateNode& ksnSlot) {
    // The stored values are the negation of what was applied.
    for (const ST_KMagicAttrib& e : ksnSlot.m_State)
        if (e.nAttribType != 0) ModifyAttrib(nullptr, e);
    // Cleared only after the loop has read the stored values. An m_SkillID of 0 is what marks the
    // slot free again.
    ksnSlot = {};
    // The index comes from the address, so ksnSlot must be an element of m_aKsnStateSkillList,
    // never a copy.
    const uint32_t uBit = Bit(static_cast<size_t>(&ksnSlot - m_aKsnStateSkillList.data()));
    m_uStateSkillSlots &= ~uBit;
    // The effect bit in m_uStateEffectSlots stays set on purpose: UpdateEffect needs both bits to
    // find the object and destroy it.
    m_uStateEffectChanged |= uBit;
}

// Does no bounds check of its own; the caller must already have clamped nDataNum to both kmaData
// and the slot.
void Npc::ApplyStateSlot(ST_KStateNode& ksnSlot, std::span<const ST_KMagicAttrib> kmaData, int32_t nDataNum) {
    for (size_t j = 0; j < static_cast<size_t>(nDataNum); ++j) {
        ModifyAttrib(nullptr, kmaData[j]);
        ksnSlot.m_State[j] = Negated(kmaData[j]);
    }
}

// Puts a skill's timed state on the character. A skill holds at most one slot here: if it is
// already on, that slot is refreshed or changed to the new level, otherwise the first free slot is
// taken.
void Npc::SetStateSkillEffect(GameObject*, int32_t nSkillID, int32_t nLevel, std::span<const ST_KMagicAttrib> kmaData,
                              int32_t nDataNum, int32_t nTime) {
    // Id 0 means a free slot, so it must not get in as a skill.
    if (nSkillID <= 0 || nLevel <= 0) return;
    // Keeps the loops inside the data: a count of 5 with a span of 2 becomes 2, and a negative
    // count becomes 0.
    nDataNum = std::clamp(nDataNum, 0, std::min(GameDef::MAX_SKILL_STATE, static_cast<int32_t>(kmaData.size())));
    // Every time below -1 lasts as -1 does; counted down it would only wrap after 2^31 steps.
    if (nTime < -1) nTime = -1;

    auto found = std::find_if(m_aKsnStateSkillList.begin(), m_aKsnStateSkillList.end(),
                              [nSkillID](const ST_KStateNode& k) { return k.m_SkillID == nSkillID; });
    if (found != m_aKsnStateSkillList.end()) {
        ST_KStateNode& k = *found;
        // The same level only restarts the time, even if the new time is shorter. The attributes
        // are not applied again, or they would stack.
        if (k.m_Level == nLevel) {
            k.m_LeftTime = nTime;
            return;
        }
        // For skills outside the list a lower level does replace a higher one.
        if (k.m_Level > nLevel &&
            std::find(KEEP_HIGHER_LEVEL.begin(), KEEP_HIGHER_LEVEL.end(), nSkillID) != KEEP_HIGHER_LEVEL.end())
            return;
        // Another level: its attributes take the place of the old ones; the time runs on.
        k.m_Level = nLevel;
        for (size_t j = 0; j < static_cast<size_t>(nDataNum); ++j) {
            // The old value must come off before m_State[j] is overwritten, as it is the only
            // record of it. Going from +10 to +25 applies -10, then +25, and stores -25.
            ModifyAttrib(nullptr, k.m_State[j]);
            ModifyAttrib(nullptr, kmaData[j]);
            k.m_State[j] = Negated(kmaData[j]);
        }
        return;
    }

    auto free = std::find_if(m_aKsnStateSkillList.begin(), m_aKsnStateSkillList.end(),
                             [](const ST_KStateNode& k) { return k.m_SkillID == 0; });
    // With all slots taken the new state is dropped whole, attributes included.
    if (free == m_aKsnStateSkillList.end()) return;
    const size_t i = static_cast<size_t>(free - m_aKsnStateSkillList.begin());
    ST_KStateNode& k = *free;
    k.m_SkillID = nSkillID;
    k.m_Level = nLevel;
    k.m_LeftTime = nTime;
    const MainCoreShell* shell = m_scMainCoreShell.Get();
    const Skill* skill = shell ? shell->m_smSkillManager.GetSkill(nSkillID, nLevel) : nullptr;
    // An unknown skill still gets its slot, time and attributes; it just shows no effect.
    k.m_StateGraphics = skill ? skill->GetStateSpecailId() : 0;
    m_uStateSkillSlots |= Bit(i);
    if (k.m_StateGraphics != 0) {
        m_uStateEffectSlots |= Bit(i);
        m_uStateEffectChanged |= Bit(i);
    }
    ApplyStateSlot(k, kmaData, nDataNum);
}

// Runs one step of the states: aura, tint, then countdown. Returns true when the character is held
// for this step, by a stun or by the skipped half of a freeze.
bool Npc::ProcessState() {
    if (m_nActiveAuraID != 0 && m_nLoopFrames % NpcDef::GAME_UPDATE_TIME == 0) {
        const int32_t nLevel = m_slSkillList.GetCurrentLevel(m_nActiveAuraID);
        const MainCoreShell* shell = m_scMainCoreShell.Get();
        const Skill* skAura = nLevel > 0 && shell ? shell->m_smSkillManager.GetSkill(m_nActiveAuraID, nLevel) : nullptr;
        // The aura itself is not cast but its child skill, at the aura's level. skAura is set only
        // when shell is, so shell needs no second check here.
        const Skill* skChild = skAura ? shell->m_smSkillManager.GetSkill(skAura->GetChildSkillId(), nLevel) : nullptr;
        if (skChild) skChild->Cast(gameObject(), m_nMpsX, m_nMpsY, nullptr, 0, SkillDef::SKILL_SLT_Npc);
    }

    bool bSkip = false;
    const bool bFrozen = m_ksFreezeState.nTime > 0;
    if (bFrozen) {
        m_cNpcAdjustColor = NpcDef::ADJUST_COLOR_FREEZE;
        // Frozen, the character acts on every other map tick.
        bSkip = (MapTick() & 1u) != 0;
    }
    // Poison is tested last and so wins the tint when both are on; the plain colour returns only
    // when neither is.
    if (m_ksPoisonState.nTime > 0) m_cNpcAdjustColor = NpcDef::ADJUST_COLOR_POISON;
    else if (!bFrozen) m_cNpcAdjustColor = NpcDef::ADJUST_COLOR_PHYSICS;
    m_bStateTinted = bFrozen || m_ksPoisonState.nTime > 0;

    ForEachSlot(m_uStateSkillSlots, [this](size_t i) {
        ST_KStateNode& k = m_aKsnStateSkillList[i];
        // Must come before the countdown, since -1 means the state has no end.
        if (k.m_LeftTime == -1) return;
        // The undo comes on the step after the time reaches 0: a time of 2 goes to 1, then 0, and
        // the third step removes the state.
        if (k.m_LeftTime != 0) {
            k.m_LeftTime = Wrap32Sub(k.m_LeftTime, 1);
            return;
        }
        UndoStateSlot(k);
    });
    return bSkip || m_ksStunState.nTime > 0;
}

// Replaces the slots with a list of graphics to show. These slots carry no skill id and no
// attributes, and stay out of m_uStateSkillSlots, so ProcessState never counts them down.
void Npc::SetNpcState(std::span<const uint8_t> pNpcState) {
    ClearNpcState();
    const size_t n = std::min(pNpcState.size(), static_cast<size_t>(GameDef::MAX_NPC_RECORDER_STATE));
    size_t i = 0;
    for (size_t j = 0; j < n; ++j) {
        const uint8_t g = pNpcState[j];
        // Skips zeros and repeats, and packs the rest: {5, 0, 5, 7} puts 5 in slot 0 and 7 in slot
        // 1.
        if (g == 0 || std::find(pNpcState.begin(), pNpcState.begin() + static_cast<std::ptrdiff_t>(j), g) !=
                          pNpcState.begin() + static_cast<std::ptrdiff_t>(j))
            continue;
        ST_KStateNode& k = m_aKsnStateSkillList[i];
        k.m_StateGraphics = g;
        k.m_LeftTime = -1;
        m_uStateEffectSlots |= Bit(i);
        m_uStateEffectChanged |= Bit(i);
        ++i;
    }
}

// Empties the slots without applying their stored negations, unlike UndoStateSlot, so attribute
// values stay as they are.
void Npc::ClearNpcState() {
    // The shown effects go with the next refresh, which still knows what each slot showed.
    m_aKsnStateSkillList.fill({});
    m_uStateSkillSlots = 0;
    m_uStateEffectChanged |= m_uStateEffectSlots;
}

void Npc::ClearStateSkillEffect() {
    ForEachSlot(m_uStateSkillSlots, [this](size_t i) {
        ST_KStateNode& k = m_aKsnStateSkillList[i];
        // Only states with time left are undone; those at -1 stay on.
        if (k.m_LeftTime > 0) UndoStateSlot(k);
    });
}

// The tint and m_bStateTinted keep their last values until ProcessState next runs.
void Npc::ClearNormalState() {
    m_ksFreezeState = {};
    m_ksPoisonState = {};
    m_ksStunState = {};
}

// Applies the running states again by negating the stored values back, so -15 gives +15. It is
// meant for values just set back to base; on values that still include the states, each would
// count twice.
void Npc::ReCalcStateEffect() {
    ForEachSlot(m_uStateSkillSlots, [this](size_t i) {
        const ST_KStateNode& k = m_aKsnStateSkillList[i];
        if (k.m_LeftTime == 0) return;
        for (const ST_KMagicAttrib& e : k.m_State)
            if (e.nAttribType != 0) ModifyAttrib(nullptr, Negated(e));
    });
}

void Npc::RestoreNpcBaseInfo() {
    // The running states come off first, so the reset below leaves every value at its base.
    ClearStateSkillEffect();
    m_ncaCurrentCamp = m_ncaCamp;
    m_nActiveSkillID = 0;
    m_nActiveAuraID = 0;
    m_goPeople.Reset();
    m_goObject.Reset();
    // Assignments run right to left: the maximum falls back to its base, then the current value is
    // filled to it. With base 200 and a current maximum of 250, life ends at 200.
    m_nCurrentLife = m_nCurrentLifeMax = m_nLifeMax;
    m_nCurrentMana = m_nCurrentManaMax = m_nManaMax;
    m_nCurrentStamina = m_nCurrentStaminaMax = m_nStaminaMax;
    m_nCurrentLifeReplenish = m_nLifeReplenish;
    m_nCurrentManaReplenish = m_nManaReplenish;
    m_nCurrentStaminaGain = m_nStaminaGain;
    m_nCurrentStaminaLoss = m_nStaminaLoss;
    m_nCurrentAttackRating = m_nAttackRating;
    m_nCurrentDefend = m_nDefend;
    m_nCurrentFireResist = m_nFireResist;
    m_nCurrentColdResist = m_nColdResist;
    m_nCurrentPoisonResist = m_nPoisonResist;
    m_nCurrentLightResist = m_nLightResist;
    m_nCurrentPhysicsResist = m_nPhysicsResist;
    m_nCurrentFireResistMax = m_nFireResistMax;
    m_nCurrentColdResistMax = m_nColdResistMax;
    m_nCurrentPoisonResistMax = m_nPoisonResistMax;
    m_nCurrentLightResistMax = m_nLightResistMax;
    m_nCurrentPhysicsResistMax = m_nPhysicsResistMax;
    m_nCurrentWalkSpeed = m_nWalkSpeed;
    m_nCurrentRunSpeed = m_nRunSpeed;
    m_nCurrentAttackSpeed = m_nAttackSpeed;
    m_nCurrentCastSpeed = m_nCastSpeed;
    m_nCurrentVisionRadius = m_nVisionRadius;
    m_nCurrentHitRecover = m_nHitRecover;
    m_slSkillList.m_aNCurrentListSkillAddLevel.fill(0);
    ClearNormalState();
}

// ---- state effects ----

void Npc::UpdateEffect() {
    const uint32_t uChanged = m_uStateEffectSlots & m_uStateEffectChanged;
    m_uStateEffectChanged = 0;
    ForEachSlot(uChanged, [this](size_t i) {
        const int32_t g = m_aKsnStateSkillList[i].m_StateGraphics;
        int32_t& nPrev = m_aNStateSkillListIdPrev[i];
        // A slot emptied and refilled with the same graphic between two refreshes keeps its
        // object, so the animation does not restart.
        if (g != 0 && g == nPrev) return;
        if (GameObject* go = m_aGoStateSkillEffect[i].Get()) go->GetWorld().Destroy(go);
        m_aGoStateSkillEffect[i].Reset();
        // A graphic whose asset is missing is remembered all the same, and not tried again.
        nPrev = g;
        // Only now, with the object gone, does the slot leave the effect mask.
        if (g == 0) m_uStateEffectSlots &= ~Bit(i);
        else MakeStateEffect(i, g);
    });
}

void Npc::MakeStateEffect(size_t i, int32_t g) {
    const MainData* data = m_scMainData.Get();
    if (!data) return;
    const auto& rows = data->m_stStateMagic.aStMemberStateMagic;
    // Graphic numbers start at 1, so number 1 reads row 0; numbers past the table show nothing.
    if (g < 1 || static_cast<size_t>(g) > rows.size()) return;
    const MainDataDef::ST_MemberStateMagic& row = rows[static_cast<size_t>(g - 1)];
    GameObject* go = MakeSkillEffect(row.strName);
    if (!go) return;
    m_aGoStateSkillEffect[i] = go;
    // Ground effects lie under the character; the others stand with it, raised on a horse.
    const bool bGround = row.nType == EFFECT_TYPE_GROUND;
    constexpr int32_t ORDER_GROUND = -20;
    constexpr int32_t ORDER_OTHER = 50;
    go->SetLocalPosition(platform::Vec3{0, !bGround && m_bRideHorse ? STATE_RIDING_HEIGHT : 0.0f, 0});
    if (auto* renderer = go->GetComponent<platform::SpriteRenderer>())
        renderer->sortingOrder = row.nType == EFFECT_TYPE_BEHIND ? EFFECT_ORDER_FRONT
                                 : bGround                       ? ORDER_GROUND
                                                                 : ORDER_OTHER;
    if (auto* animator = go->GetComponent<platform::Animator>()) {
        // An interval of 0 or less counts as 1, which keeps the divisor positive.
        const float fSpeed = static_cast<float>(GameDef::GAME_FPS / std::max(1, row.nInterVal));
        if (animator->GetFloat("Speed") != fSpeed) animator->SetFloat("Speed", fSpeed);
    }
}

// Moves each effect of the behind type in front of or behind the character as its animation plays.
// The graphic is read from the slot but the object comes from the last UpdateEffect, so refresh
// first for the two to match.
void Npc::SortStateEffects() {
    const MainData* data = m_scMainData.Get();
    if (!data) return;
    const auto& rows = data->m_stStateMagic.aStMemberStateMagic;
    ForEachSlot(m_uStateEffectSlots, [&](size_t i) {
        GameObject* go = m_aGoStateSkillEffect[i].Get();
        const int32_t g = m_aKsnStateSkillList[i].m_StateGraphics;
        if (!go || g < 1 || static_cast<size_t>(g) > rows.size()) return;
        const MainDataDef::ST_MemberStateMagic& row = rows[static_cast<size_t>(g - 1)];
        if (row.nType != EFFECT_TYPE_BEHIND) return;
        // Frames in one direction: 64 frames over 8 directions give 8. With nBackStart 2 and
        // nBackEnd 6, the effect is behind while t is from 0.25 up to, but not including, 0.75.
        const int32_t d = row.nTotalDir > 0 ? Div32(row.nTotalFrame, row.nTotalDir) : row.nTotalFrame;
        // A row without frames per direction has no back interval to show.
        if (d == 0) return;
        auto* renderer = go->GetComponent<platform::SpriteRenderer>();
        const auto* animator = go->GetComponent<platform::Animator>();
        if (!renderer || !animator) return;
        const float fTime = animator->NormalizedTime();
        // Keeps only the position within the current loop: 3.4 becomes 0.4.
        const float t = fTime - std::trunc(fTime);
        const float fFrames = static_cast<float>(d);
        // Behind the character during the row's back interval of each loop.
        const bool bFront =
            t < static_cast<float>(row.nBackStart) / fFrames || t >= static_cast<float>(row.nBackEnd) / fFrames;
        renderer->sortingOrder = bFront ? EFFECT_ORDER_FRONT : EFFECT_ORDER_BACK;
    });
}
