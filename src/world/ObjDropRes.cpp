#include "world/ObjDropRes.h"

#include <algorithm>
#include <climits>

#include "core/GameDef.h"
#include "core/GameMath.h"
#include "data/GameTableParser.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"
#include "platform/content/Resources.h"
#include "world/ObjDrop.h"

using platform::GameObject;
using platform::Log;

void ObjDropRes::Register(platform::TypeRegistry& registry) { registry.Add<ObjDropRes>("ObjDropRes"); }

ObjDropRes::ST_FrameChoice ObjDropRes::ChooseFrame(size_t nSheetFrames, int32_t nSheetNumDir, int32_t nFrameCount,
                                                   int32_t nDirCount, uint32_t uInterval, uint32_t uTime,
                                                   int32_t n64Dir, bool bCheckDrop) {
    ST_FrameChoice choice;
    if (nSheetFrames > static_cast<size_t>(INT32_MAX)) return choice;
    const int64_t I = uInterval == 0 ? 1 : uInterval;
    const int32_t N = nDirCount <= 0 ? 1 : nDirCount;
    int32_t b = 0;
    if (nSheetNumDir == 2) b = GameMath::DirToDir2(n64Dir, 64);
    else if (nSheetNumDir == 4) b = GameMath::DirToDir4(n64Dir, 64);
    else if (nSheetNumDir == 8) b = GameMath::DirToDir8(n64Dir, 64);
    // The table's frame count and interval are any 32-bit values and the time counts on for
    // as long as the object lies: the product is taken in 64 bits.
    const int64_t k = static_cast<int64_t>(nFrameCount / N) * uTime / I;
    const int64_t S = static_cast<int64_t>(nSheetFrames) / std::max(nSheetNumDir, 1);
    if (bCheckDrop && k >= S) {
        choice.bDropEnds = true;
        return choice;
    }
    // A sheet with fewer frames than directions has no frame to show in any of them.
    if (S <= 0) return choice;
    const int64_t F = k % S + b * S;
    if (F >= 0 && F < static_cast<int64_t>(nSheetFrames)) choice.nFrame = static_cast<int32_t>(F);
    return choice;
}

void ObjDropRes::ResetFields() {
    m_strImageName.clear();
    m_nImageCurentFrame = -1;
    m_uImageCurentTime = 0;
    m_bObjDropLoading = false;
    m_texObjDropRes.reset();
    m_stObjDropResTextureData = {};
}

void ObjDropRes::ClearSprite() {
    if (platform::SpriteRenderer* sr = m_srObjDropRes.Get()) sr->ClearSource();
}

void ObjDropRes::Create() {
    ResetFields();
    m_srObjDropRes.Reset();
    for (GameObject* child : gameObject()->Children())
        if (child->Name() == ObjDropDef::OBJDROPRES_CHILD) {
            m_srObjDropRes = child->GetComponent<platform::SpriteRenderer>();
            break;
        }
    if (!m_srObjDropRes) Log::Write("Loi ObjDropRes Create m_srObjDropRes == null");
    m_scObjDrop = GetComponent<ObjDrop>();
    if (!m_scObjDrop) Log::Write("Loi ObjDropRes Create m_scObjDrop == null");
    SetStepFields(&m_strImageName, &m_scObjDrop);
}

void ObjDropRes::CreateAgain() {
    // A load under way belonged to the object that had the slot.
    m_rhLoader.Stop();
    m_rhLoader = {};
    ResetFields();
    ClearSprite();
}

void ObjDropRes::UnCreateAgain() { CreateAgain(); }

void ObjDropRes::Activate() {
    ObjDrop* obj = m_scObjDrop.Get();
    if (!obj) return;
    const bool bDrop = obj->m_nKind == Obj_Kind_Item && obj->m_nDropState == 1;
    const std::string& strName = bDrop ? obj->m_strImageDropName : obj->m_strImageName;
    const int32_t nFrameCount = bDrop ? obj->m_nImageDropTotalFrame : obj->m_nImageTotalFrame;
    const int32_t nDirCount = bDrop ? obj->m_nImageDropTotalDir : obj->m_nImageTotalDir;
    const uint32_t uInterval = bDrop ? obj->m_uImageDropInterval : obj->m_uImageInterval;
    if (m_bObjDropLoading) return;
    const uint32_t I = uInterval == 0 ? 1 : uInterval;
    const int32_t N = nDirCount <= 0 ? 1 : nDirCount;
    // The name is compared only while no load runs, so a load is never started twice; a
    // sheet that is not there is not asked for again, as its name now matches.
    if (strName != m_strImageName) {
        m_rhLoader = StartRoutine(SCIESetUpdateObjDropName(strName, bDrop, nFrameCount, N, I));
        return;
    }
    if (!m_texObjDropRes || m_stObjDropResTextureData.aStObjDropResFrameTextureData.empty()) {
        ClearSprite();
        // A drop animation without its sheet would hide the item for good: it goes straight
        // to lying on the ground.
        if (bDrop) {
            obj->m_nDropState = 0;
            m_uImageCurentTime = 0;
        }
        return;
    }
    ShowFrame(bDrop, nFrameCount, N, I);
}

void ObjDropRes::ShowFrame(bool bCheckDrop, int32_t nFrameCount, int32_t nDirCount, uint32_t uInterval) {
    ObjDrop* obj = m_scObjDrop.Get();
    const auto& frames = m_stObjDropResTextureData.aStObjDropResFrameTextureData;
    const ST_FrameChoice choice = ChooseFrame(frames.size(), m_stObjDropResTextureData.nNumDir, nFrameCount, nDirCount,
                                              uInterval, m_uImageCurentTime, obj ? obj->m_nDir : 0, bCheckDrop);
    if (choice.bDropEnds) {
        // The next step takes up the lying image.
        if (obj) obj->m_nDropState = 0;
        m_uImageCurentTime = 0;
        return;
    }
    if (choice.nFrame != m_nImageCurentFrame) {
        m_nImageCurentFrame = choice.nFrame;
        platform::SpriteRenderer* sr = m_srObjDropRes.Get();
        if (sr && choice.nFrame >= 0) {
            const ST_ObjDropResFrameTextureData& f = frames[static_cast<size_t>(choice.nFrame)];
            sr->SetSource(m_texObjDropRes, platform::RectI{f.nX, f.nY, f.nW, f.nH}, platform::Vec2{f.fPx, f.fPy});
        } else if (sr) {
            sr->ClearSource();
        }
    }
    ++m_uImageCurentTime;
}

platform::Routine ObjDropRes::SCIESetUpdateObjDropName(std::string strImageName, bool bCheckDrop,
                                                       int32_t nImageTotalFrame, int32_t nImageTotalDir,
                                                       uint32_t uImageInterval) {
    m_bObjDropLoading = true;
    // A name the resource paths refuse counts as a sheet that is not there.
    const auto texture = platform::Resources::LoadAsync(
        std::string(ObjDropDef::RS_SPRITE_OBJDROPRES_FOLDER) + strImageName, platform::EN_ASSET_KIND::Texture);
    co_await platform::Until(texture);
    const auto text = platform::Resources::LoadAsync(
        std::string(ObjDropDef::RS_TEXTASSET_OBJDROPRES_FOLDER) + strImageName, platform::EN_ASSET_KIND::TextAsset);
    co_await platform::Until(text);

    ClearSprite();
    m_texObjDropRes.reset();
    m_stObjDropResTextureData = {};
    if (const auto& asset = texture->Value()) m_texObjDropRes = asset->SharedTexture();
    if (const auto& asset = text->Value()) {
        std::string strError;
        if (!GameTableParser::Parse(asset->Bytes(), m_stObjDropResTextureData, strError))
            Log::Line("Loi ObjDropRes SCIESetUpdateObjDropName ReadObject == false ", strImageName, " ", strError);
    }
    m_strImageName = std::move(strImageName);
    m_bObjDropLoading = false;
    m_uImageCurentTime = 0;
    m_nImageCurentFrame = -1;
    if (m_texObjDropRes && !m_stObjDropResTextureData.aStObjDropResFrameTextureData.empty())
        ShowFrame(bCheckDrop, nImageTotalFrame, nImageTotalDir, uImageInterval);
}
