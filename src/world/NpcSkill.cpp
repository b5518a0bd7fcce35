// The character's skill actions: the gate of a skill command, the attack and magic actions
// with their hit frame, the three melee forms, cool-downs, the cost, the weapon's basic skill,
// the launcher's missile modifiers and the aura choice.

#include <string>

#include "core/GameMath.h"
#include "core/MainNetAgent.h"
#include "core/NetWorkClient.h"
#include "core/PoolDataType.h"
#include "core/Wrap32.h"
#include "data/MainData.h"
#include "platform/Animator.h"
#include "platform/SceneFile.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "platform/content/AssetBundle.h"
#include "skills/Skill.h"
#include "skills/SkillDef.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"
#include "world/MapWorld.h"
#include "world/Npc.h"

using platform::GameObject;

namespace {

using SD = SkillDef;

// The shown action that leaves the shown action as it is, and the first of the table's
// actions that all show as magic.
constexpr int32_t ACTION_KEEP = cdo_none;
constexpr int32_t ACTION_MAGIC_FROM = cdo_count;
constexpr int32_t REQUIRED_LEVEL_MIN = 80;
constexpr float PRE_CAST_RIDING_HEIGHT = 0.32f;
constexpr int32_t PRE_CAST_SORTING_ORDER = 30;
// Length given to the running phase of a run-and-attack. The phase itself ends on arrival or on
// the melee time, not on this count.
constexpr int32_t RUN_ATTACK_RUN_FRAMES = 20;

// A skill that requires level 100 is held here to level 80 as well; other required levels are not
// checked by this gate.
bool NeedsLevel80(uint16_t uReqLevel) { return uReqLevel == 80 || uReqLevel == 100; }

// The target's position, (0, 0) for an object without a character.
void PositionOf(const GameObject* go, int32_t& nX, int32_t& nY) {
    const Npc* npc = go ? go->GetComponent<Npc>() : nullptr;
    nX = npc ? npc->m_nMpsX : 0;
    nY = npc ? npc->m_nMpsY : 0;
}

}  // namespace

// ---- small parts ----

uint32_t Npc::MapTick() const {
    // Without a map the tick is 0, and cool-downs are then tested and stamped against 0.
    const MapWorld* map = Map();
    return map ? map->m_uCurrentTime : 0;
}

// Speed is a percentage on top of 100: a frame count of 20 at speed 25 gives 2000 / 125 = 16
// steps, and at speed 100 it gives 10.
int32_t Npc::AttackDuration() const {
    return Div32(Wrap32Mul(m_nAttackFrame, 100), Wrap32Add(m_nCurrentAttackSpeed, 100));
}

int32_t Npc::CastDuration() const { return Div32(Wrap32Mul(m_nCastFrame, 100), Wrap32Add(m_nCurrentCastSpeed, 100)); }

// The own character's hit comes at 60 % of the action, everybody else's at 20 %: the server
// has already decided what they did.
int32_t Npc::HitFrame() const {
    // For an action of 20 steps the own character hits at frame 12 and another at frame 4. A
    // zero-length action gives frame 0, which is where AdvanceSkillFrame keeps it.
    constexpr int32_t OTHER_PERCENT = 20;
    const int32_t nPercent = IsPlayer() ? NpcDef::ATTACKACTION_EFFECT_PERCENT : OTHER_PERCENT;
    return Div32(Wrap32Mul(m_dfFrames.nTotalFrame, nPercent), 100);
}

// At tick 1000 a delay of 18 allows the next cast from tick 1018. Riding has its own delay, so the
// one that counts is that of the moment of stamping.
void Npc::StampCastTime(const Skill& sSkill) {
    const uint32_t uTick = MapTick();
    const int32_t nDelay = m_bRideHorse ? sSkill.GetDelayPerCastHorse() : sSkill.GetDelayPerCast();
    const int32_t nId = static_cast<int32_t>(sSkill.GetSkillId());
    m_slSkillList.SetBeginCastTime(nId, uTick);
    m_slSkillList.SetNextCastTime(nId, uTick + static_cast<uint32_t>(nDelay));
}

// Targets are dropped as well as the action, so a refused command is not left with something to
// pursue.
void Npc::FailSkill() {
    m_goPeople.Reset();
    m_goObject.Reset();
    DoStand();
}

void Npc::FacePoint(int32_t nX, int32_t nY) {
    // A target on the character's own point gives no direction; the facing is kept then.
    const int32_t nDir = GameMath::g_GetDirIndex(m_nMpsX, m_nMpsY, nX, nY);
    if (nDir >= 0) m_nDir = nDir;
}

// With a total of 18, the step from frame 17 returns true and puts the frame back to 0. With a
// total of 0 it returns true every step, so callers that let such an action go on must test the
// total as well.
bool Npc::AdvanceSkillFrame() {
    const int32_t f = Wrap32Add(m_dfFrames.nCurrentFrame, 1);
    const bool bEnded = f >= m_dfFrames.nTotalFrame;
    m_dfFrames.nCurrentFrame = bEnded ? 0 : f;
    return bEnded;
}

// ---- choosing and gating ----

bool Npc::SetActiveSkill(int32_t nSkillIdx) {
    // The argument is a slot in the skill list, not a skill id; slot 0 is refused.
    if (nSkillIdx <= 0 || nSkillIdx >= SkillListDef::MAX_NPCSKILL) return false;
    const SkillListDef::ST_NPCSKILL& slot = m_slSkillList.m_aNsSkills[static_cast<size_t>(nSkillIdx)];
    if (slot.SkillId == 0 || slot.CurrentSkillLevel == 0) return false;
    m_nActiveSkillID = slot.SkillId;
    const MainCoreShell* shell = m_scMainCoreShell.Get();
    // The slot is accepted even when the skill itself cannot be found. The attack radius then
    // keeps the value of the previous skill.
    if (const Skill* skill = shell ? shell->m_smSkillManager.GetSkill(slot.SkillId, slot.SkillLevel) : nullptr)
        m_nCurrentAttackRadius = skill->GetAttackRadius();
    return true;
}

// Looked up afresh on each call rather than stored, because the list can change between the start
// of an action and its hit. Each caller has to handle null.
const Skill* Npc::GetActiveSkill() const {
    const int32_t nLevel = m_slSkillList.GetCurrentLevel(m_nActiveSkillID);
    const MainCoreShell* shell = m_scMainCoreShell.Get();
    if (nLevel <= 0 || !shell) return nullptr;
    return shell->m_smSkillManager.GetSkill(m_nActiveSkillID, nLevel);
}

void Npc::DoSkill(int32_t nX, int32_t nY, int32_t, int32_t, int32_t, GameObject* goNpcActive) {
    // Outside fight mode the own character's skill commands are not meant for it.
    if (IsPlayer() && m_nFightMode == 0) return;
    const Skill* skill = GetActiveSkill();
    if (!skill) return;
    // The order of these tests matters: Cost is called with false and really deducts, so it stands
    // last. Any earlier test that refuses the command ends the chain before the points are taken.
    if (!m_slSkillList.CanCast(m_nActiveSkillID, MapTick()) ||
        !skill->CanCastSkill(gameObject(), nX, nY, goNpcActive) ||
        (NeedsLevel80(skill->GetSkillReqLevel()) && m_nLevel < REQUIRED_LEVEL_MIN) ||
        (m_nkKind == kind_player &&
         !Cost(static_cast<EN_NPCATTRIB>(skill->GetSkillCostType()), skill->GetSkillCost(), false))) {
        FailSkill();
        return;
    }
    const SD::EN_eSKillStyle eStyle = skill->GetSkillStyle();
    // The range test relies on the order of the style values; a style outside it starts no action.
    if (eStyle >= SD::SKILL_SS_Missles && eStyle <= SD::SKILL_SS_PassivityNpcState)
        DoOrdinSkill(*skill, nX, nY, goNpcActive);
}

// ---- the ordinary action ----

int32_t Npc::DoOrdinSkill(const Skill& sSkill, int32_t nX, int32_t nY, GameObject* go) {
    // The pair nX, nY has two forms. With nX at 0 or above it is a point on the map; with nX equal
    // to SKILL_SPT_TargetIndex the target is go and nY only has to be positive. Anything else is
    // refused with 0 before a field is changed.
    if (nY < 0) return 0;
    int32_t nPointX = nX, nPointY = nY;
    if (nX < 0) {
        if (nX != SD::SKILL_SPT_TargetIndex || nY == 0 || !go || !go->GetComponent<Npc>()) return 0;
        PositionOf(go, nPointX, nPointY);
    }
    // The command is stored twice on purpose. The parameters keep its original form for the child
    // skill, while a run-and-attack overwrites the destination with a fixed point to run to.
    m_nSkillParam1 = nX;
    m_nSkillParam2 = nY;
    m_goSkillParamGo = go;
    m_nDesX = nX;
    m_nDesY = nY;
    m_goDesGo = go;
    FacePoint(nPointX, nPointY);
    ShowPreCastEffect(sSkill);

    // The value is a shown action only below ACTION_MAGIC_FROM; from there on the number is not
    // cast, and magic is shown instead.
    const int32_t a = sSkill.GetActionType();
    if (a >= ACTION_MAGIC_FROM) m_caClientDoing = cdo_magic;
    else if (a != ACTION_KEEP) m_caClientDoing = static_cast<EN_CLIENTACTION>(a);

    if (sSkill.GetSkillStyle() == SD::SKILL_SS_Melee) {
        // A melee skill starts its cool-down here, at the start of the action. The other styles
        // are stamped in OnSkill when the hit comes.
        StampCastTime(sSkill);
        if (!CastMeleeSkill(sSkill)) {
            m_goPeople.Reset();
            m_goObject.Reset();
            m_bProcessAI = true;
            DoStand();
            return 1;
        }
        // A many-attack without children has stood already and takes commands again.
        if (m_ncDoing == do_stand) return 1;
    } else if (sSkill.IsSkillPhysical()) {
        // A skill that keeps the shown action gets length 0, which OnSkill treats as casting on
        // every step.
        m_dfFrames.nTotalFrame = a == ACTION_KEEP ? 0 : AttackDuration();
        // Replaces whatever shown action was chosen above: a physical skill varies between the two
        // attack animations.
        m_caClientDoing = GameMath::g_Random(3) == 0 ? cdo_attack1 : cdo_attack;
        m_ncDoing = do_attack;
    } else {
        m_dfFrames.nTotalFrame = a == ACTION_KEEP ? 0 : CastDuration();
        m_ncDoing = do_magic;
    }
    // Commands stay shut out from here until the action's own step method sets this again.
    m_bProcessAI = false;
    m_dfFrames.nCurrentFrame = 0;
    return 1;
}

// The effect becomes a child of the character and moves with it. The caller owns its lifetime and
// has to destroy it; null means there is no bundle, name or file, and the skill goes on without an
// effect.
GameObject* Npc::MakeSkillEffect(std::string_view strName) {
    const MainData* data = m_scMainData.Get();
    platform::AssetBundle* bundle = data ? data->m_abSkillAllNotUn.get() : nullptr;
    GameObject* go = gameObject();
    if (!bundle || !go || strName.empty()) return nullptr;
    std::string strPath(SD::AB_PREFAB_SKILL_FOLDER);
    strPath.append(strName).append(".prefab");
    const std::shared_ptr<const platform::SceneFile> file = bundle->LoadTemplate(strPath);
    return file ? GetWorld().Instantiate(*file, platform::Vec3{}, go) : nullptr;
}

void Npc::ShowPreCastEffect(const Skill& sSkill) {
    GameObject* goEffect = MakeSkillEffect(sSkill.m_strPreCastEffectFile);
    if (!goEffect) return;
    goEffect->SetLocalPosition(platform::Vec3{0, m_bRideHorse ? PRE_CAST_RIDING_HEIGHT : 0.0f, 0});
    if (auto* renderer = goEffect->GetComponent<platform::SpriteRenderer>())
        renderer->sortingOrder = PRE_CAST_SORTING_ORDER;
    // It lasts for the part of the action before the hit, at the design rate of 18 steps a
    // second; a melee skill's for one second.
    double h = 1.0;
    if (sSkill.GetSkillStyle() != SD::SKILL_SS_Melee) {
        const int32_t d = sSkill.IsSkillPhysical() ? AttackDuration() : CastDuration();
        // Dividing by 1800 joins the percentage and the 18 steps a second: 18 steps at 60 % give
        // 18 * 60 / 1800 = 0.6 seconds.
        h = static_cast<double>(d) * NpcDef::ATTACKACTION_EFFECT_PERCENT / 1800.0;
    }
    if (auto* animator = goEffect->GetComponent<platform::Animator>()) {
        // Plays the animation once within the effect's life, taking it as one second long at speed
        // 1: a life of 0.6 gives a speed of about 1.67. A life of 0 would divide by zero and gets
        // speed 1.
        const float fSpeed = h > 0 ? static_cast<float>(1.0 / h) : 1.0f;
        if (animator->GetFloat("Speed") != fSpeed) animator->SetFloat("Speed", fSpeed);
    }
    GetWorld().Destroy(goEffect, h > 0 ? static_cast<float>(h) : 0.0f);
}

// Runs once a step. The frame is advanced before the comparison, so the hit falls on the step that
// reaches the hit frame, and the end of the action is handled first.
void Npc::OnSkill() {
    if (AdvanceSkillFrame() && m_dfFrames.nTotalFrame != 0) {
        DoStand();
        m_bProcessAI = true;
        return;
    }
    if (m_dfFrames.nCurrentFrame != HitFrame()) return;
    const Skill* skill = GetActiveSkill();
    // The target reference is tested again because the target may have gone since the command. A
    // skill aimed at a target is then not cast and no cool-down is stamped, while the action still
    // plays to its end.
    if (skill && (m_nDesX != -1 || (m_nDesY >= 1 && m_goDesGo))) {
        skill->Cast(gameObject(), m_nDesX, m_nDesY, m_goDesGo.Get(), 0, SD::SKILL_SLT_Npc);
        StampCastTime(*skill);
    }
    // A zero-length action never ends by itself: it casts every step until a new command.
    if (m_dfFrames.nTotalFrame == 0) m_bProcessAI = true;
}

// ---- the melee forms ----

bool Npc::CastMeleeSkill(const Skill& sSkill) {
    // DoRunAttack and DoManyAttack choose their phase by this step, so a new skill must not start
    // with one left over from the last.
    m_nSpecialSkillStep = 0;
    switch (sSkill.GetMeleeType()) {
        case SD::Melee_AttackWithBlur:
            return DoBlurAttack();
        case SD::Melee_RunAndAttack:
            return DoRunAttack();
        case SD::Melee_ManyAttack:
            return DoManyAttack();
        default:
            // Jumps and the rest have no action on the client.
            m_bProcessAI = true;
            return false;
    }
}

// The child skill has no level of its own here: it is fetched at the level of the active skill. It
// is aimed with the parameters of the original command, so a target is passed on as a target and
// not as the point it stood on.
void Npc::CastChild(const Skill& skActive, bool bMissleOnly) {
    const int32_t nChild = skActive.GetChildSkillId();
    const MainCoreShell* shell = m_scMainCoreShell.Get();
    if (nChild <= 0 || !shell) return;
    const int32_t nLevel = static_cast<int32_t>(skActive.m_uLevel);
    const Skill* skChild = bMissleOnly ? shell->m_smSkillManager.GetSkill(nChild, nLevel, SD::SKILL_SS_Missles)
                                       : shell->m_smSkillManager.GetSkill(nChild, nLevel);
    if (skChild)
        skChild->Cast(gameObject(), m_nSkillParam1, m_nSkillParam2, m_goSkillParamGo.Get(), 0, SD::SKILL_SLT_Npc);
}

bool Npc::DoBlurAttack() {
    // Returning false makes DoOrdinSkill end the action in a stand, so a second command during the
    // blur breaks it off instead of restarting it.
    if (m_ncDoing == do_special1) return false;
    const Skill* skill = GetActiveSkill();
    if (!skill) return false;
    m_caClientDoing = static_cast<EN_CLIENTACTION>(skill->GetActionType());
    m_dfFrames.nTotalFrame = AttackDuration();
    m_dfFrames.nCurrentFrame = 0;
    m_ncDoing = do_special1;
    return true;
}

// Has the same course as OnSkill, but the hit casts the child skill, and no cool-down is stamped
// because that happened at the start.
void Npc::OnSpecial1() {
    if (AdvanceSkillFrame() && m_dfFrames.nTotalFrame != 0) {
        DoStand();
        m_bProcessAI = true;
        return;
    }
    if (m_dfFrames.nCurrentFrame != HitFrame()) return;
    if (const Skill* skill = GetActiveSkill()) CastChild(*skill, false);
    if (m_dfFrames.nTotalFrame == 0) m_bProcessAI = true;
}

// Sets up a phase and does not carry it out: step 0 starts the run, step 1 the strike.
// CastMeleeSkill enters at step 0 and OnRunAttack comes back at step 1.
bool Npc::DoRunAttack() {
    m_bProcessAI = false;
    switch (m_nSpecialSkillStep) {
        case 0:
            m_dfFrames.nTotalFrame = RUN_ATTACK_RUN_FRAMES;
            m_caClientDoing = m_nFightMode != 0 ? cdo_fightrun : cdo_run;
            // The run goes to where the target stood at this moment. A target that moves on is not
            // chased.
            if (m_nDesX < 0 && m_nDesY > 0 && m_goDesGo) PositionOf(m_goDesGo.Get(), m_nDesX, m_nDesY);
            m_ncDoing = do_runattack;
            m_dfFrames.nCurrentFrame = 0;
            return true;
        case 1: {
            ChooseStandAnimation();
            int32_t nX = m_nSkillParam1, nY = m_nSkillParam2;
            // The position is looked up again for the strike, so the character turns to where the
            // target is now, not to the point it ran to.
            if (m_nSkillParam1 == SD::SKILL_SPT_TargetIndex) PositionOf(m_goSkillParamGo.Get(), nX, nY);
            FacePoint(nX, nY);
            m_dfFrames.nTotalFrame = 0;
            m_dfFrames.nCurrentFrame = 0;
            m_ncDoing = do_runattack;
            return true;
        }
        default:
            if (m_nSpecialSkillStep >= 4) {
                m_dfFrames.nCurrentFrame = 0;
                return true;
            }
            DoStand();
            m_bProcessAI = true;
            m_nSpecialSkillStep = 0;
            return false;
    }
}

void Npc::OnRunAttack() {
    const Skill* skill = GetActiveSkill();
    // A skill the list has lost ends the action, rather than cycling it with commands shut out.
    if (!skill || (m_nSpecialSkillStep != 0 && m_nSpecialSkillStep != 1)) {
        DoStand();
        m_bProcessAI = true;
        m_nSpecialSkillStep = 0;
        return;
    }
    if (m_nSpecialSkillStep == 0) {
        // OnRun may put the character into a stand, which is read just below as the end of the
        // run. DoRunAttack then sets the action back to do_runattack so that the strike still
        // follows.
        OnRun(skill->m_nAddSkillMisslesRun);
        // Arrived or blocked, or out of time: the strike comes from wherever the run got to.
        if (m_ncDoing == do_stand ||
            static_cast<int64_t>(m_nCurrentMeleeTime) > static_cast<int64_t>(skill->GetMissleGenerateTime(0))) {
            m_nSpecialSkillStep = 1;
            m_nCurrentMeleeTime = 0;
            DoRunAttack();
        } else {
            m_nCurrentMeleeTime = Wrap32Add(m_nCurrentMeleeTime, 1);
        }
        return;
    }
    // Reached one step after the run has ended. The strike is a single step: cast, stand, and take
    // commands again.
    m_bProcessAI = false;
    CastChild(*skill, true);
    DoStand();
    m_bProcessAI = true;
    m_nSpecialSkillStep = 0;
}

// Starts one swing for each child count: with 3 children steps 0, 1 and 2 swing, and step 3 ends
// the action. It returns true at the end too, so the caller tells a finished action by the stand.
bool Npc::DoManyAttack() {
    m_bProcessAI = false;
    const Skill* skill = GetActiveSkill();
    if (!skill) return false;
    if (m_nSpecialSkillStep < skill->GetChildSkillNum()) {
        // Each swing has its own length, taken from the generate time of that step.
        m_dfFrames.nTotalFrame = Wrap32(skill->GetMissleGenerateTime(m_nSpecialSkillStep));
        m_caClientDoing = GameMath::g_Random(2) == 0 ? cdo_attack1 : cdo_attack;
        m_ncDoing = do_manyattack;
        m_dfFrames.nCurrentFrame = 0;
    } else {
        DoStand();
        m_bProcessAI = true;
        m_nSpecialSkillStep = 0;
    }
    return true;
}

void Npc::OnManyAttack() {
    const Skill* skill = GetActiveSkill();
    if (!skill) {
        DoStand();
        m_bProcessAI = true;
        m_nSpecialSkillStep = 0;
        return;
    }
    // Every swing casts when it ends, not at a hit frame. The step is raised before DoManyAttack
    // is called, since that method decides by it between another swing and the stand.
    if (!AdvanceSkillFrame()) return;
    CastChild(*skill, true);
    m_nSpecialSkillStep = Wrap32Add(m_nSpecialSkillStep, 1);
    DoManyAttack();
}

// ---- cost, weapon skill, missile modifiers, aura ----

bool Npc::Cost(EN_NPCATTRIB nType, int32_t nCost, bool bOnlyCheckCanCast) {
    if (!IsPlayer()) return true;
    int32_t* pPool = nullptr;
    switch (nType) {
        case attrib_life:
            pPool = &m_nCurrentLife;
            break;
        case attrib_stamina:
            pPool = &m_nCurrentStamina;
            break;
        case attrib_mana:
            pPool = &m_nCurrentMana;
            break;
        default:
            // A cost type without a pool refuses the skill, rather than letting it through for
            // free.
            return false;
    }
    // An empty pool pays nothing, not even a cost of 0.
    if (*pPool == 0 || *pPool < nCost) return false;
    if (!bOnlyCheckCanCast) *pPool = Wrap32Sub(*pPool, nCost);
    return true;
}

// The weapon type chooses the table and the particular the entry within it. Type -1 takes the hand
// skill without a table, and 0 is returned when there is no skill to name.
int32_t Npc::GetCurActiveWeaponSkill() const {
    const MainPlayer* player = m_scMainPlayer.Get();
    const MainCoreShell* shell = m_scMainCoreShell.Get();
    if (!IsPlayer() || !player || !shell) return 0;
    const ItemList& items = player->m_ilItemList;
    const int32_t nType = items.GetWeaponType();
    if (nType == -1) return shell->m_nHandSkill;
    const int32_t nParticular = items.GetWeaponParticular();
    // Generic because the tables may differ in type; an index outside the table gives 0.
    const auto pick = [nParticular](const auto& aTable) {
        return nParticular >= 0 && static_cast<size_t>(nParticular) < aTable.size()
                   ? aTable[static_cast<size_t>(nParticular)]
                   : 0;
    };
    if (nType == 0) return pick(shell->m_nMeleeWeaponSkill);
    if (nType == 1) return pick(shell->m_nRangeWeaponSkill);
    return 0;
}

int32_t Npc::ModifyMissleSpeed(int32_t nSpeed) const { return m_bCurrentSlowMissle ? Div32(nSpeed, 2) : nSpeed; }

bool Npc::ModifyMissleCollsion(bool bCollsion) const {
    // The percentage is rolled only when the flag is not already set; a missile that has it never
    // loses it here.
    return bCollsion || GameMath::g_RandPercent(m_nCurrentPiercePercent);
}

// An id that is out of range, not learned or not an aura becomes 0. This is no early return: the 0
// is stored and sent as well, so such a call switches the present aura off.
void Npc::SetAuraSkill(int32_t nSkillID) {
    int32_t nAura = 0;
    const MainCoreShell* shell = m_scMainCoreShell.Get();
    if (nSkillID > 0 && nSkillID < SD::MAX_SKILL && shell) {
        const int32_t nLevel = m_slSkillList.GetCurrentLevel(nSkillID);
        const Skill* skill = nLevel > 0 ? shell->m_smSkillManager.GetSkill(nSkillID, nLevel) : nullptr;
        if (skill && skill->IsAura()) nAura = nSkillID;
    }
    // Set before the connection is looked at, so the local choice holds even when nothing can be
    // sent.
    m_nActiveAuraID = nAura;

    MainCoreShell* owner = m_scMainCoreShell.Get();
    MainNetAgent* agent = m_scMainNetAgent.Get();
    NetWorkClient* client = agent ? agent->GetNetWorkClient() : nullptr;
    if (!owner || !client) return;
    PoolDataType& pool = owner->m_pdtPoolDataType;
    // Command and byte buffer belong to the shared pool and are reused, so both must be filled and
    // handed over within this call.
    ST_SKILL_CHANGEAURASKILL_COMMAND& stCmd = pool.stSkillChangeAuraSkillCommand;
    stCmd.ProtocolType = static_cast<uint8_t>(c2s_changeauraskill);
    stCmd.m_nAuraSkill = nAura;
    int32_t nSize = 0;
    GameMath::ConvertStructureToByteArray(stCmd, pool.m_byWriteDataNetWorkClient, nSize);
    client->WriteDataClient(pool.m_byWriteDataNetWorkClient, nSize);
}
