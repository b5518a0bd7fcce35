#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/GameComponent.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SpriteRenderer.h"
#include "platform/Vector.h"
#include "platform/content/TextureData.h"
#include "world/NpcDef.h"
#include "world/NpcResDef.h"

namespace platform {
class TypeRegistry;
}

class MainData;
class Npc;

// The sprite layers of a character, on the same object as its Npc. Each fixed step it turns
// the character's action, shown direction, frame, looks and tint into sprites: a player is
// drawn from eleven equipment layers cut from the sheets the data hub holds for everyone,
// stacked in the order the layer table gives for the point reached in the animation; every
// other character from one normal sheet of its own, loaded on demand. A layer is given a new
// frame only when its frame, the action or the look changed, and a new frame only points the
// renderer at another part of a sheet, so a step allocates nothing.
class NpcRes final : public GameComponent {
public:
    static void Register(platform::TypeRegistry& registry);

    // The character's slot is taken or given back: both start the layers over.
    void CreateAgain();
    void UnCreateAgain();
    void Activate() override;
    // Loads the normal sheet of that name, texture then frame table, and shows nothing till
    // both are in.
    platform::Routine SCIESetUpdateNormalType(std::string strNormalType);

    // The frame to show of an action of nFrames frames laid out over eight directions, in
    // sprite direction D at frame C of T; -1 when there is none to show.
    static int32_t FrameIndex(size_t nFrames, int32_t T, int32_t C, int32_t D);

    // What the layers showed last.
    int32_t m_nAction = 0;
    std::array<int32_t, NpcResDef::PLAYER_LAYERS> m_aNSpecialFrame{};
    int32_t m_nNormalFrame = 0;
    bool m_bNormalLoading = false;
    int32_t m_nHelmType = 0;
    int32_t m_nArmorType = 0;
    int32_t m_nWeaponType = 1;
    int32_t m_nHorseType = 0;
    // The normal sheet now loaded, with its texture and frame table (none, and no actions,
    // until one is).
    std::string m_strNormalType;
    platform::Color m_cNpcAdjustColor = NpcDef::ADJUST_COLOR_PHYSICS;
    std::shared_ptr<const platform::TextureData> m_texNpcResNormal;
    ST_NpcResNormalTypeTextureData m_stNpcResNormalTypeTextureData;

    // Found once at creation.
    std::array<platform::Ref<platform::SpriteRenderer>, NpcResDef::PLAYER_LAYERS> m_aSrNpcResSpecial;
    platform::Ref<platform::SpriteRenderer> m_srNpcResNormal;
    platform::Ref<MainData> m_scMainData;
    platform::Ref<Npc> m_scNpc;

protected:
    void Create() override;

private:
    void ResetFields();
    void ActivatePlayer(const Npc& npc, int32_t A, int32_t D, int32_t T, int32_t C);
    void ActivateNormal(const Npc& npc, int32_t A, int32_t D, int32_t T, int32_t C);
    void SortLayers(int32_t nSex, int32_t A, int32_t D, float P);
    void ClearNormal();

    platform::RoutineHandle m_rhNormalLoader;
    // Whether a layer may show a sprite: a character of one sheet leaves the eleven layers
    // alone while they are empty.
    bool m_bSpecialShown = false;
    // Whether the normal layer may show a sprite: most characters step with it empty, and
    // its renderer is then left untouched.
    bool m_bNormalShown = false;
};
