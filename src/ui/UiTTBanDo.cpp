/*
 * Keeps the mini-map in step with the current map and the camera. Activate compares the map's id
 * with the one last seen; on a change it writes the new name and, if the picture file differs too,
 * starts the routine that swaps bundles and instantiates the new picture. The routine leaves the
 * picture's RawImage in m_riUiTTBDSLChild, and Activate moves that image's uvRect after the
 * camera. While that reference is empty, the window step is skipped.
 */
#include "ui/UiTTBanDo.h"

#include "core/Wrap32.h"
#include "data/MainData.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/SceneFile.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "platform/content/AssetBundle.h"
#include "platform/content/Resources.h"
#include "ui/MainUiDef.h"
#include "ui/UiLabelText.h"
#include "world/MainCoreShell.h"
#include "world/MapWorld.h"

void UiTTBanDo::Register(platform::TypeRegistry& registry) {
    auto type = registry.Add<UiTTBanDo>("UiTTBanDo");
    AddSceneReferences<UiTTBanDo>(type);
}

void UiTTBanDo::Create() {
    m_nUiSubWorldID = 0;
    m_strUiMapFile.clear();
    m_riUiTTBDSLChild.Reset();
    m_abMiniMap.reset();
    m_goMiniMapShow.Reset();
    CheckSceneReferences(*this, "UiTTBanDo");
}

// A mini-map bundle left open would hold its texture for the rest of the run.
void UiTTBanDo::UnCreate() { CloseMiniMap(); }

// Destroys the shown instance before closing the bundle it was made from. Each step tests or
// resets its own handle, so a call with nothing open is harmless, as on the first map.
void UiTTBanDo::CloseMiniMap() {
    if (platform::GameObject* go = m_goMiniMapShow.Get()) GetWorld().Destroy(go);
    m_goMiniMapShow.Reset();
    if (m_abMiniMap) m_abMiniMap->Close(true);
    m_abMiniMap.reset();
}

void UiTTBanDo::Activate() {
    const MainCoreShell* shell = m_scMainCoreShell.Get();
    const MapWorld* map = shell ? shell->m_scMapWorld.Get() : nullptr;
    if (map && map->m_nSubWorldID != m_nUiSubWorldID) {
        // Stored before the search, so the table is walked once per map change even when no row
        // has this id.
        m_nUiSubWorldID = map->m_nSubWorldID;
        if (const MainData* data = m_scMainData.Get()) {
            for (const MainDataDef::ST_MemberMapData& row : data->m_stMapData.aStMemberMapData) {
                if (row.nId != m_nUiSubWorldID) continue;
                UiLabelText::Write(m_tUiTTBDTen.Get(), row.strName);
                // Maps may share a picture file; moving between two such maps changes the name and
                // keeps the open bundle and its picture.
                if (row.strFile == m_strUiMapFile) continue;
                m_strUiMapFile = row.strFile;
                if (platform::GameObject* goBox = m_goUiTTBDSoLuoc.Get())
                    for (platform::GameObject* child : goBox->Children()) GetWorld().Destroy(child);
                // Emptied so that the window step below does not work on the destroyed picture if
                // the new one fails to load.
                m_riUiTTBDSLChild.Reset();
                StartRoutine(SCIEThayDoiTrongSoLuoc(m_strUiMapFile));
            }
        }
    }
    platform::RawImage* picture = m_riUiTTBDSLChild.Get();
    const platform::GameObject* goCamera = m_goMainCamera.Get();
    if (!picture || !map || !goCamera) return;
    int32_t nPx = 0, nPy = 0;
    map->GetPositionMiniMapByLocalPosition(goCamera->LocalPosition(), nPx, nPy);
    const int32_t nTw = picture->texture.width, nTh = picture->texture.height;
    // A picture whose texture has not come yet has no window to show.
    if (nTw <= 0 || nTh <= 0) return;
    const platform::RectTransform* rect = picture->gameObject()->GetComponent<platform::RectTransform>();
    const platform::Vec2 v2Size = rect ? rect->RectSize() : platform::Vec2{};
    // Half sizes are 64-bit so that the subtractions below are done in 64 bits and cannot
    // overflow.
    const int64_t nHalfW = TruncToInt32(v2Size.x) / 2, nHalfH = TruncToInt32(v2Size.y) / 2;
    const float fTw = static_cast<float>(nTw), fTh = static_cast<float>(nTh);
    // The window is in fractions of the texture, with y flipped because nPy counts down from the
    // top. For a 1000 x 800 texture, a 200 x 150 panel and the camera at pixel (500, 300), x is
    // (500 - 100) / 1000 = 0.4, y is (800 - 300 - 75) / 800 = 0.53125, and the size is 0.2 x
    // 0.1875. Nothing is clamped: at nPx = 50, x becomes -0.05.
    picture->uvRect =
        platform::RectF{static_cast<float>(nPx - nHalfW) / fTw, static_cast<float>(int64_t{nTh} - nPy - nHalfH) / fTh,
                        v2Size.x / fTw, v2Size.y / fTh};
}

platform::Routine UiTTBanDo::SCIEThayDoiTrongSoLuoc(std::string strMapFile) {
    // Comes before every early exit, so an empty or refused file name, or a failed load, leaves no
    // picture of the previous map behind.
    CloseMiniMap();
    if (strMapFile.empty()) co_return;
    // The name is built into both the bundle's path and the template's path, so it is checked
    // before either is formed.
    if (!MapWorld::IsMapFileName(strMapFile)) {
        platform::Log::Line("Loi UiTTBanDo SCIEThayDoiTrongSoLuoc MapWorld.IsMapFileName(strMapFile) == false ",
                            strMapFile);
        co_return;
    }
    m_abMiniMap =
        platform::AssetBundle::Open(platform::Resources::Root() + "/" + std::string(MainUiDef::STA_UI_FOLDER) +
                                    std::string(UiTTBanDoDef::STA_UI_TRUNGTAM_BANDO_SOLUOC_ABNAME) + strMapFile);
    if (!m_abMiniMap) co_return;
    const std::shared_ptr<const platform::SceneFile> obMiniMap = m_abMiniMap->LoadTemplate(
        std::string(UiTTBanDoDef::AB_PREFAB_TRUNGTAM_BANDO_SOLUOC_FOLDER) + strMapFile + ".prefab");
    if (!obMiniMap) co_return;
    platform::GameObject* goShow = GetWorld().Instantiate(*obMiniMap, platform::Vec3{});
    if (!goShow) co_return;
    m_goMiniMapShow = goShow;
    goShow->SetParent(m_goUiTTBDSoLuoc.Get(), false);
    // Position and scale are local to the parent, so they are set after the instance is attached
    // to the box.
    goShow->SetLocalPosition(platform::Vec3{});
    goShow->SetLocalScale(platform::Vec3{1, 1, 1});
    m_riUiTTBDSLChild = goShow->GetComponentInChildren<platform::RawImage>(true);
}
