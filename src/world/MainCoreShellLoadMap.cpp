// The map loader: from the world synchronisation that names another map to the new map on
// the grid, with server reading paused throughout so that no handler sees a half-built world.

#include "core/MainNetAgent.h"
#include "data/MainData.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/SceneDescription.h"
#include "platform/SceneFile.h"
#include "platform/World.h"
#include "platform/content/AssetBundle.h"
#include "platform/content/Resources.h"
#include "ui/MainUi.h"
#include "ui/UiTTDieuKhien.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"
#include "world/MapWorld.h"
#include "world/Npc.h"

using platform::GameObject;
using platform::Log;
using MWD = MapWorldDef;

namespace {

void SetProgress(const platform::Ref<platform::Image>& image, float fFill) {
    if (platform::Image* i = image.Get()) i->SetFillAmount(fFill);
}

}  // namespace

platform::Routine MainCoreShell::SCIELoadMap(int32_t nId, uint32_t uFrame, std::string strTongName,
                                             std::string strTongNameBC, int32_t nTongT, int32_t nTongVG,
                                             bool bCheckTong) {
    // Whatever stage the load stops at, the game screen comes back when the game was already
    // entered, and reading goes on; the next world synchronisation then finds no map and
    // starts the loader again.
    const auto finish = [this] {
        if (m_bEnterGamePlaying)
            if (MainUi* ui = m_scMainUi.Get()) ui->ActiveChildByName("UiGame");
        if (MainNetAgent* agent = m_scMainNetAgent.Get()) agent->SetRunReadFromServer(true);
    };

    // Stage 0.
    if (MainNetAgent* agent = m_scMainNetAgent.Get()) agent->SetRunReadFromServer(false);
    if (UiTTDieuKhien* joystick = m_scUiTTDieuKhien.Get()) joystick->DungDieuKhien();
    if (MainUi* ui = m_scMainUi.Get()) ui->ActiveChildByName("UiLoad");
    SetProgress(m_iUiDLTienDo, 0.0f);
    if (MainPlayer* player = m_scMainPlayer.Get()) player->ClearNpcAllCommand();
    RemoveAllNpcDontNpcMainPlayer();
    RemoveAllMissle();
    RemoveAllObjDrop();
    if (MapWorld* old = m_scMapWorld.Get()) {
        co_await old->SCIEUnLoadMapWorldData();
        co_await platform::NextFrame();
    }

    // Stage 1: the empty scene takes the old map scene and its map object with it.
    GetWorld().LoadScene("Load");
    co_await platform::NextFrame();

    // Stage 2.
    m_scMapWorld.Reset();
    std::string strMapFileLoad;
    std::string strMusicMapFileLoad;
    bool bRow = false;
    if (const MainData* data = m_scMainData.Get())
        for (const MainDataDef::ST_MemberMapData& row : data->m_stMapData.aStMemberMapData)
            if (row.nId == nId) {
                strMapFileLoad = row.strFile;
                strMusicMapFileLoad = row.strMusic;
                bRow = true;
                break;
            }
    // The file name comes with the downloaded tables and goes into paths: one that could
    // leave its folder counts as no row at all.
    if (!bRow || !MapWorld::IsMapFileName(strMapFileLoad)) {
        Log::Write("Loi MainCoreShell SCIELoadMap strMapFileLoad ==");
        finish();
        co_return;
    }
    std::shared_ptr<platform::AssetBundle> abMapLoad =
        platform::AssetBundle::Open(platform::Resources::Root() + "/" + std::string(MWD::STA_SCENE_FOLDER) +
                                    std::string(MWD::STA_SCENE_MAP_ABNAME) + strMapFileLoad);
    if (!abMapLoad) {
        Log::Write("Loi MainCoreShell SCIELoadMap abMapLoad == null");
        finish();
        co_return;
    }
    const std::string strScenePath = std::string(MWD::AB_SCENE_FOLDER) + std::string(MWD::AB_SCENE_MAP) +
                                     strMapFileLoad + std::string(MWD::AB_SCENE_EXTENSION);
    if (const auto scene = abMapLoad->Load(strScenePath, platform::EN_ASSET_KIND::Scene))
        GetWorld().Scenes().Add(strScenePath, platform::SceneDescription::Parse(strScenePath, scene->Bytes()));
    const std::shared_ptr<platform::SceneLoadOperation> asyncLoadMap = GetWorld().LoadSceneAsync(strScenePath);

    // Stage 3.
    while (!asyncLoadMap->IsDone()) {
        SetProgress(m_iUiDLTienDo, asyncLoadMap->Progress());
        co_await platform::NextFrame();
    }
    SetProgress(m_iUiDLTienDo, 1.0f);
    abMapLoad->Close(false);
    abMapLoad.reset();
    const auto tpl = platform::Resources::LoadTemplate(std::string(MWD::RS_PREFAB_MAP_FOLDER) +
                                                       std::string(MWD::RS_PREFAB_MAP_MAPWORLD));
    GameObject* goMap = tpl ? GetWorld().Instantiate(*tpl, platform::Vec3{}) : nullptr;
    const platform::Ref<MapWorld> map = goMap ? goMap->GetComponent<MapWorld>() : nullptr;
    if (!map) {
        finish();
        co_return;
    }
    co_await map->SCIELoadMapWorldData(nId, strMapFileLoad, strMusicMapFileLoad);
    co_await platform::NextFrame();

    // Stage 4.
    if (MapWorld* mw = map.Get()) {
        mw->m_uCurrentTime = uFrame;
        mw->m_strTongName = std::move(strTongName);
        mw->m_strTongNameBC = std::move(strTongNameBC);
        mw->m_nTongT = nTongT;
        mw->m_nTongVG = nTongVG;
        mw->m_bCheckTong = bCheckTong;
        m_scMapWorld = mw;
        // The own character keeps its slot and position through the load; only its count
        // moves to the new grid, and the server's next own position is taken in full.
        if (MainPlayer* player = m_scMainPlayer.Get()) {
            GameObject* goOwn = player->m_goNpc.Get();
            if (const Npc* own = goOwn ? goOwn->GetComponent<Npc>() : nullptr) {
                mw->AddRef(own->m_nMpsX, own->m_nMpsY, obj_npc);
                player->m_bUpdateNpcPostInNewMapFromServer = true;
            }
        }
    }
    finish();
}
