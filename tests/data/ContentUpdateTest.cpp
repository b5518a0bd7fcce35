/*
 * Runs the complete content update of a client against a small server that hands out files from a
 * temporary folder. A test packs bundles into that folder, fills the twelve lists, publishes them
 * as the info file, and starts a client whose cache lies in a separate folder. After the run it
 * compares the server's request log, the recorded progress labels and bar widths, the cached
 * files, the bundle table, and which box or screen is shown. The cache outlives the client, so
 * starting another one over it acts as a restart, and cues on the server produce failed, cut or
 * hanging downloads.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/content/AssetBundle.h"
#include "support/DataTestSupport.h"
#include "support/UpdateServer.h"

using datatest::Client;
using datatest::CLIENT_VERSION;
using datatest::INFO_FILE;
using testsupport::UpdateServer;
namespace fs = std::filesystem;

namespace {

// Compared with the box as a whole, so colour tags and spacing are part of the expectation.
constexpr const char* kInterrupted =
    "Quá trình cập nhập đang <color=#ff0000ff>gián đoạn !</color> Lựa chọn <color=#ffff00ff>tiếp tục</color> tải cập "
    "nhập ?";

// The length is compared first: without that the subtraction would wrap around for a short s and
// substr would throw.
bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// The one line that starts with `prefix`, or "" when there is none or more than one.
std::string LineStartingWith(const platform::LogCapture& log, std::string_view prefix) {
    std::string found;
    int count = 0;
    // Calling rfind with position 0 can match only at the start of the line, which makes it a
    // prefix test.
    for (const auto& line : log.Lines())
        if (line.rfind(prefix, 0) == 0) {
            found = line;
            ++count;
        }
    return count == 1 ? found : "";
}

// Takes off the last character, the percent sign, so "25%" gives 25. A label without digits makes
// stoi throw.
int PercentValue(const std::string& label) { return std::stoi(label.substr(0, label.size() - 1)); }

class ContentUpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is created before the server is given it, as a test may start with nothing
        // published.
        fs::create_directories(Served());
        m_server = std::make_unique<UpdateServer>(Served());
    }
    void TearDown() override {
        m_server.reset();
        // The data folder override is not part of the fixture, so it would carry over into the
        // next test if it were not reset here.
        platform::DataFolder::SetOverride("");
    }

    fs::path Served() const { return m_tmp.Path() / "served"; }
    fs::path Data() const { return m_tmp.Path() / "data"; }
    // The client's cache folder carries the same name as the folder in the server's download
    // addresses.
    fs::path Cache() const { return Data() / "Android"; }
    std::string CacheText(const std::string& name) const {
        auto bytes = contenttest::ReadFile(Cache() / name);
        return std::string(bytes.begin(), bytes.end());
    }

    // Writes the current m_lists to the info file. A later change to m_lists reaches clients only
    // after another call. The default version equals the client's own, which lets the run pass the
    // version check.
    void Publish(std::string_view version = CLIENT_VERSION) {
        contenttest::WriteFile(Served() / std::string(INFO_FILE), UpdateServer::InfoFile(version, m_lists));
    }

    // A static scene and a movable template bundle that weigh nothing, a static text bundle of
    // size 1 (one download and one object load) and the tables in a movable text bundle of
    // size 2: the work is 4 units.
    void StandardContent() {
        datatest::PackBundle(Served() / "stext",
                             {{"TextAsset/Static/a.txt", "static a"}, {"TextAsset/Static/b.txt", "static b"}});
        datatest::PackBundle(Served() / "sscene", {{"Scenes/Town.scene", R"({"objects": []})"}});
        datatest::PackBundle(Served() / "mprefab", {{"Prefab/Npc/n1.prefab", R"({"objects": []})"}});
        PackTables();
        // Starts from empty lists, so entries set by a test before this call do not stay in the
        // published file.
        m_lists = {};
        m_lists[4] = {{"sscene", 1, 0}};
        m_lists[5] = {{"stext", 1, 1}};
        m_lists[6] = {{"mprefab", 1, 0}};
        m_lists[11] = {{"tables", 1, 2}};
        Publish();
    }
    // leaveOut names one table file to omit. Tests use it to get a bundle with different bytes, or
    // one that opens normally but makes the table load fail.
    void PackTables(std::string_view leaveOut = {}) {
        datatest::PackBundle(Served() / "tables", {},
                             [&](const fs::path& src) { datatest::WriteTables(src, leaveOut); });
    }

    // Each call gives a new client over the same data folder, so whatever an earlier client cached
    // is found again.
    std::unique_ptr<Client> Start(std::string_view version = CLIENT_VERSION) {
        return std::make_unique<Client>(Data(), version, m_server->Address());
    }

    // Declared first and so destroyed last, after the server object that works on its folder.
    contenttest::TempFolder m_tmp;
    std::unique_ptr<UpdateServer> m_server;
    // The index is the order in which the update walks the lists: 0 to 3 static templates
    // (special, normal, skill and missile, interface), 4 static scenes, 5 static texts, and 6 to
    // 11 the same six for the movable half. An entry gives name, version and size.
    std::array<std::vector<UpdateServer::Bundle>, 12> m_lists;
};

TEST_F(ContentUpdateTest, FirstRunDownloadsEverythingWithProgressThenShowsTheLogin) {
    StandardContent();
    auto client = Start();
    ASSERT_TRUE(client->RunUpdate());

    // 0% at the start, 25% after the static text download, 50% after its objects, 100%
    // after the tables; the object load may show steps in between, never going back.
    const auto& p = client->percents;
    // front and back below are undefined on an empty list, so the test stops here without any
    // label.
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p.front(), "0%");
    EXPECT_EQ(p.back(), "100%");
    // One of 4 units is 25% and two are 50%. Both must have been shown, whatever lies between
    // them.
    for (const char* want : {"25%", "50%"}) EXPECT_NE(std::find(p.begin(), p.end(), want), p.end()) << want;
    for (size_t i = 1; i < p.size(); ++i) EXPECT_LE(PercentValue(p[i - 1]), PercentValue(p[i])) << p[i];
    const auto& b = client->bars;
    // The full bar is 1120 wide, so a quarter is 280 and a half 560. These values are exact in
    // single precision and can be searched for by equality.
    for (float want : {0.0f, 280.0f, 560.0f, 1120.0f}) EXPECT_NE(std::find(b.begin(), b.end(), want), b.end()) << want;
    EXPECT_EQ(*std::max_element(b.begin(), b.end()), 1120.0f);

    // The info file comes first, then the bundles in list order 4, 5, 6, 11.
    EXPECT_EQ(m_server->Requests(),
              (std::vector<std::string>{std::string(INFO_FILE), "sscene", "stext", "mprefab", "tables"}));
    for (const char* name : {"sscene", "stext", "mprefab", "tables"}) {
        EXPECT_TRUE(fs::exists(Cache() / name)) << name;
        EXPECT_TRUE(fs::exists(Cache() / (std::string(name) + ".json"))) << name;
    }
    EXPECT_EQ(
        CacheText("stext.json"),
        R"({"nVersion":1,"aStrPathAsset":["assets/assetbundles/textasset/static/a.txt","assets/assetbundles/textasset/static/b.txt"]})");
    // Scene paths keep their case in the info file, while the text paths above were turned to
    // lower case.
    EXPECT_EQ(CacheText("sscene.json"), R"({"nVersion":1,"aStrPathAsset":["Assets/AssetBundles/Scenes/Town.scene"]})");

    // The table: static text open with its objects, static scene open, movable closed.
    const auto& table = client->data->m_stGameData;
    ASSERT_EQ(table.stGameDataStatic.aStGameDataTextAsset.size(), 1u);
    const auto& stext = table.stGameDataStatic.aStGameDataTextAsset[0];
    EXPECT_EQ(stext.strName, "stext");
    ASSERT_TRUE(stext.abData);
    // One object for each of the two packed texts, loaded along with the bundle.
    EXPECT_EQ(stext.obAsset.size(), 2u);
    EXPECT_TRUE(table.stGameDataStatic.aStGameDataScene.at(0).abData);
    // A scene bundle is held open without loading objects from it.
    EXPECT_TRUE(table.stGameDataStatic.aStGameDataScene.at(0).obAsset.empty());
    // Movable bundles are closed again after their paths were read. The paths stay in the entry,
    // which is what a later staged load searches.
    EXPECT_FALSE(table.stGameDataMovable.stGameDataPrefab.aStGameDataPNRSpecial.at(0).abData);
    EXPECT_EQ(table.stGameDataMovable.stGameDataPrefab.aStGameDataPNRSpecial.at(0).aStrPathAsset,
              std::vector<std::string>{"assets/assetbundles/prefab/npc/n1.prefab"});
    EXPECT_FALSE(table.stGameDataMovable.aStGameDataTextAsset.at(0).abData);
    EXPECT_EQ(table.stGameDataMovable.aStGameDataTextAsset.at(0).aStrPathAsset.size(), 27u);
    EXPECT_TRUE(client->data->m_lStrGameDataAssetBundleLoadingBlock.empty());

    // Tables loaded and handed over, the login shown, the login scene loaded.
    EXPECT_TRUE(client->data->IsLoadGameDataCompleted());
    EXPECT_EQ(client->data->m_stMapData.aStMemberMapData.size(), 1u);
    // Finding one known skill shows that the loaded tables were passed on to the shell and not
    // merely kept in the data hub.
    EXPECT_NE(client->shell->m_smSkillManager.GetSkill(2, 1), nullptr);
    EXPECT_TRUE(client->login->ActiveSelf());
    EXPECT_FALSE(client->update->ActiveSelf());
    EXPECT_EQ(client->GetWorld().ActiveSceneName(), "Login");
    EXPECT_FALSE(client->box0->ActiveSelf());
    EXPECT_FALSE(client->box1->ActiveSelf());
}

TEST_F(ContentUpdateTest, SecondRunFetchesOnlyTheInfoFile) {
    StandardContent();
    // The client is a temporary and is gone at the end of this statement, so what the second run
    // finds comes from the cache folder.
    ASSERT_TRUE(Start()->RunUpdate());
    m_server->ClearRequests();

    auto client = Start();
    ASSERT_TRUE(client->RunUpdate());
    EXPECT_EQ(m_server->Requests(), std::vector<std::string>{std::string(INFO_FILE)});
    // Only the static text bundle's object load is work now.
    EXPECT_EQ(client->percents.front(), "0%");
    EXPECT_EQ(client->percents.back(), "100%");
    EXPECT_TRUE(client->login->ActiveSelf());
    EXPECT_EQ(client->data->m_stGameData.stGameDataStatic.aStGameDataTextAsset.at(0).obAsset.size(), 2u);
    // The path list is complete although the bundle was not downloaded in this run.
    EXPECT_EQ(client->data->m_stGameData.stGameDataMovable.aStGameDataTextAsset.at(0).aStrPathAsset.size(), 27u);
}

// With every cached copy current only the object loads are work: the static scene and the
// movable bundles open (and close) without weighing anything, whatever their sizes, so the
// display is full once the last load-all bundle has its objects, before the movable lists.
TEST_F(ContentUpdateTest, CurrentCopiesOfSceneAndMovableBundlesWeighNothing) {
    StandardContent();
    // The sizes are raised to 5 and 7 so that a wrongly counted bundle would show. The first run
    // has 5 + 2 + 7 + 2 = 16 units, the second just the one object load of stext.
    m_lists[4] = {{"sscene", 1, 5}};
    m_lists[6] = {{"mprefab", 1, 7}};
    Publish();
    ASSERT_TRUE(Start()->RunUpdate());
    m_server->ClearRequests();

    auto client = Start();
    // Gets the run going before the table is watched.
    client->RunFrames(1);
    const auto& movable = client->data->m_stGameData.stGameDataMovable;
    // Stops in the middle of the run, as soon as the first movable list has its entry, because the
    // display must already be full at that moment.
    ASSERT_TRUE(client->RunUntil([&] {
        const auto& special = movable.stGameDataPrefab.aStGameDataPNRSpecial;
        return !special.empty() && special[0].strName == "mprefab";
    }));
    EXPECT_FALSE(movable.stGameDataPrefab.aStGameDataPNRSpecial[0].abData);
    EXPECT_EQ(client->Percent(), "100%");
    EXPECT_EQ(client->Bar(), 1120.0f);
    EXPECT_TRUE(client->data->m_stGameData.stGameDataStatic.aStGameDataScene.at(0).abData);
    // The rest of the run must add no progress, which the check against 100 below confirms.
    ASSERT_TRUE(client->RunUntil([&] { return !client->data->IsUpdateDataRunning(); }));
    EXPECT_EQ(m_server->Requests(), std::vector<std::string>{std::string(INFO_FILE)});
    for (const auto& p : client->percents) EXPECT_LE(PercentValue(p), 100) << p;
    EXPECT_TRUE(client->login->ActiveSelf());
}

// Three bundles of one unit each give thirds: 33.33 is shown as 33 and 66.67 as 66, not rounded up
// to 67.
TEST_F(ContentUpdateTest, ProgressIsTruncatedAndTheBarScaledInSinglePrecision) {
    datatest::PackBundle(Served() / "m1", {{"Prefab/a.prefab", R"({"objects": []})"}});
    datatest::PackBundle(Served() / "m2", {{"Scenes/S.scene", R"({"objects": []})"}});
    PackTables();
    m_lists[6] = {{"m1", 1, 1}};
    m_lists[10] = {{"m2", 1, 1}};
    m_lists[11] = {{"tables", 1, 1}};
    Publish();
    auto client = Start();
    ASSERT_TRUE(client->RunUpdate());
    EXPECT_EQ(client->percents, (std::vector<std::string>{"0%", "33%", "66%", "100%"}));
    ASSERT_EQ(client->bars.size(), 4u);
    // Written in this order on purpose: multiplying before dividing in float has to give the same
    // last bits as the client, since the comparison is exact. The looser checks below tie the
    // result to plain numbers.
    EXPECT_EQ(client->bars[1], 1.0f * 1120.0f / 3.0f);
    EXPECT_EQ(client->bars[2], 2.0f * 1120.0f / 3.0f);
    EXPECT_NEAR(client->bars[1], 373.33f, 0.01f);
    EXPECT_NEAR(client->bars[2], 746.67f, 0.01f);
    EXPECT_TRUE(client->login->ActiveSelf());
    // The movable scene bundle lists its scene paths.
    EXPECT_EQ(client->data->m_stGameData.stGameDataMovable.aStGameDataScene.at(0).aStrPathAsset,
              std::vector<std::string>{"Assets/AssetBundles/Scenes/S.scene"});
}

TEST_F(ContentUpdateTest, OutdatedClientShowsTheOutdatedBoxAndFetchesNothingElse) {
    StandardContent();
    // Versions are compared as whole strings. A trailing space or line break is enough to count as
    // another version, so nothing is trimmed.
    for (const char* served : {"1.0.1", "1.0.0 ", "1.0.0\n"}) {
        Publish(served);
        m_server->ClearRequests();
        auto client = Start();
        ASSERT_TRUE(client->RunUpdate());
        EXPECT_TRUE(client->box0->ActiveSelf()) << served;
        EXPECT_FALSE(client->box1->ActiveSelf()) << served;
        // The box names the client's version, not the one the server sent.
        EXPECT_EQ(client->Box0Text(),
                  "Phiên bản <color=#ffff00ff>1.0.0 </color>sử dụng <color=#ff0000ff>đã cũ !</color> Tải phiên bản mới "
                  "nhất tại trang chủ, group, fanpage để vào Game.");
        EXPECT_EQ(m_server->Requests(), std::vector<std::string>{std::string(INFO_FILE)}) << served;
        // No label at all, not even "0%": the version check ends the run before progress is set
        // up.
        EXPECT_TRUE(client->percents.empty()) << served;
        EXPECT_FALSE(client->login->ActiveSelf());
        EXPECT_FALSE(fs::exists(Cache() / "stext"));
    }
}

TEST_F(ContentUpdateTest, EachFailureShowsTheInterruptedBoxAndItsLine) {
    struct Case {
        const char* what;
        // Tells the server what to do wrong for this case.
        std::function<void(UpdateServer&)> cue;
        std::string linePrefix;
        std::string lineEnd;  // the address or file the line names, "" to skip
        // Whether the run got as far as walking the bundle lists. Progress is shown from there on,
        // so this also says whether any label is expected.
        bool reachedWalk;
    };
    // Built per case, the folder and address are only known with the server.
    auto cases = [&]() -> std::vector<Case> {
        // The two kinds of line end differently: a failed download names its address, a bundle
        // that does not open names its cached file.
        const std::string url = m_server->Address() + "Android/";
        const std::string folder = Cache().string() + "/";
        return {
            {"info 404", [](UpdateServer& s) { s.AnswerStatus(INFO_FILE, 404); }, "Loi uwrIU.isError ",
             url + std::string(INFO_FILE), false},
            {"info 500", [](UpdateServer& s) { s.AnswerStatus(INFO_FILE, 500); }, "Loi uwrIU.isError ",
             url + std::string(INFO_FILE), false},
            {"info not json", [](UpdateServer& s) { s.AnswerBody(INFO_FILE, "<html>not json</html>"); },
             "Loi MainData SCIEUpdateData stInfoUpdateGameData == null", "", false},
            {"info of another record", [](UpdateServer& s) { s.AnswerBody(INFO_FILE, R"({"strVersion":["1.0.0"]})"); },
             "Loi MainData SCIEUpdateData stInfoUpdateGameData == null", "", false},
            {"bundle 404", [](UpdateServer& s) { s.AnswerStatus("stext", 404); }, "Loi uwrDU.isError ", url + "stext",
             true},
            {"bundle 500", [](UpdateServer& s) { s.AnswerStatus("tables", 500); }, "Loi uwrDU.isError ", url + "tables",
             true},
            {"bundle cut", [](UpdateServer& s) { s.CutMidBody("tables"); }, "Loi uwrDU.isError ", url + "tables", true},
            {"static text not a bundle", [](UpdateServer& s) { s.AnswerBody("stext", "not a bundle"); },
             "Loi m_stGameData.stGameDataStatic.aStGameDataTextAsset[i].abData == null ", folder + "stext", true},
            {"static scene not a bundle", [](UpdateServer& s) { s.AnswerBody("sscene", "PK\x03\x04 broken"); },
             "Loi m_stGameData.stGameDataStatic.aStGameDataScene[i].abData == null ", folder + "sscene", true},
            {"movable template not a bundle", [](UpdateServer& s) { s.AnswerBody("mprefab", ""); },
             "Loi m_stGameData.stGameDataMovable.stGameDataPrefab.aStGameDataPNRSpecial[i].abData == null ",
             folder + "mprefab", true},
        };
    };
    StandardContent();
    for (const auto& c : cases()) {
        // Clears the cache of the case before. Otherwise a bundle already stored as current would
        // not be requested and its failure would not occur.
        fs::remove_all(Data());
        m_server->ClearCues();
        m_server->ClearRequests();
        c.cue(*m_server);
        // Created before the client, so that lines logged from its start on are captured.
        platform::LogCapture log;
        auto client = Start();
        ASSERT_TRUE(client->RunUpdate()) << c.what;
        EXPECT_TRUE(client->box1->ActiveSelf()) << c.what;
        EXPECT_FALSE(client->box0->ActiveSelf()) << c.what;
        EXPECT_EQ(client->Box1Text(), kInterrupted) << c.what;
        // The helper returns an empty string for several matches too, so this demands that the
        // failure is logged exactly once.
        const std::string line = LineStartingWith(log, c.linePrefix);
        EXPECT_FALSE(line.empty()) << c.what;
        if (!c.lineEnd.empty()) {
            EXPECT_TRUE(EndsWith(line, c.lineEnd)) << c.what << ": " << line;
        }
        EXPECT_EQ(client->percents.empty(), !c.reachedWalk) << c.what;
        EXPECT_FALSE(client->login->ActiveSelf()) << c.what;
        EXPECT_FALSE(client->data->IsLoadGameDataCompleted()) << c.what;
        // If the info file itself fails, there is no list to work from and nothing else may be
        // requested.
        if (!c.reachedWalk) {
            EXPECT_EQ(m_server->Requests(), std::vector<std::string>{std::string(INFO_FILE)}) << c.what;
        }
    }
}

// Each of the twelve lists names itself in the line of a download that does not open, so an
// operator can tell from the log which list a broken bundle sits in.
TEST_F(ContentUpdateTest, ADownloadThatDoesNotOpenLogsItsListsLine) {
    // The lines stand in list order, so lines[order] belongs to m_lists[order].
    const char* lines[12] = {
        "Loi m_stGameData.stGameDataStatic.stGameDataPrefab.aStGameDataPNRSpecial[i].abData == null ",
        "Loi m_stGameData.stGameDataStatic.stGameDataPrefab.aStGameDataPNRNormal[i].abData == null ",
        "Loi m_stGameData.stGameDataStatic.stGameDataPrefab.aStGameDataPSkillAndMissleRes[i].abData == null ",
        "Loi m_stGameData.stGameDataStatic.stGameDataPrefab.aStGameDataPUi[i].abData == null ",
        "Loi m_stGameData.stGameDataStatic.aStGameDataScene[i].abData == null ",
        "Loi m_stGameData.stGameDataStatic.aStGameDataTextAsset[i].abData == null ",
        "Loi m_stGameData.stGameDataMovable.stGameDataPrefab.aStGameDataPNRSpecial[i].abData == null ",
        "Loi m_stGameData.stGameDataMovable.stGameDataPrefab.aStGameDataPNRNormal[i].abData == null ",
        "Loi m_stGameData.stGameDataMovable.stGameDataPrefab.aStGameDataPSkillAndMissleRes[i].abData == null ",
        "Loi m_stGameData.stGameDataMovable.stGameDataPrefab.aStGameDataPUi[i].abData == null ",
        "Loi m_stGameData.stGameDataMovable.aStGameDataScene[i].abData == null ",
        "Loi m_stGameData.stGameDataMovable.aStGameDataTextAsset[i].abData == null ",
    };
    contenttest::WriteFile(Served() / "broken", std::string_view("not a bundle"));
    for (size_t order = 0; order < 12; ++order) {
        fs::remove_all(Data());
        m_lists = {};
        // Only one list has an entry, so the logged line can come from that list alone.
        m_lists[order] = {{"broken", 1, 1}};
        Publish();
        platform::LogCapture log;
        auto client = Start();
        ASSERT_TRUE(client->RunUpdate()) << order + 1;
        EXPECT_TRUE(log.Contains(std::string(lines[order]) + Cache().string() + "/broken")) << order + 1;
        // Just one line for the one bad bundle: the run stops there and does not try the same
        // download again.
        EXPECT_EQ(log.Count(std::string(lines[order]) + Cache().string() + "/broken"), 1u) << order + 1;
        EXPECT_TRUE(client->box1->ActiveSelf()) << order + 1;
        EXPECT_FALSE(client->login->ActiveSelf()) << order + 1;
        // No bundle info file: the next run downloads the bundle again.
        EXPECT_FALSE(fs::exists(Cache() / "broken.json")) << order + 1;
    }
}

TEST_F(ContentUpdateTest, HostileBundleNamesAreRefusedBeforeAnyRequestOrWrite) {
    StandardContent();
    for (const std::string name : {"../evil", ".hidden", "sub/dir", "a\\b", "", "with space", "q?x=1", "%2e%2e"}) {
        fs::remove_all(Data());
        // The good entry stands before the bad one in the same list. Since not even "tables" may
        // be requested, the names must all be checked before the first download begins.
        m_lists[11] = {{"tables", 1, 2}, {name, 1, 1}};
        Publish();
        m_server->ClearRequests();
        platform::LogCapture log;
        auto client = Start();
        ASSERT_TRUE(client->RunUpdate()) << name;
        EXPECT_TRUE(client->box1->ActiveSelf()) << name;
        EXPECT_FALSE(LineStartingWith(log, "Loi MainData SCIEUpdateData IsBundleName(strName) == false ").empty())
            << name;
        EXPECT_EQ(m_server->Requests(), std::vector<std::string>{std::string(INFO_FILE)}) << name;
        EXPECT_TRUE(client->percents.empty()) << name;
        // Nothing was written: the cache folder holds nothing, nothing landed beside it.
        EXPECT_TRUE(!fs::exists(Cache()) || fs::is_empty(Cache())) << name;
        // Where "../evil" would end up if it were joined to the cache folder.
        EXPECT_FALSE(fs::exists(Data() / "evil"));
    }
}

// The connection breaks at the last bundle, after the earlier ones were stored with their info
// files. The retry must build on those.
TEST_F(ContentUpdateTest, RetryAfterAFailureDownloadsOnlyWhatIsMissing) {
    StandardContent();
    m_server->CutMidBody("tables");
    auto client = Start();
    ASSERT_TRUE(client->RunUpdate());
    ASSERT_TRUE(client->box1->ActiveSelf());
    EXPECT_TRUE(fs::exists(Cache() / "stext.json"));
    // The cut download leaves no file under the bundle's name, so a part cannot be mistaken for a
    // whole copy.
    EXPECT_FALSE(fs::exists(Cache() / "tables"));
    // Holds on to the first run's bundle, so it can still be asked whether it is open after the
    // table has let go of it.
    const auto failedStatic = client->data->m_stGameData.stGameDataStatic.aStGameDataTextAsset.at(0).abData;
    ASSERT_TRUE(failedStatic);

    m_server->ClearCues();
    m_server->ClearRequests();
    // The button starts the update again in the same client, so the state left by the failed run
    // is still there.
    client->box1->Find("TaiLai")->GetComponent<platform::Button>()->Click();
    ASSERT_TRUE(client->RunUpdate());
    EXPECT_EQ(m_server->Requests(), (std::vector<std::string>{std::string(INFO_FILE), "tables"}));
    // The failed run's static bundle was closed and the cached copy opened again.
    EXPECT_FALSE(failedStatic->IsOpen());
    EXPECT_TRUE(client->data->m_stGameData.stGameDataStatic.aStGameDataTextAsset.at(0).abData->IsOpen());
    EXPECT_TRUE(client->login->ActiveSelf());
    // The box a run has shown stays shown.
    EXPECT_TRUE(client->box1->ActiveSelf());
}

TEST_F(ContentUpdateTest, AnInterruptedDownloadLeavesTheCachedCopy) {
    StandardContent();
    ASSERT_TRUE(Start()->RunUpdate());
    // Keeps the exact bytes of the good copy, to be compared after the failed replacement.
    const auto before = contenttest::ReadFile(Cache() / "tables");
    const std::string infoBefore = CacheText("tables.json");

    PackTables(MainDataDef::AB_OBJ_DROP_DATA_FILE);  // a new version with other bytes
    // The higher version makes the cached copy outdated, so a download is attempted.
    m_lists[11] = {{"tables", 2, 2}};
    Publish();
    m_server->CutMidBody("tables");
    auto client = Start();
    ASSERT_TRUE(client->RunUpdate());
    EXPECT_TRUE(client->box1->ActiveSelf());
    // Bundle and info file must stay a matching pair. With the old version still recorded, a later
    // run sees the copy as outdated and downloads it again.
    EXPECT_EQ(contenttest::ReadFile(Cache() / "tables"), before);
    EXPECT_EQ(CacheText("tables.json"), infoBefore);
    // The part received so far is kept under a name containing ".download" while it arrives, and
    // must be cleaned up after the failure.
    for (const auto& entry : fs::directory_iterator(Cache()))
        EXPECT_EQ(entry.path().filename().string().find(".download"), std::string::npos) << entry.path();
}

TEST_F(ContentUpdateTest, AMissingCachedBundleIsFetchedAgainWithoutPassingOneHundred) {
    StandardContent();
    ASSERT_TRUE(Start()->RunUpdate());
    // The info files of both bundles stay behind and still carry the current version. One bundle
    // is now gone and the other cannot be opened, so the run has to notice this when it gets to
    // them.
    fs::remove(Cache() / "stext");
    contenttest::WriteFile(Cache() / "mprefab", std::string_view("damaged"));
    m_server->ClearRequests();

    auto client = Start();
    ASSERT_TRUE(client->RunUpdate());
    EXPECT_EQ(m_server->Requests(), (std::vector<std::string>{std::string(INFO_FILE), "stext", "mprefab"}));
    // The repeated downloads must not push the display past its end, neither the label nor the
    // bar.
    for (const auto& p : client->percents) EXPECT_LE(PercentValue(p), 100) << p;
    for (float b : client->bars) EXPECT_LE(b, 1120.0f);
    EXPECT_TRUE(client->login->ActiveSelf());
    // The damaged file has been replaced by one that opens.
    EXPECT_TRUE(platform::AssetBundle::Open((Cache() / "mprefab").string()));
}

TEST_F(ContentUpdateTest, EmptyListsGoStraightToOneHundredAndTheTableLoad) {
    // The lists are left empty, so the info file is valid but names no bundle, and the total work
    // is 0.
    Publish();
    platform::LogCapture log;
    auto client = Start();
    ASSERT_TRUE(client->RunUpdate());
    // "0%" and "100%" fall in the same frame: the end of that frame already shows "100%".
    EXPECT_EQ(client->percents, std::vector<std::string>{"100%"});
    // The bar is full even though there was no work to divide by.
    EXPECT_EQ(client->bars.back(), 1120.0f);
    // No tables anywhere: the loader fails on the first and the box offers the retry.
    EXPECT_TRUE(log.Contains("Loi MainData SCIELoadGameDataStart tasNpcNormalSettingsData == null"));
    EXPECT_TRUE(client->box1->ActiveSelf());
}

TEST_F(ContentUpdateTest, AFailingTableStopsAtOneHundredWithTheInterruptedBox) {
    StandardContent();
    // The bundle downloads and opens as usual with one table missing, so the failure comes after
    // the bundle walk, when the display already stands at 100%.
    PackTables(MainDataDef::AB_MAP_FILE);
    platform::LogCapture log;
    auto client = Start();
    ASSERT_TRUE(client->RunUpdate());
    EXPECT_TRUE(log.Contains("Loi MainData SCIELoadGameDataStart tasMapData == null"));
    EXPECT_EQ(client->Percent(), "100%");
    EXPECT_EQ(client->Bar(), 1120.0f);
    EXPECT_TRUE(client->box1->ActiveSelf());
    EXPECT_FALSE(client->login->ActiveSelf());
    EXPECT_TRUE(client->update->ActiveSelf());
    EXPECT_NE(client->GetWorld().ActiveSceneName(), "Login");
    EXPECT_FALSE(client->data->IsLoadGameDataCompleted());
    // The skills were not handed to the shell: that step waits until the whole table load has
    // succeeded.
    EXPECT_EQ(client->shell->m_smSkillManager.GetSkill(2, 1), nullptr);
    // Tables before the failing one stay loaded; no movable bundle is left open.
    EXPECT_EQ(client->data->m_stMapData.aStMemberMapData.size(), 0u);
    // A failure in the middle of the table load still has to close the bundle it was reading from.
    EXPECT_FALSE(client->data->m_stGameData.stGameDataMovable.aStGameDataTextAsset.at(0).abData);

    // The retry runs the whole update again, and with the table back it completes.
    PackTables();
    // The version must go up. The incomplete copy in the cache is current at version 1, so without
    // this the retry would use it again and fail at the same table.
    m_lists[11] = {{"tables", 2, 2}};
    Publish();
    m_server->ClearRequests();
    client->box1->Find("TaiLai")->GetComponent<platform::Button>()->Click();
    ASSERT_TRUE(client->RunUpdate());
    // The other three bundles are current and are not requested again.
    EXPECT_EQ(m_server->Requests(), (std::vector<std::string>{std::string(INFO_FILE), "tables"}));
    EXPECT_TRUE(client->login->ActiveSelf());
    EXPECT_NE(client->shell->m_smSkillManager.GetSkill(2, 1), nullptr);
}

TEST_F(ContentUpdateTest, AnAbandonedRunReleasesItsDownload) {
    StandardContent();
    ASSERT_TRUE(Start()->RunUpdate());
    // Makes the cached copy outdated, so the second run asks for the bundle that the server then
    // holds back.
    m_lists[11] = {{"tables", 2, 2}};
    Publish();
    m_server->Stall("tables");
    m_server->ClearRequests();
    {
        // The inner block limits the client's life: it is destroyed at the closing brace, in the
        // middle of the run.
        auto client = Start();
        client->RunFrames(1);
        // The second request is the one for "tables". Waiting for it ensures that the download has
        // really begun when the client goes away.
        ASSERT_TRUE(client->RunUntil([&] { return m_server->Requests().size() == 2; }));
        ASSERT_TRUE(client->data->IsUpdateDataRunning());
    }  // the data hub goes with its world while the download hangs
    EXPECT_EQ(m_server->Requests(), (std::vector<std::string>{std::string(INFO_FILE), "tables"}));
    // The old copy must still open, since a download replaces it only when complete.
    EXPECT_TRUE(platform::AssetBundle::Open((Cache() / "tables").string()));
    // Destroying the client has to remove the partial file as well, not just drop the connection.
    EXPECT_FALSE(fs::exists(Cache() / "tables.download"));
}

}  // namespace
