#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameComponent.h"
#include "data/GameTables.h"
#include "data/MainDataDef.h"
#include "platform/Application.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/content/AssetDef.h"
#include "platform/security/KeyStore.h"

namespace platform {
class Asset;
class AssetBundle;
class GameObject;
class HttpRequest;
class Image;
class Text;
class TypeRegistry;
}  // namespace platform

class MainCoreShell;
class MainUi;

// The data hub: brings the downloadable content up to date, keeps the bundle table with its
// on-demand loads, loads and holds the game tables and remembers the last login. It lives on
// the first scene's object tagged "MainData" and survives every scene load.
class MainData : public GameComponent, public GameTables {
public:
    static void Register(platform::TypeRegistry& registry);
    template <class V> static void SceneReferences(V& v) {
        v(&MainData::m_scMainUi, "m_scMainUi");
        v(&MainData::m_iUiCNTienDo, "m_iUiCNTienDo");
        v(&MainData::m_tUiCNPhanTram, "m_tUiCNPhanTram");
        v(&MainData::m_goUiCNThongBao0, "m_goUiCNThongBao0");
        v(&MainData::m_tUiCNTB0Tin, "m_tUiCNTB0Tin");
        v(&MainData::m_goUiCNThongBao1, "m_goUiCNThongBao1");
        v(&MainData::m_tUiCNTB1Tin, "m_tUiCNTB1Tin");
        v(&MainData::m_scMainCoreShell, "m_scMainCoreShell");
    }

    using AssetCallback = std::function<void(std::shared_ptr<const platform::Asset>)>;
    using BundleCallback = std::function<void(std::shared_ptr<platform::AssetBundle>)>;
    using SceneCallback = std::function<void(bool)>;

    // Content update: one run brings every bundle of the update info file into the cache and
    // the bundle table, then loads the game tables and shows the login root.
    platform::Routine SCIEUpdateData();
    // The update screen's retry: a new run, unless one is in progress.
    void RepairUpdateData();
    bool IsUpdateDataRunning() const { return m_rhUpdateData.IsRunning(); }

    // Game table loader: the 27 tables from the movable text bundles, then the hand-over of
    // the skill and missile rows to the world owner. Ends completed or failed.
    platform::Routine SCIELoadGameDataStart();
    bool IsLoadGameDataCompleted() const { return m_bLoadGameDataCompleted; }

    // Bundle table. The loading-block list keeps two staged loads from opening one bundle.
    void InsertGameDataAssetBundleLoadingBlock(const std::string& strName);
    bool IsGameDataAssetBundleLoadingBlockExist(const std::string& strName) const;
    void RemoveGameDataAssetBundleLoadingBlock(const std::string& strName);
    platform::Routine SCIELoadAssetBundle(std::string strPath, BundleCallback callback);
    std::shared_ptr<const platform::Asset> LoadGameDataPrefab(int32_t nSpecies, const std::string& strPath);
    std::shared_ptr<const platform::Asset> LoadGameDataTextAsset(const std::string& strPath);
    // The callbacks are called first with none, and a second time only with a result.
    platform::Routine SCIELoadGameDataPrefab(int32_t nSpecies, std::string strPath, AssetCallback callback);
    platform::Routine SCIELoadGameDataTextAsset(std::string strPath, AssetCallback callback);
    platform::Routine SCIELoadGameDataScene(std::string strPath, SceneCallback callback);
    platform::Routine SCIEUnLoadGameDataPrefab(int32_t nSpecies, std::string strPath, bool bUnLoad);
    platform::Routine SCIEUnLoadGameDataTextAsset(std::string strPath, bool bUnLoad);
    platform::Routine SCIEUnLoadGameDataScene(std::string strPath, bool bUnLoad);

    // The remembered login: the last account name and password digest, kept in memory and in
    // the protected login file of the data folder.
    bool LoadLoginData();
    void SaveLoginData();
    const std::string& GetLoginAccountData() const { return m_strLoginAccountData; }
    const std::string& GetLoginPasswordMD5Data() const { return m_strLoginPasswordMD5Data; }
    void SetLoginAccountData(std::string strAccount) { m_strLoginAccountData = std::move(strAccount); }
    void SetLoginPasswordMD5Data(std::string strDigest) { m_strLoginPasswordMD5Data = std::move(strDigest); }
    // Where the login file's key is kept (tests and portable installs move it).
    platform::security::KeyStore& LoginKeyStore() { return m_ksLoginKeyStore; }

    // Configuration from the scene description.
    std::string m_strVersion;
    std::string m_strUpdateFloderURL;
    std::string m_strInfoUpdateGameDataFileName;
    std::string m_strGameDataFloder;

    // The update screen.
    platform::Ref<platform::Image> m_iUiCNTienDo;
    platform::Ref<platform::Text> m_tUiCNPhanTram;
    platform::Ref<platform::GameObject> m_goUiCNThongBao0;
    platform::Ref<platform::Text> m_tUiCNTB0Tin;
    platform::Ref<platform::GameObject> m_goUiCNThongBao1;
    platform::Ref<platform::Text> m_tUiCNTB1Tin;
    platform::Ref<MainUi> m_scMainUi;
    platform::Ref<MainCoreShell> m_scMainCoreShell;

    MainDataDef::ST_GameData m_stGameData;
    std::vector<std::string> m_lStrGameDataAssetBundleLoadingBlock;
    std::shared_ptr<platform::AssetBundle> m_abMissleResAllNotUn;
    std::vector<std::shared_ptr<const platform::Asset>> m_aGoMissleResAllNotUn;
    std::shared_ptr<platform::AssetBundle> m_abSkillAllNotUn;
    std::vector<std::shared_ptr<const platform::Asset>> m_aGoSkillAllNotUn;

    std::string m_strLoginAccountData;
    std::string m_strLoginPasswordMD5Data;

    // The bar's width in canvas units when the update is complete.
    static constexpr float UPDATE_BAR_WIDTH = 1120.0f;

protected:
    void Create() override;
    void Start() override;

private:
    using GameDataList = std::vector<MainDataDef::ST_GameDataAB>;

    // One of the twelve lists of a content update (defined beside the run).
    struct ST_UpdateList;
    static const std::array<ST_UpdateList, 12>& UpdateLists();
    // The work of one run, shared by the run and its per-bundle routines. Summed in 64 bits
    // so no list of sizes can wrap it.
    struct ST_UpdateWork {
        int64_t uSizeUpdateT = 1;
        int64_t uSizeUpdateD = 0;
        bool bInterrupted = false;  // a bundle routine showed the interrupted box: the run ends
    };

    // The checks before a run allocates or fetches anything; a failure shows its box.
    std::optional<MainDataDef::ST_InfoUpdateGameData> CheckUpdateInfo(const platform::HttpRequest& uwrIU);
    int64_t CountUpdateWork(const MainDataDef::ST_InfoUpdateGameData& stInfoUpdateGameData) const;
    void PrepareGameDataTable(const MainDataDef::ST_InfoUpdateGameData& stInfoUpdateGameData);
    // One record of one list: from the cache when its copy is current and opens, downloaded
    // otherwise, then handled as its list says.
    platform::Routine SCIEUpdateGameDataAB(const ST_UpdateList& list,
                                           const MainDataDef::ST_InfoUpdateGameDataAB& record,
                                           MainDataDef::ST_GameDataAB& entry, ST_UpdateWork& work);
    platform::Routine SCIELoadAllGameDataAB(MainDataDef::ST_GameDataAB& entry, int64_t nSize, ST_UpdateWork& work);
    // Opens a movable entry's bundle under the loading-block list, unless it is open.
    platform::Routine SCIEOpenGameDataAB(GameDataList& list, size_t index);
    platform::Routine SCIELoadMovableAsset(GameDataList& list, std::string strPath, platform::EN_ASSET_KIND kind,
                                           AssetCallback callback);
    void UnLoadGameDataAB(GameDataList& list, const std::string& strPath, bool bScene, bool bUnLoad);

    GameDataList& StaticPrefabList(int32_t nSpecies);
    GameDataList& MovablePrefabList(int32_t nSpecies);
    static std::optional<size_t> FindGameDataAB(const GameDataList& list, std::string_view strPath, bool bScene);

    void CloseGameDataBundles();
    void OpenResidentBundle(std::string_view strPath, std::shared_ptr<platform::AssetBundle>& abBundle,
                            std::vector<std::shared_ptr<const platform::Asset>>& aGoTemplates);
    void ShowUpdateProgress(float x, int64_t uSizeUpdateT);
    void ShowUpdateComplete();
    void ShowInterruptedBox();
    void ShowOutdatedBox();

    platform::RoutineHandle m_rhUpdateData;
    bool m_bLoadGameDataCompleted = false;
    // Counts replacements of the bundle table, so a staged load that waited across one does
    // not touch entries that are gone.
    uint64_t m_uGameDataGeneration = 0;
    // Under the application's name, like the data folder the remembered login lies in.
    platform::security::KeyStore m_ksLoginKeyStore{platform::Application::Name()};
};
