/*
 * Turns a character's current action, direction, frame, looks and tint into the pictures on its
 * renderers. Create finds the renderers and the shared tables once; after that Activate takes the
 * step's values from the Npc and goes one of two ways, by the character's template. A player gets
 * a frame for each equipment layer and then its stacking order, while any other character draws
 * from one sheet that a routine loads when the name changes. Both ways compare with the values
 * shown last and store the new ones only at the end of a completed pass. CreateAgain must stop a
 * running load before it clears those values, as the routine writes to the same fields.
 */
#include "world/NpcRes.h"

#include <climits>

#include "core/GameMath.h"
#include "data/GameTableParser.h"
#include "data/MainData.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "platform/content/Resources.h"
#include "world/Npc.h"

using platform::GameObject;
using platform::Log;
using platform::SpriteRenderer;

namespace {

using MDD = MainDataDef;

constexpr int32_t PLAYER_MALE = GameDef::PLAYER_MALE_NPCTEMPLATEID;
constexpr int32_t PLAYER_FEMALE = GameDef::PLAYER_FEMALE_NPCTEMPLATEID;
// An empty list to bind to when a layer has no frame table, so the frame lookup below needs no
// branch of its own and simply finds no action.
const std::vector<MDD::ST_NpcResSpecialEquipActionTextureData> kNoEquipActions;

// The sign is tested before the cast to size_t; a negative index would otherwise turn into a huge
// one. Null stands for "not there", so lookups can be chained through nested tables.
template <class T, class Index> const T* At(const std::vector<T>& v, Index i) {
    return i >= 0 && static_cast<size_t>(i) < v.size() ? &v[static_cast<size_t>(i)] : nullptr;
}

// The frame index of an action of a sheet's frame table (equipment and normal sheets share the
// shape), or -1 when the action is not there, is not laid out over eight directions, or has
// no frame at that point.
template <class Action, class Frames>
int32_t FrameOf(const std::vector<Action>& actions, Frames Action::*frames, int32_t A, int32_t D, int32_t T,
                int32_t C) {
    const Action* action = At(actions, A);
    if (!action || action->nNumDir != NpcResDef::SHEET_DIRECTIONS) return -1;
    // The argument order differs here: this helper takes direction, total, current, while
    // FrameIndex takes total, current, direction. All are int32_t, so the compiler would not
    // notice a swap.
    return NpcRes::FrameIndex((action->*frames).size(), T, C, D);
}

template <class Frame>
void Show(SpriteRenderer& sr, const std::shared_ptr<const platform::TextureData>& texture, const Frame& frame) {
    sr.SetSource(texture, platform::RectI{frame.nX, frame.nY, frame.nW, frame.nH},
                 platform::Vec2{frame.fPx, frame.fPy});
}

}  // namespace

void NpcRes::Register(platform::TypeRegistry& registry) { registry.Add<NpcRes>("NpcRes"); }

// The list holds the directions one after the other, each with an equal share of the frames. With
// 64 frames a direction has 8; at C = 6 of T = 16 in direction 3 the result is 8 * 6 / 16 + 8 * 3
// = 27. C is expected below T: at C = T the sum already points at the next direction's first
// frame.
int32_t NpcRes::FrameIndex(size_t nFrames, int32_t T, int32_t C, int32_t D) {
    // No frame list of a sheet comes near 2^31 frames; one that did would not fit the index.
    if (T == 0 || D < 0 || D >= NpcResDef::SHEET_DIRECTIONS || nFrames > static_cast<size_t>(INT32_MAX)) return -1;
    // The frame count and the point reached can be a server's hurt count: the product is
    // taken in 64 bits, where it cannot overflow.
    const int64_t fpd = static_cast<int64_t>(nFrames / NpcResDef::SHEET_DIRECTIONS);
    // The multiplication comes before the division; C / T first would give 0 for the whole action.
    const int64_t F = fpd * C / T + fpd * D;
    // An empty list ends here too, since index 0 is not below a count of 0, and so does a negative
    // C that leads below the first frame.
    return F >= 0 && static_cast<uint64_t>(F) < nFrames ? static_cast<int32_t>(F) : -1;
}

// Sets back only the remembered values; renderers, texture and frame table are left to the
// callers. With the name empty, the first normal sheet that has a name counts as a change and is
// loaded.
void NpcRes::ResetFields() {
    m_nAction = 0;
    m_aNSpecialFrame.fill(0);
    m_nNormalFrame = 0;
    m_bNormalLoading = false;
    m_nHelmType = 0;
    m_nArmorType = 0;
    m_nWeaponType = 1;
    m_nHorseType = 0;
    m_strNormalType.clear();
    m_cNpcAdjustColor = NpcDef::ADJUST_COLOR_PHYSICS;
}

void NpcRes::Create() {
    ResetFields();
    m_texNpcResNormal.reset();
    m_stNpcResNormalTypeTextureData = {};

    m_srNpcResNormal.Reset();
    for (auto& sr : m_aSrNpcResSpecial) sr.Reset();
    // Renderers are matched by the child's name, so the order of the children does not matter. A
    // layer without a child keeps an empty reference.
    for (GameObject* child : gameObject()->Children()) {
        const std::string& strName = child->Name();
        if (strName == NpcResDef::NORMAL_RES) {
            m_srNpcResNormal = child->GetComponent<SpriteRenderer>();
            continue;
        }
        for (size_t i = 0; i < NpcDef::PART_NPCRES_SPECIAL.size(); ++i) {
            const std::string_view strLayer = NpcDef::PART_NPCRES_SPECIAL[i];
            // The length test makes the match exact: with it, a name that starts with the layer
            // and ends with the suffix can have nothing in between.
            if (strName.size() == strLayer.size() + NpcResDef::LAYER_RES_SUFFIX.size() &&
                strName.starts_with(strLayer) && strName.ends_with(NpcResDef::LAYER_RES_SUFFIX))
                m_aSrNpcResSpecial[i] = child->GetComponent<SpriteRenderer>();
        }
    }
    // A missing renderer is logged, not fatal: the code that runs each step skips empty
    // references.
    for (const auto& sr : m_aSrNpcResSpecial)
        if (!sr) Log::Write("Loi NpcRes Create m_aSrNpcResSpecial[i] == null");
    if (!m_srNpcResNormal) Log::Write("Loi NpcRes Create m_srNpcResNormal == null");

    m_scMainData.Reset();
    if (const GameObject* goMainData = GetWorld().FindWithTag("MainData")) {
        m_scMainData = goMainData->GetComponent<MainData>();
        if (!m_scMainData) Log::Write("Loi NpcRes Create m_scMainData == null");
    } else {
        Log::Write("Loi NpcRes Create goMainData == null");
    }
    m_scNpc = GetComponent<Npc>();
    if (!m_scNpc) Log::Write("Loi NpcRes Create m_scNpc == null");
    SetStepFields(&m_nAction, &m_bNormalShown);
}

// Stopping the load has to come first. ResetFields clears the loading flag, and a routine still
// running would later store the former character's sheet and name over the fresh values.
void NpcRes::CreateAgain() {
    // A load under way belonged to the character that had the slot.
    m_rhNormalLoader.Stop();
    m_rhNormalLoader = {};
    ResetFields();
    m_texNpcResNormal.reset();
    m_stNpcResNormalTypeTextureData = {};
    m_bSpecialShown = false;
    m_bNormalShown = false;
    // Every layer goes back to the plain colour, not only those that show a sprite: a layer
    // empty now would otherwise keep the last character's tint for the next one.
    for (const auto& ref : m_aSrNpcResSpecial)
        if (SpriteRenderer* sr = ref.Get()) {
            sr->ClearSource();
            sr->color = NpcDef::ADJUST_COLOR_PHYSICS;
        }
    if (SpriteRenderer* sr = m_srNpcResNormal.Get()) {
        sr->ClearSource();
        sr->color = NpcDef::ADJUST_COLOR_PHYSICS;
    }
}

// Giving the slot back does the same work as taking it, so an unused slot holds no sheet and runs
// no load.
void NpcRes::UnCreateAgain() { CreateAgain(); }

// The template index decides between layers and a single sheet, not the character's kind. It is
// read anew each step, so a character may change from one way to the other at any time.
void NpcRes::Activate() {
    const Npc* npc = m_scNpc.Get();
    if (!npc) return;
    const int32_t A = npc->GetCurrentAction();
    const int32_t D = GameMath::DirToDir8(npc->m_nDirRes, NpcDef::MAX_NPC_DIR);
    const int32_t T = npc->m_dfFrames.nTotalFrame;
    const int32_t C = npc->m_dfFrames.nCurrentFrame;
    if (npc->m_nNpcSettingIdx == PLAYER_MALE || npc->m_nNpcSettingIdx == PLAYER_FEMALE)
        ActivatePlayer(*npc, A, D, T, C);
    else ActivateNormal(*npc, A, D, T, C);
}

// The remembered looks are compared inside the loop but stored only after it, because several
// layers share one look. Storing them earlier would let the first layer of a group redraw and
// leave the others on the old picture.
void NpcRes::ActivatePlayer(const Npc& npc, int32_t A, int32_t D, int32_t T, int32_t C) {
    ClearNormal();
    m_bSpecialShown = true;
    const MainData* data = m_scMainData.Get();
    const bool bWoman = npc.m_nNpcSettingIdx == PLAYER_FEMALE;
    // Type 30 lies within 21 to 41 and takes entry 39; type 5 takes entry 18.
    const int32_t nArmorLook =
        npc.m_nArmorType >= NpcResDef::ARMOR_HEAVY_FIRST && npc.m_nArmorType <= NpcResDef::ARMOR_HEAVY_LAST
            ? NpcResDef::ARMOR_HEAVY_ENTRY
            : NpcResDef::ARMOR_LIGHT_ENTRY;

    for (int32_t i = 0; i < NpcResDef::PLAYER_LAYERS; ++i) {
        SpriteRenderer* sr = m_aSrNpcResSpecial[static_cast<size_t>(i)].Get();
        if (!sr) continue;
        int32_t m = 0;
        bool bChanged = false;
        if (i <= NpcDef::FINISH_PART_HELMRES_SPECIAL) {
            m = npc.m_nHelmType;
            bChanged = npc.m_nHelmType != m_nHelmType;
        } else if (i <= NpcDef::FINISH_PART_ARMORRES_SPECIAL) {
            m = nArmorLook;
            // The change is judged by the armour type, not by the entry. Going from type 22 to 23
            // therefore redraws once although the entry stays 39.
            bChanged = npc.m_nArmorType != m_nArmorType;
        } else if (i <= NpcDef::FINISH_PART_WEAPONRES_SPECIAL) {
            m = npc.m_nWeaponType;
            bChanged = npc.m_nWeaponType != m_nWeaponType;
        } else {
            m = npc.m_nHorseType;
            bChanged = npc.m_nHorseType != m_nHorseType;
        }

        // Each lookup passes a null on, so a missing hub, layer or entry ends as a null table and
        // the layer is cleared below.
        const auto* layer = data ? At(data->m_stNpcResSpecialEquipDataFullLoad.aNpcResEquipDataFullLoad, i) : nullptr;
        const auto* entry = layer ? At(layer->aNpcResEquipPathDataFullLoad, m) : nullptr;
        const std::shared_ptr<const platform::TextureData>* texture = nullptr;
        const MDD::ST_NpcResSpecialEquipTextureData* table = nullptr;
        if (entry) {
            texture = bWoman ? &entry->texWomanTexture : &entry->texManTexture;
            table = bWoman ? &entry->stWomanNpcResSpecialEquipTextureData : &entry->stManNpcResSpecialEquipTextureData;
        }
        const auto& actions = table ? table->aStNpcResSpecialEquipActionTextureData : kNoEquipActions;
        constexpr auto kFrames =
            &MDD::ST_NpcResSpecialEquipActionTextureData::aStNpcResSpecialEquipActionFrameTextureData;
        const int32_t F = texture && *texture ? FrameOf(actions, kFrames, A, D, T, C) : -1;
        if (F < 0) {
            // The remembered frame stays as it was. When the layer has a picture again with that
            // same frame, the missing source in the test below still forces the draw.
            sr->ClearSource();
            continue;
        }
        int32_t& nShown = m_aNSpecialFrame[static_cast<size_t>(i)];
        // An equal frame index is not enough to skip the draw: index 0 of another action or
        // another look is a different rectangle. So an unchanged index redraws only when one of
        // those changed.
        bool bRedraw = true;
        if (F == nShown) bRedraw = bChanged || A != m_nAction;
        else nShown = F;
        if (bRedraw || !sr->HasSource())
            Show(*sr, *texture, (actions[static_cast<size_t>(A)].*kFrames)[static_cast<size_t>(F)]);
    }

    // The share of the animation that has passed, which SortLayers compares with the entry times;
    // 6 of 16 frames gives 0.375. A total below 1 counts as the start.
    const float P = T < 1 ? 0.0f : static_cast<float>(C) / static_cast<float>(T);
    SortLayers(bWoman ? 1 : 0, A, D, P);
    // CreateAgain puts renderers and remembered tint on the same plain colour, which is what makes
    // it right to write the colour only on a difference.
    if (!(npc.m_cNpcAdjustColor == m_cNpcAdjustColor))
        for (const auto& ref : m_aSrNpcResSpecial)
            if (SpriteRenderer* sr = ref.Get()) sr->color = npc.m_cNpcAdjustColor;

    m_nHelmType = npc.m_nHelmType;
    m_nArmorType = npc.m_nArmorType;
    m_nWeaponType = npc.m_nWeaponType;
    m_nHorseType = npc.m_nHorseType;
    // The name of the normal sheet is not taken over here: nothing was loaded for it, and a
    // character that stops being a player must still load its sheet.
    m_nAction = A;
    m_cNpcAdjustColor = npc.m_cNpcAdjustColor;
}

// With entries at times 0 and 0.5, a P of 0.6 takes the order from the second. Entries are taken
// in table order, not sorted here, and one too short to name a layer leaves that layer with the
// order of an earlier entry.
void NpcRes::SortLayers(int32_t nSex, int32_t A, int32_t D, float P) {
    const MainData* data = m_scMainData.Get();
    // A sex, action or direction the table does not have leaves the orders as they are.
    const auto* sex = data ? At(data->m_stNpcResLayerData.aNpcResLayerSexData, nSex) : nullptr;
    const auto* action = sex ? At(sex->aNpcResLayerActionData, A) : nullptr;
    const auto* dir = action ? At(action->aNpcResLayerDirData, D) : nullptr;
    if (!dir) return;
    for (size_t i = 0; i < m_aSrNpcResSpecial.size(); ++i) {
        SpriteRenderer* sr = m_aSrNpcResSpecial[i].Get();
        if (!sr) continue;
        // The last entry reached in the animation that names this layer wins.
        const int32_t* order = nullptr;
        for (const MDD::ST_NpcResLayerFrameData& entry : dir->aNpcResLayerFrameData)
            if (entry.fTime <= P && i < entry.aLayer.size()) order = &entry.aLayer[i];
        if (order && sr->sortingOrder != *order) sr->sortingOrder = *order;
    }
}

// Leaves the remembered frame alone; the next draw is forced by the renderer having no source.
void NpcRes::ClearNormal() {
    if (!m_bNormalShown) return;
    m_bNormalShown = false;
    if (SpriteRenderer* sr = m_srNpcResNormal.Get()) sr->ClearSource();
}

// The early returns skip the storing at the end. A tint that changes during a load is thus still
// seen as a change once the sheet is in.
void NpcRes::ActivateNormal(const Npc& npc, int32_t A, int32_t D, int32_t T, int32_t C) {
    if (m_bSpecialShown) {
        for (const auto& ref : m_aSrNpcResSpecial)
            if (SpriteRenderer* sr = ref.Get()) sr->ClearSource();
        m_bSpecialShown = false;
    }
    if (m_bNormalLoading) {
        ClearNormal();
        return;
    }
    // The name is compared only while no load runs, so a load is never started twice; a sheet
    // that is not there is not asked for again, as its name now matches.
    if (npc.m_strNormalType != m_strNormalType) {
        // The handle is kept so that CreateAgain can stop the load. The old picture goes at once
        // rather than staying until the new sheet arrives.
        m_rhNormalLoader = StartRoutine(SCIESetUpdateNormalType(npc.m_strNormalType));
        ClearNormal();
        return;
    }
    const auto& actions = m_stNpcResNormalTypeTextureData.aStNpcResNormalTypeActionTextureData;
    constexpr auto kFrames = &ST_NpcResNormalTypeActionTextureData::aStNpcResNormalTypeActionFrameTextureData;
    const int32_t F = m_texNpcResNormal ? FrameOf(actions, kFrames, A, D, T, C) : -1;
    if (F < 0) {
        ClearNormal();
        return;
    }
    // A change of sheet needs no test of its own: starting the load cleared the renderer, so the
    // missing source forces the first draw even at the same frame and action.
    bool bRedraw = true;
    if (F == m_nNormalFrame) bRedraw = A != m_nAction;
    else m_nNormalFrame = F;
    SpriteRenderer* sr = m_srNpcResNormal.Get();
    if (sr && (bRedraw || !sr->HasSource())) {
        Show(*sr, m_texNpcResNormal, (actions[static_cast<size_t>(A)].*kFrames)[static_cast<size_t>(F)]);
        m_bNormalShown = true;
    }
    if (sr && !(npc.m_cNpcAdjustColor == m_cNpcAdjustColor)) sr->color = npc.m_cNpcAdjustColor;

    // The normal sheet uses none of these looks. Becoming a player later still draws every layer
    // that has a frame, as the layers are empty by then.
    m_nHelmType = npc.m_nHelmType;
    m_nArmorType = npc.m_nArmorType;
    m_nWeaponType = npc.m_nWeaponType;
    m_nHorseType = npc.m_nHorseType;
    m_nAction = A;
    m_cNpcAdjustColor = npc.m_cNpcAdjustColor;
}

// The name is taken by value because the routine outlives the call and waits over several steps.
platform::Routine NpcRes::SCIESetUpdateNormalType(std::string strNormalType) {
    // While this is set, ActivateNormal neither compares names nor draws, so it never sees a
    // texture without its table.
    m_bNormalLoading = true;
    m_texNpcResNormal.reset();
    m_stNpcResNormalTypeTextureData = {};
    // A name the resource paths refuse counts as a sheet that is not there.
    const std::string strPath = std::string(NpcResDef::RS_NORMAL_FOLDER) + strNormalType;
    const auto texture = platform::Resources::LoadAsync(std::string(NpcDef::RS_SPRITE_NPCRES_FOLDER) + strPath,
                                                        platform::EN_ASSET_KIND::Texture);
    co_await platform::Until(texture);
    if (const auto& asset = texture->Value()) m_texNpcResNormal = asset->SharedTexture();

    const auto text = platform::Resources::LoadAsync(std::string(NpcDef::RS_TEXTASSET_NPCRES_FOLDER) + strPath,
                                                     platform::EN_ASSET_KIND::TextAsset);
    co_await platform::Until(text);
    if (const auto& asset = text->Value()) {
        std::string strError;
        if (!GameTableParser::Parse(asset->Bytes(), m_stNpcResNormalTypeTextureData, strError))
            Log::Line("Loi NpcRes SCIESetUpdateNormalType ReadObject == false ", strNormalType, " ", strError);
    }
    // The name is taken over last and also after a failed load, which keeps a missing sheet from
    // being requested every step. There is no wait between this line and the flag, so both change
    // together.
    m_strNormalType = std::move(strNormalType);
    m_bNormalLoading = false;
}
