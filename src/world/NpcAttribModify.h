#pragma once

#include <array>
#include <cstdint>

#include "core/GameDef.h"
#include "core/MagicAttribDef.h"
#include "platform/Ref.h"

namespace platform {
class GameObject;
}
class MainPlayer;
class Npc;

// The one table-driven modifier through which magic attributes change a character's current
// values: an equipped item's and a timed state's alike. The world owner owns it. Each handler
// only adds, so applying an attribute with its three values negated takes it off again; the
// values changed are the ones the client shows, the server keeps the real ones.
class NpcAttribModify {
public:
    using ProcessFunc = bool (NpcAttribModify::*)(platform::GameObject* goNpc, const ST_KMagicAttrib& kmaData);
    // One entry per attribute id below the last marker, which is no attribute.
    static constexpr int32_t MAX_PROCESS_FUNC = magic_pass_new_end;

    // Builds the table and finds the own player; without it the four stat handlers refuse.
    void Create();
    // Ids outside the table and ids without a handler change nothing.
    void ModifyAttrib(platform::GameObject* goNpc, const ST_KMagicAttrib& kmaData);

    // The handlers. Each is false, changing nothing, when the object has no character (and
    // the stat handlers when it is not the own player's); A is value 0 of the attribute.
    bool ArmorDefenseV(platform::GameObject* goNpc, const ST_KMagicAttrib& kmaData);
    bool AttackRatingV(platform::GameObject* goNpc, const ST_KMagicAttrib& kmaData);
    bool AttackRatingP(platform::GameObject* goNpc, const ST_KMagicAttrib& kmaData);
    bool LifeMaxV(platform::GameObject* goNpc, const ST_KMagicAttrib& kmaData);
    bool LifeMaxP(platform::GameObject* goNpc, const ST_KMagicAttrib& kmaData);
    bool ManaMaxV(platform::GameObject* goNpc, const ST_KMagicAttrib& kmaData);
    bool ManaMaxP(platform::GameObject* goNpc, const ST_KMagicAttrib& kmaData);
    bool StrengthV(platform::GameObject* goNpc, const ST_KMagicAttrib& kmaData);
    bool DexterityV(platform::GameObject* goNpc, const ST_KMagicAttrib& kmaData);
    bool VitalityV(platform::GameObject* goNpc, const ST_KMagicAttrib& kmaData);
    bool EnergyV(platform::GameObject* goNpc, const ST_KMagicAttrib& kmaData);
    bool PoisonresP(platform::GameObject* goNpc, const ST_KMagicAttrib& kmaData);
    bool FireresP(platform::GameObject* goNpc, const ST_KMagicAttrib& kmaData);
    bool LightingresP(platform::GameObject* goNpc, const ST_KMagicAttrib& kmaData);
    bool PhysicsresP(platform::GameObject* goNpc, const ST_KMagicAttrib& kmaData);
    bool ColdresP(platform::GameObject* goNpc, const ST_KMagicAttrib& kmaData);
    bool AllresP(platform::GameObject* goNpc, const ST_KMagicAttrib& kmaData);
    bool AddPhysicsDamageV(platform::GameObject* goNpc, const ST_KMagicAttrib& kmaData);
    bool AddFireDamageV(platform::GameObject* goNpc, const ST_KMagicAttrib& kmaData);
    bool AddColdDamageV(platform::GameObject* goNpc, const ST_KMagicAttrib& kmaData);
    bool AddLightingDamageV(platform::GameObject* goNpc, const ST_KMagicAttrib& kmaData);
    bool AddPoisonDamageV(platform::GameObject* goNpc, const ST_KMagicAttrib& kmaData);
    bool AddPhysicsDamageP(platform::GameObject* goNpc, const ST_KMagicAttrib& kmaData);
    bool MetalSkillV(platform::GameObject* goNpc, const ST_KMagicAttrib& kmaData);
    bool WoodSkillV(platform::GameObject* goNpc, const ST_KMagicAttrib& kmaData);
    bool WaterSkillV(platform::GameObject* goNpc, const ST_KMagicAttrib& kmaData);
    bool FireSkillV(platform::GameObject* goNpc, const ST_KMagicAttrib& kmaData);
    bool EarthSkillV(platform::GameObject* goNpc, const ST_KMagicAttrib& kmaData);
    bool ColdEnhanceP(platform::GameObject* goNpc, const ST_KMagicAttrib& kmaData);
    bool FireEnhanceP(platform::GameObject* goNpc, const ST_KMagicAttrib& kmaData);
    bool LightingEnhanceP(platform::GameObject* goNpc, const ST_KMagicAttrib& kmaData);
    bool PoisonEnhanceP(platform::GameObject* goNpc, const ST_KMagicAttrib& kmaData);

    // The damage-record value ladders of the cold and water attributes, by the applied amount.
    static int32_t ColdLadder(int32_t nAmount);
    static int32_t WaterLadder(int32_t nAmount);

    std::array<ProcessFunc, MAX_PROCESS_FUNC> m_fcProcessFunc{};
    platform::Ref<MainPlayer> m_scMainPlayer;

private:
    // The own player's component, when the object is its character as a player.
    MainPlayer* OwnPlayerOf(platform::GameObject* goNpc) const;
};
