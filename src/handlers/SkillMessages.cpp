#include "handlers/SkillMessages.h"

#include "core/GameMath.h"
#include "core/MainNetAgent.h"
#include "core/PoolDataType.h"
#include "handlers/MessageTargets.h"
#include "world/MapWorld.h"
#include "world/Npc.h"

bool SkillMessages::s2cSkillCast(MainNetAgent& agent, std::span<const uint8_t> byDataRt, int32_t nSize) {
    PoolDataType* pool = MessageTargets::Pool(agent);
    if (!pool) return false;
    GameMath::ConvertByteArrayToStructure(byDataRt, nSize, pool->stNpcSkillSync);
    const ST_NPC_SKILL_SYNC& st = pool->stNpcSkillSync;
    if (st.nMpsY < 0) return false;
    platform::GameObject* goTarget = nullptr;
    if (st.nMpsX < 0) {
        // -1 names a character by its id; no other negative point means anything.
        if (st.nMpsX != -1) return false;
        Npc* target = MessageTargets::FindNpc(agent, static_cast<uint32_t>(st.nMpsY));
        if (!target || MessageTargets::Region(MessageTargets::Map(agent), target->m_nMpsX, target->m_nMpsY) < 0)
            return false;
        goTarget = target->gameObject();
    }
    Npc* caster = MessageTargets::FindNpc(agent, st.ID);
    if (!caster) return false;
    // The own character's casts start on the player's input, not on the server's echo.
    if (caster == MessageTargets::OwnNpc(agent)) return true;
    caster->m_slSkillList.SetSkillLevel(st.nSkillID, st.nSkillLevel);
    caster->SendCommand(do_skill, st.nSkillID, st.nMpsX, st.nMpsY, st.nMpsPx, st.nMpsPy, 0, goTarget);
    MessageTargets::Stamp(agent, *caster);
    return true;
}

namespace {

using S = SkillMessages;

constexpr ST_MessageRow kRows[] = {
    VariableMessage<ST_SKILL_SEND_ALL_SYNC>(s2c_synccurplayerskill),
    FixedMessage<ST_NPC_SKILL_SYNC>(s2c_skillcast, &S::s2cSkillCast),
    FixedMessage<ST_PLAYER_FACTION_SKILL_LEVEL>(s2c_playerfactionskilllevel),
    FixedMessage<ST_PLAYER_SKILL_LEVEL_SYNC>(s2c_playerskilllevel),
    FixedMessage<ST_NPC_SKILL_SYNC>(s2c_castskilldirectly),
    VariableMessage<ST_STATE_EFFECT_SYNC>(s2c_syncstateeffect),
};

}  // namespace

std::span<const ST_MessageRow> SkillMessages::Rows() { return kRows; }
