/*
 * Brings the cached game bundles up to date, loads the game tables from them and then opens the
 * login scene; it also serves assets from those bundles to the rest of the game. An update run
 * fetches the info file, checks it, sizes a bundle table to match and fills that table one bundle
 * at a time. The static half of the table stays open and answers at once, while movable bundles
 * are closed after the update and opened again on request. Requests that wait across frames
 * compare a generation counter, which rises whenever the table is replaced, and a list of names
 * keeps two requests from opening one bundle together.
 */
#include "data/MainData.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "data/ContentCache.h"
#include "data/GameTableCatalogue.h"
#include "data/RememberedLogin.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "platform/content/AssetBundle.h"
#include "platform/content/DataFolder.h"
#include "platform/content/Files.h"
#include "platform/content/HttpRequest.h"
#include "platform/content/Resources.h"
#include "ui/MainUi.h"
#include "world/MainCoreShell.h"

namespace {

using MDD = MainDataDef;
using platform::EN_ASSET_KIND;

constexpr std::string_view INTERRUPTED_MESSAGE =
    "Quá trình cập nhập đang <color=#ff0000ff>gián đoạn !</color> Lựa chọn <color=#ffff00ff>tiếp tục</color> tải cập "
    "nhập ?";
constexpr std::string_view OUTDATED_MESSAGE_BEGIN = "Phiên bản <color=#ffff00ff>";
constexpr std::string_view OUTDATED_MESSAGE_END =
    " </color>sử dụng <color=#ff0000ff>đã cũ !</color> Tải phiên bản mới nhất tại trang chủ, group, fanpage để vào "
    "Game.";

// Sizes weigh the progress display only; a negative one weighs nothing.
int64_t ClampedSize(int32_t nSize) { return nSize > 0 ? nSize : 0; }

// Stored scene paths keep their letter case; callers ask in lower case.
bool EqualsLowered(std::string_view stored, std::string_view lowerPath) {
    // Equal lengths keep the index into lowerPath in range. Only the stored side is lowered, and
    // only A to Z, so "Maps/A.unity" matches "maps/a.unity" but a request with capitals matches
    // nothing.
    if (stored.size() != lowerPath.size()) return false;
    for (size_t i = 0; i < stored.size(); ++i) {
        char c = stored[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerPath[i]) return false;
    }
    return true;
}

// A staged opener that ends early (its object hidden or destroyed) must not leave its bundle
// name in the loading-block list, or every later load of that bundle would wait for ever.
struct LoadingBlockGuard {
    // The reference yields null once the MainData is gone, so the destructor can run after its
    // owner.
    platform::Ref<MainData> data;
    std::string strName;
    ~LoadingBlockGuard() {
        if (MainData* d = data.Get()) d->RemoveGameDataAssetBundleLoadingBlock(strName);
    }
};

}  // namespace

// One of the twelve lists, in the order a run counts, prepares and walks them: where its
// records sit in the update info file, where its entries sit in the bundle table.
struct MainData::ST_UpdateList {
    // What a run does with a bundle once it is open.
    enum class EN_HANDLING : uint8_t {
        LoadAll,  // stays open with all its objects loaded
        KeepOpen,  // the static scene bundles: open, nothing loaded
        Close,  // the movable bundles: closed again at once
    };
    // Both accessors take the whole structure and return the list in it, so they follow the
    // current table after it is replaced. Record i of info belongs to entry i of table.
    const std::vector<MDD::ST_InfoUpdateGameDataAB>& (*info)(const MDD::ST_InfoUpdateGameData&);
    std::vector<MDD::ST_GameDataAB>& (*table)(MDD::ST_GameData&);
    EN_HANDLING handling;
    bool bScene;  // its bundles hold scenes: their paths are scene paths
    std::string_view strOpenFailure;  // logged with the folder and name when a download does not open
};

// The half and the list path are pasted into member names and also spelled into the log text,
// giving for example "Loi m_stGameData.stGameDataStatic.aStGameDataScene[i].abData == null ".
#define UPDATE_LIST(half, infoPart, tablePart, handling, scene)                                                   \
    ST_UpdateList {                                                                                               \
        [](const MDD::ST_InfoUpdateGameData& d) -> const std::vector<MDD::ST_InfoUpdateGameDataAB>& {             \
            return d.stInfoUpdateGameData##half.infoPart;                                                         \
        },                                                                                                        \
            [](MDD::ST_GameData& d) -> std::vector<MDD::ST_GameDataAB>& { return d.stGameData##half.tablePart; }, \
            ST_UpdateList::EN_HANDLING::handling, scene,                                                          \
            "Loi m_stGameData.stGameData" #half "." #tablePart "[i].abData == null "                              \
    }

// Counting, preparing and walking all use this one array, so a list added here takes part in each
// step. The static lists come first; the array is built once, on the first call.
const std::array<MainData::ST_UpdateList, 12>& MainData::UpdateLists() {
    static const std::array<ST_UpdateList, 12> lists = {{
        UPDATE_LIST(Static, stInfoUpdateGameDataPrefab.aStInfoUpdateGameDataPNRSpecial,
                    stGameDataPrefab.aStGameDataPNRSpecial, LoadAll, false),
        UPDATE_LIST(Static, stInfoUpdateGameDataPrefab.aStInfoUpdateGameDataPNRNormal,
                    stGameDataPrefab.aStGameDataPNRNormal, LoadAll, false),
        UPDATE_LIST(Static, stInfoUpdateGameDataPrefab.aStInfoUpdateGameDataPSkillAndMissleRes,
                    stGameDataPrefab.aStGameDataPSkillAndMissleRes, LoadAll, false),
        UPDATE_LIST(Static, stInfoUpdateGameDataPrefab.aStInfoUpdateGameDataPUi, stGameDataPrefab.aStGameDataPUi,
                    LoadAll, false),
        UPDATE_LIST(Static, aStInfoUpdateGameDataScene, aStGameDataScene, KeepOpen, true),
        UPDATE_LIST(Static, aStInfoUpdateGameDataTextAsset, aStGameDataTextAsset, LoadAll, false),
        UPDATE_LIST(Movable, stInfoUpdateGameDataPrefab.aStInfoUpdateGameDataPNRSpecial,
                    stGameDataPrefab.aStGameDataPNRSpecial, Close, false),
        UPDATE_LIST(Movable, stInfoUpdateGameDataPrefab.aStInfoUpdateGameDataPNRNormal,
                    stGameDataPrefab.aStGameDataPNRNormal, Close, false),
        UPDATE_LIST(Movable, stInfoUpdateGameDataPrefab.aStInfoUpdateGameDataPSkillAndMissleRes,
                    stGameDataPrefab.aStGameDataPSkillAndMissleRes, Close, false),
        UPDATE_LIST(Movable, stInfoUpdateGameDataPrefab.aStInfoUpdateGameDataPUi, stGameDataPrefab.aStGameDataPUi,
                    Close, false),
        UPDATE_LIST(Movable, aStInfoUpdateGameDataScene, aStGameDataScene, Close, true),
        UPDATE_LIST(Movable, aStInfoUpdateGameDataTextAsset, aStGameDataTextAsset, Close, false),
    }};
    return lists;
}

#undef UPDATE_LIST

void MainData::Register(platform::TypeRegistry& registry) {
    auto type = registry.Add<MainData>("MainData");
    type.Field("m_strVersion", &MainData::m_strVersion)
        .Field("m_strUpdateFloderURL", &MainData::m_strUpdateFloderURL)
        .Field("m_strInfoUpdateGameDataFileName", &MainData::m_strInfoUpdateGameDataFileName);
    AddSceneReferences<MainData>(type);
    type.Method("RepairUpdateData", &MainData::RepairUpdateData);
}

// ---- creation and start ----

void MainData::Create() {
    m_stGameData = {};
    ++m_uGameDataGeneration;
    m_strLoginAccountData.clear();
    m_strLoginPasswordMD5Data.clear();
    m_strGameDataFloder = platform::DataFolder::Path() + "/" + std::string(MDD::GAME_DATA_FOLDER);
    // The folder name is added to the configured address in place, so a second call on the same
    // object would add it twice.
    m_strUpdateFloderURL += std::string(MDD::GAME_DATA_FOLDER);
    m_lStrGameDataAssetBundleLoadingBlock.clear();
    CheckSceneReferences(*this, "MainData");
}

void MainData::Start() {
    // The update run ends by loading another scene, and this object with its open bundles has to
    // outlive that change.
    GetWorld().DontDestroyOnLoad(gameObject());
    if (!platform::Files::FolderExists(m_strGameDataFloder)) platform::Files::CreateFolder(m_strGameDataFloder);
    RepairUpdateData();
    OpenResidentBundle(MDD::STA_MISSLERES_ALL_NOT_UN, m_abMissleResAllNotUn, m_aGoMissleResAllNotUn);
    OpenResidentBundle(MDD::STA_SKILL_ALL_NOT_UN, m_abSkillAllNotUn, m_aGoSkillAllNotUn);
}

// These bundles come from the package's own resources, not from the update cache, so they are
// outside the bundle table and no update run closes them. If the file does not open, the template
// list keeps what it held.
void MainData::OpenResidentBundle(std::string_view strPath, std::shared_ptr<platform::AssetBundle>& abBundle,
                                  std::vector<std::shared_ptr<const platform::Asset>>& aGoTemplates) {
    const std::string file = platform::Resources::Root() + std::string(strPath);
    // A package without the bundle simply runs without those effects.
    if (!platform::Files::Exists(file)) return;
    abBundle = platform::AssetBundle::Open(file);
    if (abBundle) aGoTemplates = abBundle->LoadAll(EN_ASSET_KIND::Template);
}

// ---- content update ----

void MainData::RepairUpdateData() {
    // Two runs at once would replace each other's bundle table, so a call during a run does
    // nothing. After an interrupted run has ended, the same call starts again from the info file.
    if (m_rhUpdateData.IsRunning()) return;
    m_rhUpdateData = StartRoutine(SCIEUpdateData());
}

// Runs one whole update, from info file to login scene. Each early return comes after a message
// box has been shown, and bundles already opened then stay open until the next run prepares its
// table.
platform::Routine MainData::SCIEUpdateData() {
    std::shared_ptr<platform::HttpRequest> uwrIU =
        platform::HttpRequest::Get(m_strUpdateFloderURL + m_strInfoUpdateGameDataFileName);
    co_await platform::Until(uwrIU);
    const std::optional<MDD::ST_InfoUpdateGameData> stInfoUpdateGameData = CheckUpdateInfo(*uwrIU);
    if (!stInfoUpdateGameData) co_return;

    // The totals live in this routine's frame and are handed down by reference; that holds because
    // each inner routine is awaited before the frame goes on.
    ST_UpdateWork work;
    work.uSizeUpdateT = CountUpdateWork(*stInfoUpdateGameData);
    // The walk below indexes the table by record number, so the table must have its new sizes
    // first.
    PrepareGameDataTable(*stInfoUpdateGameData);
    ShowUpdateProgress(0.0f, work.uSizeUpdateT);

    for (const ST_UpdateList& list : UpdateLists()) {
        const std::vector<MDD::ST_InfoUpdateGameDataAB>& records = list.info(*stInfoUpdateGameData);
        for (size_t i = 0; i < records.size(); ++i) {
            co_await SCIEUpdateGameDataAB(list, records[i], list.table(m_stGameData)[i], work);
            if (work.bInterrupted) co_return;
        }
    }

    // Sets the end state outright: when no record has weight, the total is 1, the work done is 0
    // and the bar would otherwise stay at 0%.
    ShowUpdateComplete();
    // The tables are read from the movable text bundles, which can be found only after the walk
    // has filled in their paths.
    co_await SCIELoadGameDataStart();
    // A routine returns no value to its caller here, so the loader reports its result through this
    // flag.
    if (!m_bLoadGameDataCompleted) {
        // The loader has logged the table that failed; the box is the player's way on.
        ShowInterruptedBox();
        co_return;
    }
    if (m_scMainUi) m_scMainUi->ActiveChildByName("UiLogin");
    GetWorld().LoadScene("Login");
    co_await platform::NextFrame();
}

// Returns the parsed info only if the run may go on; otherwise the player has already been shown
// the matching box. The tests run from cheap to costly in consequence: the request, the text, the
// version, the names, and last the cache folder.
std::optional<MDD::ST_InfoUpdateGameData> MainData::CheckUpdateInfo(const platform::HttpRequest& uwrIU) {
    if (uwrIU.IsNetworkError() || uwrIU.IsHttpError()) {
        platform::Log::Line("Loi uwrIU.isError ", uwrIU.Error(), m_strUpdateFloderURL, m_strInfoUpdateGameDataFileName);
        ShowInterruptedBox();
        return std::nullopt;
    }
    std::string error;
    std::optional<MDD::ST_InfoUpdateGameData> stInfoUpdateGameData = ContentCache::ReadUpdateInfo(uwrIU.Text(), error);
    if (!stInfoUpdateGameData) {
        platform::Log::Line("Loi MainData SCIEUpdateData stInfoUpdateGameData == null ", error);
        ShowInterruptedBox();
        return std::nullopt;
    }
    // The comparison is plain inequality of text, so any difference stops the run, whichever side
    // is newer.
    if (stInfoUpdateGameData->strVersion != m_strVersion) {
        ShowOutdatedBox();
        return std::nullopt;
    }
    // Names become cache paths and addresses: one that could leave the cache folder stops the
    // run before anything is fetched or written.
    for (const ST_UpdateList& list : UpdateLists()) {
        for (const MDD::ST_InfoUpdateGameDataAB& record : list.info(*stInfoUpdateGameData)) {
            if (ContentCache::IsBundleName(record.strName)) continue;
            platform::Log::Line("Loi MainData SCIEUpdateData IsBundleName(strName) == false ",
                                platform::AssetDef::Printable(record.strName));
            ShowInterruptedBox();
            return std::nullopt;
        }
    }
    // Start ignores the result of its own attempt, so this is where a folder that cannot be made
    // stops the run.
    if (!platform::Files::CreateFolder(m_strGameDataFloder)) {
        platform::Log::Line("Loi MainData SCIEUpdateData CreateFolder == false ", m_strGameDataFloder);
        ShowInterruptedBox();
        return std::nullopt;
    }
    return stInfoUpdateGameData;
}

// One pass per object load of a load-all bundle, one per download.
int64_t MainData::CountUpdateWork(const MDD::ST_InfoUpdateGameData& stInfoUpdateGameData) const {
    // A load-all bundle of size 300 counts 600 when it must be downloaded and 300 when the cached
    // copy is current. A bundle of another kind counts 300 or 0.
    int64_t uSizeUpdateT = 0;
    for (const ST_UpdateList& list : UpdateLists()) {
        for (const MDD::ST_InfoUpdateGameDataAB& record : list.info(stInfoUpdateGameData)) {
            const int64_t nSize = ClampedSize(record.nSize);
            if (list.handling == ST_UpdateList::EN_HANDLING::LoadAll) uSizeUpdateT += nSize;
            if (!ContentCache::TestFreshness(m_strGameDataFloder, record).bCurrent) uSizeUpdateT += nSize;
        }
    }
    // The total is a divisor in ShowUpdateProgress, so it must not be zero.
    return uSizeUpdateT <= 0 ? 1 : uSizeUpdateT;
}

void MainData::PrepareGameDataTable(const MDD::ST_InfoUpdateGameData& stInfoUpdateGameData) {
    // Must come before the lists are replaced, because the old entries are the way to reach the
    // open bundles.
    CloseGameDataBundles();
    for (const ST_UpdateList& list : UpdateLists())
        list.table(m_stGameData) = GameDataList(list.info(stInfoUpdateGameData).size());
    // Routines that found an index in the old lists see the change when they resume and give up,
    // as that index may now be another bundle or past the end. Until the walk fills an entry, its
    // path list is empty and lookups do not find it.
    ++m_uGameDataGeneration;
}

// Handles one record: opens the cached file if it is current, and otherwise, or if that open
// fails, downloads it and opens the result. The entry gets its name and paths in both cases, even
// when the bundle is closed again, since later requests find bundles by path. Failure is passed
// back through work.bInterrupted.
platform::Routine MainData::SCIEUpdateGameDataAB(const ST_UpdateList& list, const MDD::ST_InfoUpdateGameDataAB& record,
                                                 MDD::ST_GameDataAB& entry, ST_UpdateWork& work) {
    using EN_HANDLING = ST_UpdateList::EN_HANDLING;
    const int64_t nSize = ClampedSize(record.nSize);
    // Joined without a separator, as is the download address, so the separator has to come from
    // the folder constant or from the name.
    const std::string strFile = m_strGameDataFloder + record.strName;

    // Tested again rather than kept from the count, because the result also carries the saved path
    // list that the entry needs.
    ContentCache::ST_Freshness stGameDataFileInfoSaveAB = ContentCache::TestFreshness(m_strGameDataFloder, record);
    if (stGameDataFileInfoSaveAB.bCurrent) {
        auto open = platform::AssetBundle::OpenAsync(strFile);
        co_await platform::Until(open);
        entry.abData = open->Value();
        if (entry.abData) {
            entry.strName = record.strName;
            entry.aStrPathAsset = std::move(stGameDataFileInfoSaveAB.aStrPathAsset);
            if (list.handling == EN_HANDLING::LoadAll) {
                co_await SCIELoadAllGameDataAB(entry, nSize, work);
            } else if (list.handling == EN_HANDLING::Close) {
                // Nothing is added to the progress here: a current bundle that is not load-all was
                // counted as zero work.
                entry.abData->Close(true);
                entry.abData.reset();
            }
            co_return;
        }
        // The cached copy is gone or damaged: fetched again, and weighed as the download it
        // now is, so the display never runs past its end.
        work.uSizeUpdateT += nSize;
    }

    // The receiver writes beside the cached file and replaces it only once the whole body is
    // in, so a cut download leaves the earlier copy as it was.
    std::shared_ptr<platform::HttpRequest> uwrDU =
        platform::HttpRequest::GetToFile(m_strUpdateFloderURL + record.strName, strFile);
    co_await platform::Until(uwrDU);
    if (uwrDU->IsNetworkError() || uwrDU->IsHttpError()) {
        platform::Log::Line("Loi uwrDU.isError ", uwrDU->Error(), m_strUpdateFloderURL, record.strName);
        ShowInterruptedBox();
        work.bInterrupted = true;
        co_return;
    }
    uwrDU.reset();
    auto open = platform::AssetBundle::OpenAsync(strFile);
    co_await platform::Until(open);
    entry.abData = open->Value();
    // The new file is in the cache by now, but no info has been written for it in this run.
    if (!entry.abData) {
        platform::Log::Line(list.strOpenFailure, m_strGameDataFloder, record.strName);
        ShowInterruptedBox();
        work.bInterrupted = true;
        co_return;
    }
    entry.strName = record.strName;
    if (list.handling == EN_HANDLING::LoadAll) {
        // The download is the first of this bundle's two passes; SCIELoadAllGameDataAB adds the
        // second.
        work.uSizeUpdateD += nSize;
        ShowUpdateProgress(static_cast<float>(work.uSizeUpdateD), work.uSizeUpdateT);
        entry.aStrPathAsset = entry.abData->AssetPaths();
        co_await SCIELoadAllGameDataAB(entry, nSize, work);
    } else {
        // The paths must be read while the bundle is open, so this comes before the close further
        // down.
        entry.aStrPathAsset = list.bScene ? entry.abData->ScenePaths() : entry.abData->AssetPaths();
    }
    // Written only after the bundle has opened, and after its objects have loaded where that
    // applies, so a run cut short before this point does not record the new version.
    if (!ContentCache::WriteBundleInfo(m_strGameDataFloder, entry.strName, record.nVersion, entry.aStrPathAsset)) {
        ShowInterruptedBox();
        work.bInterrupted = true;
        co_return;
    }
    if (list.handling == EN_HANDLING::Close) {
        entry.abData->Close(true);
        entry.abData.reset();
    }
    // These bundles have a single pass, the download, and it is added only once the info is on
    // disk.
    if (list.handling != EN_HANDLING::LoadAll) {
        work.uSizeUpdateD += nSize;
        ShowUpdateProgress(static_cast<float>(work.uSizeUpdateD), work.uSizeUpdateT);
    }
}

// Loads all objects of an open bundle over several frames, moving the bar as it goes. With 400 of
// 800 done and a bundle of 200 half loaded, the bar is given 400 + 0.5 * 200 = 500.
platform::Routine MainData::SCIELoadAllGameDataAB(MDD::ST_GameDataAB& entry, int64_t nSize, ST_UpdateWork& work) {
    auto load = entry.abData->LoadAllAsync();
    while (!load->IsDone()) {
        ShowUpdateProgress(static_cast<float>(work.uSizeUpdateD) + load->Progress() * static_cast<float>(nSize),
                           work.uSizeUpdateT);
        co_await platform::NextFrame();
    }
    // The full size is added once, after the loop, so the partial values shown before it are not
    // counted again.
    work.uSizeUpdateD += nSize;
    ShowUpdateProgress(static_cast<float>(work.uSizeUpdateD), work.uSizeUpdateT);
    entry.obAsset = load->Value();
}

// Closes with true, so the loaded objects go with their bundles, and the lists that refer to them
// are emptied as well. Names and paths stay in the entries. Entries without an open bundle are
// passed over.
void MainData::CloseGameDataBundles() {
    for (const ST_UpdateList& list : UpdateLists()) {
        for (MDD::ST_GameDataAB& entry : list.table(m_stGameData)) {
            if (entry.abData) entry.abData->Close(true);
            entry.abData.reset();
            entry.obAsset.clear();
        }
    }
}

// x is the work done, in the same unit as the total, which must be above zero. The percentage is
// cut, not rounded: 500 of 800 gives 62.5 and shows 62%. The bar keeps the fraction.
void MainData::ShowUpdateProgress(float x, int64_t uSizeUpdateT) {
    const float fTotal = static_cast<float>(uSizeUpdateT);
    // Multiplied first, then divided, in single precision; the clamps only keep the
    // conversion defined, as the work done never exceeds the total.
    const float fPercent = std::clamp(x * 100.0f / fTotal, 0.0f, 100.0f);
    const float fBar = std::clamp(x * UPDATE_BAR_WIDTH / fTotal, 0.0f, UPDATE_BAR_WIDTH);
    if (platform::Text* label = m_tUiCNPhanTram.Get())
        label->SetText(std::to_string(static_cast<int32_t>(std::trunc(fPercent))) + "%", false);
    // Axis 0 is the horizontal one, so only the bar's width changes. Label and bar are each
    // optional.
    if (platform::Image* bar = m_iUiCNTienDo.Get()) {
        if (auto* rect = bar->GetComponent<platform::RectTransform>()) rect->SetSizeWithCurrentAnchors(0, fBar);
    }
}

void MainData::ShowUpdateComplete() {
    if (platform::Text* label = m_tUiCNPhanTram.Get()) label->SetText("100%", false);
    if (platform::Image* bar = m_iUiCNTienDo.Get()) {
        if (auto* rect = bar->GetComponent<platform::RectTransform>())
            rect->SetSizeWithCurrentAnchors(0, UPDATE_BAR_WIDTH);
    }
}

// The text is set before the box appears, so the box does not open with an old message. A box
// already on screen is left as it is.
void MainData::ShowInterruptedBox() {
    if (platform::Text* label = m_tUiCNTB1Tin.Get()) label->SetText(std::string(INTERRUPTED_MESSAGE), false);
    if (platform::GameObject* box = m_goUiCNThongBao1.Get(); box && !box->ActiveSelf()) box->SetActive(true);
}

void MainData::ShowOutdatedBox() {
    // The version shown is this client's own, not the one from the info file.
    if (platform::Text* label = m_tUiCNTB0Tin.Get())
        label->SetText(std::string(OUTDATED_MESSAGE_BEGIN) + m_strVersion + std::string(OUTDATED_MESSAGE_END), false);
    if (platform::GameObject* box = m_goUiCNThongBao0.Get(); box && !box->ActiveSelf()) box->SetActive(true);
}

// ---- game table loader ----

platform::Routine MainData::SCIELoadGameDataStart() {
    // Cleared first, so every early return leaves it false, also when an earlier run had
    // succeeded.
    m_bLoadGameDataCompleted = false;
    ST_GameTableLoaderRows rows;
    const GameTableCatalogue::ST_ResourceSource resources = GameTableCatalogue::PackedResources();
    // One buffer serves all steps; each assign replaces the previous text.
    std::vector<uint8_t> text;
    for (const GameTableCatalogue::ST_Step& step : GameTableCatalogue::Steps()) {
        std::shared_ptr<const platform::Asset> tas;
        // Text paths are compared exactly in FindGameDataAB, so the lowering has to happen here.
        const std::string strPath = GameTableCatalogue::LowerAssetPath(step.strAssetPath);
        co_await SCIELoadGameDataTextAsset(
            strPath, [&tas](std::shared_ptr<const platform::Asset> asset) { tas = std::move(asset); });
        // The unload below destroys the text object; only its parsed rows are kept.
        if (tas) text.assign(tas->Bytes().begin(), tas->Bytes().end());
        // A text that was not found is passed as null, and RunStep decides whether the step can do
        // without it.
        const bool bLoaded = GameTableCatalogue::RunStep(step, tas ? &text : nullptr, *this, rows, resources);
        tas.reset();
        // Also after a failure, so no movable bundle stays open past the loader.
        co_await SCIEUnLoadGameDataTextAsset(strPath, true);
        if (!bLoaded) co_return;
    }
    // Reached only when every step succeeded. The skill and missile rows are locals of this
    // routine, so they must be handed over before it returns.
    if (MainCoreShell* shell = m_scMainCoreShell.Get()) shell->LoadGameDataStart(rows.stSkillData, rows.stMissleData);
    m_bLoadGameDataCompleted = true;
}

// ---- bundle table ----

void MainData::InsertGameDataAssetBundleLoadingBlock(const std::string& strName) {
    // A name is held at most once, so a single removal is enough to free it.
    if (!IsGameDataAssetBundleLoadingBlockExist(strName)) m_lStrGameDataAssetBundleLoadingBlock.push_back(strName);
}

bool MainData::IsGameDataAssetBundleLoadingBlockExist(const std::string& strName) const {
    return std::find(m_lStrGameDataAssetBundleLoadingBlock.begin(), m_lStrGameDataAssetBundleLoadingBlock.end(),
                     strName) != m_lStrGameDataAssetBundleLoadingBlock.end();
}

void MainData::RemoveGameDataAssetBundleLoadingBlock(const std::string& strName) {
    auto it =
        std::find(m_lStrGameDataAssetBundleLoadingBlock.begin(), m_lStrGameDataAssetBundleLoadingBlock.end(), strName);
    if (it != m_lStrGameDataAssetBundleLoadingBlock.end()) m_lStrGameDataAssetBundleLoadingBlock.erase(it);
}

// Any code other than 1, 2 or 3 means the special character list. The returned reference stays
// good when the table is replaced, but its entries do not.
MainData::GameDataList& MainData::StaticPrefabList(int32_t nSpecies) {
    MDD::ST_GameDataPrefab& prefab = m_stGameData.stGameDataStatic.stGameDataPrefab;
    switch (nSpecies) {
        case 1:
            return prefab.aStGameDataPNRNormal;
        case 2:
            return prefab.aStGameDataPUi;
        case 3:
            return prefab.aStGameDataPSkillAndMissleRes;
        default:
            return prefab.aStGameDataPNRSpecial;
    }
}

// The movable half has no code of its own for its skill and missile list: 3 falls to the
// special character list like any other code.
MainData::GameDataList& MainData::MovablePrefabList(int32_t nSpecies) {
    MDD::ST_GameDataPrefab& prefab = m_stGameData.stGameDataMovable.stGameDataPrefab;
    switch (nSpecies) {
        case 1:
            return prefab.aStGameDataPNRNormal;
        case 2:
            return prefab.aStGameDataPUi;
        default:
            return prefab.aStGameDataPNRSpecial;
    }
}

// Finds the bundle that lists the path, whether or not it is open. If several list it, the first
// wins. Only scene paths ignore the case of the stored text.
std::optional<size_t> MainData::FindGameDataAB(const GameDataList& list, std::string_view strPath, bool bScene) {
    for (size_t i = 0; i < list.size(); ++i) {
        for (const std::string& stored : list[i].aStrPathAsset) {
            if (bScene ? EqualsLowered(stored, strPath) : stored == strPath) return i;
        }
    }
    return std::nullopt;
}

// Here strPath is a bundle name below the cache folder, not an asset path. The callback runs
// twice: first with null, so the receiver starts from a known value, then with the result of the
// open.
platform::Routine MainData::SCIELoadAssetBundle(std::string strPath, BundleCallback callback) {
    if (callback) callback(nullptr);
    auto open = platform::AssetBundle::OpenAsync(m_strGameDataFloder + strPath);
    co_await platform::Until(open);
    if (callback) callback(open->Value());
}

// Makes sure the bundle of one entry is open, sharing one opening among all who ask. It returns
// nothing, so callers check the generation and then abData themselves.
platform::Routine MainData::SCIEOpenGameDataAB(GameDataList& list, size_t index) {
    if (list[index].abData) co_return;
    const uint64_t generation = m_uGameDataGeneration;
    // Copied because the entry may be replaced while this routine waits.
    const std::string strName = list[index].strName;
    while (IsGameDataAssetBundleLoadingBlockExist(strName)) {
        co_await platform::NextFrame();
        if (generation != m_uGameDataGeneration) co_return;
    }
    // The opener waited for has normally filled the entry. If its open failed, the entry is still
    // empty and this routine tries in its turn.
    if (list[index].abData) co_return;

    // No wait lies between the last test of the list and this line, so two waiters cannot both
    // take the name.
    InsertGameDataAssetBundleLoadingBlock(strName);
    LoadingBlockGuard guard{this, strName};
    std::shared_ptr<platform::AssetBundle> opened;
    co_await SCIELoadAssetBundle(
        strName, [&opened](std::shared_ptr<platform::AssetBundle> bundle) { opened = std::move(bundle); });
    // The table was replaced during the open, so this bundle has no entry to own it and is closed
    // here.
    if (generation != m_uGameDataGeneration) {
        if (opened) opened->Close(true);
        co_return;
    }
    list[index].abData = std::move(opened);
}

// The callback first gets null, and a second call with the loaded asset follows only if the path
// is known, its bundle opens and the table is still the same. A caller that stores the value is
// therefore left with null on each early return.
platform::Routine MainData::SCIELoadMovableAsset(GameDataList& list, std::string strPath, EN_ASSET_KIND kind,
                                                 AssetCallback callback) {
    if (callback) callback(nullptr);
    const std::optional<size_t> index = FindGameDataAB(list, strPath, false);
    if (!index) co_return;
    const uint64_t generation = m_uGameDataGeneration;
    co_await SCIEOpenGameDataAB(list, *index);
    if (generation != m_uGameDataGeneration) co_return;
    // A reference of its own keeps the bundle object alive through the load, even if the entry is
    // reset meanwhile.
    std::shared_ptr<platform::AssetBundle> bundle = list[*index].abData;
    if (!bundle) co_return;
    auto load = bundle->LoadAsync(strPath, kind);
    co_await platform::Until(load);
    if (callback) callback(load->Value());
}

// Answers at once from the static half and never opens a bundle: null means that the path is
// unknown or its bundle is not open. The path must match the stored text exactly.
std::shared_ptr<const platform::Asset> MainData::LoadGameDataPrefab(int32_t nSpecies, const std::string& strPath) {
    GameDataList& list = StaticPrefabList(nSpecies);
    const std::optional<size_t> index = FindGameDataAB(list, strPath, false);
    if (!index || !list[*index].abData) return nullptr;
    return list[*index].abData->Load(strPath, EN_ASSET_KIND::Template);
}

std::shared_ptr<const platform::Asset> MainData::LoadGameDataTextAsset(const std::string& strPath) {
    GameDataList& list = m_stGameData.stGameDataStatic.aStGameDataTextAsset;
    const std::optional<size_t> index = FindGameDataAB(list, strPath, false);
    if (!index || !list[*index].abData) return nullptr;
    return list[*index].abData->Load(strPath, EN_ASSET_KIND::TextAsset);
}

platform::Routine MainData::SCIELoadGameDataPrefab(int32_t nSpecies, std::string strPath, AssetCallback callback) {
    co_await SCIELoadMovableAsset(MovablePrefabList(nSpecies), std::move(strPath), EN_ASSET_KIND::Template,
                                  std::move(callback));
}

// Leaves the bundle open afterwards; the caller closes it with SCIEUnLoadGameDataTextAsset, as the
// table loader does after each step.
platform::Routine MainData::SCIELoadGameDataTextAsset(std::string strPath, AssetCallback callback) {
    co_await SCIELoadMovableAsset(m_stGameData.stGameDataMovable.aStGameDataTextAsset, std::move(strPath),
                                  EN_ASSET_KIND::TextAsset, std::move(callback));
}

// True means only that the bundle holding the scene is open; the scene itself is not loaded here.
// The callback gets false first, and that stays the answer on every early return.
platform::Routine MainData::SCIELoadGameDataScene(std::string strPath, SceneCallback callback) {
    if (callback) callback(false);
    GameDataList& list = m_stGameData.stGameDataMovable.aStGameDataScene;
    const std::optional<size_t> index = FindGameDataAB(list, strPath, true);
    if (!index) co_return;
    const uint64_t generation = m_uGameDataGeneration;
    co_await SCIEOpenGameDataAB(list, *index);
    if (generation != m_uGameDataGeneration) co_return;
    if (list[*index].abData && callback) callback(true);
}

// Users of a bundle are not counted: closing it through one path closes it for every other path it
// holds. The entry keeps its name and paths, so a later request can open it again. An unknown path
// or a closed bundle is ignored.
void MainData::UnLoadGameDataAB(GameDataList& list, const std::string& strPath, bool bScene, bool bUnLoad) {
    const std::optional<size_t> index = FindGameDataAB(list, strPath, bScene);
    if (!index || !list[*index].abData) return;
    list[*index].abData->Close(bUnLoad);
    list[*index].abData.reset();
}

// Has no wait inside; it is a routine so that callers can await it like the matching load.
platform::Routine MainData::SCIEUnLoadGameDataPrefab(int32_t nSpecies, std::string strPath, bool bUnLoad) {
    UnLoadGameDataAB(MovablePrefabList(nSpecies), strPath, false, bUnLoad);
    co_return;
}

platform::Routine MainData::SCIEUnLoadGameDataTextAsset(std::string strPath, bool bUnLoad) {
    UnLoadGameDataAB(m_stGameData.stGameDataMovable.aStGameDataTextAsset, strPath, false, bUnLoad);
    co_return;
}

platform::Routine MainData::SCIEUnLoadGameDataScene(std::string strPath, bool bUnLoad) {
    UnLoadGameDataAB(m_stGameData.stGameDataMovable.aStGameDataScene, strPath, true, bUnLoad);
    co_return;
}

// ---- remembered login ----

bool MainData::LoadLoginData() {
    MDD::ST_LoginData login;
    RememberedLogin file(platform::DataFolder::Path(), m_ksLoginKeyStore);
    const bool bLoaded = file.Load(login);
    m_strLoginAccountData = std::move(login.strAccount);
    m_strLoginPasswordMD5Data = std::move(login.strPasswordMD5);
    return bLoaded;
}

void MainData::SaveLoginData() {
    // Works on copies, so the fields in memory are untouched by the save.
    MDD::ST_LoginData login{m_strLoginAccountData, m_strLoginPasswordMD5Data};
    RememberedLogin file(platform::DataFolder::Path(), m_ksLoginKeyStore);
    // A failed save keeps the login in memory; the next successful login tries again.
    file.Save(login);
}
