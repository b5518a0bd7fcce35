#include "handlers/SkillMessages.h"

namespace {

constexpr ST_MessageRow kRows[] = {
    VariableMessage<ST_SKILL_SEND_ALL_SYNC>(s2c_synccurplayerskill),
    FixedMessage<ST_NPC_SKILL_SYNC>(s2c_skillcast),
    FixedMessage<ST_PLAYER_FACTION_SKILL_LEVEL>(s2c_playerfactionskilllevel),
    FixedMessage<ST_PLAYER_SKILL_LEVEL_SYNC>(s2c_playerskilllevel),
    FixedMessage<ST_NPC_SKILL_SYNC>(s2c_castskilldirectly),
    VariableMessage<ST_STATE_EFFECT_SYNC>(s2c_syncstateeffect),
};

}  // namespace

std::span<const ST_MessageRow> SkillMessages::Rows() { return kRows; }
