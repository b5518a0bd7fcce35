/*
 * Tests the update server used by other tests, first through the info file it builds and then
 * through real HTTP answers. The info test only parses the returned text, so it runs no server.
 * The serving test writes its files first, starts a server on a subfolder, and pumps until each
 * request is done before reading the answer.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "platform/content/HttpRequest.h"
#include "support/ContentTestSupport.h"
#include "support/UpdateServer.h"

using namespace platform;
using testsupport::UpdateServer;

namespace {

TEST(UpdateServer, InfoFileHoldsTheTwelveListsInWalkingOrder) {
    std::array<std::vector<UpdateServer::Bundle>, 12> lists;
    // Each list holds one bundle named after its index, so the name found under a JSON key tells
    // which list was written there.
    for (size_t i = 0; i < lists.size(); ++i) lists[i].push_back({"b" + std::to_string(i), int32_t(i), 10});
    // The quotes and the newline must be escaped to survive parsing. The entry goes second in the
    // last list, so the index 0 checks still find b11.
    lists[11].push_back({"../\"evil\"\n", -1, 0});
    auto root = boost::json::parse(UpdateServer::InfoFile("1.0.2", lists)).as_object();
    EXPECT_EQ(root.at("strVersion").as_string(), "1.0.2");
    const char* prefab[] = {"aStInfoUpdateGameDataPNRSpecial", "aStInfoUpdateGameDataPNRNormal",
                            "aStInfoUpdateGameDataPSkillAndMissleRes", "aStInfoUpdateGameDataPUi"};
    // Runs on across both halves: static uses b0 to b5 and movable b6 to b11.
    size_t i = 0;
    for (const char* half : {"stInfoUpdateGameDataStatic", "stInfoUpdateGameDataMovable"}) {
        const auto& h = root.at(half).as_object();
        for (const char* list : prefab)
            EXPECT_EQ(h.at("stInfoUpdateGameDataPrefab").at(list).at(0).at("strName").as_string(),
                      "b" + std::to_string(i++));
        EXPECT_EQ(h.at("aStInfoUpdateGameDataScene").at(0).at("strName").as_string(), "b" + std::to_string(i++));
        EXPECT_EQ(h.at("aStInfoUpdateGameDataTextAsset").at(0).at("strName").as_string(), "b" + std::to_string(i++));
    }
    EXPECT_EQ(
        root.at("stInfoUpdateGameDataMovable").at("aStInfoUpdateGameDataTextAsset").at(1).at("strName").as_string(),
        "../\"evil\"\n");
}

TEST(UpdateServer, ServesTheFolderAndReplacedBodiesOnly) {
    MainThread::Reset();
    contenttest::TempFolder tmp;
    contenttest::WriteFile(tmp.Path() / "served/a", "file a");
    contenttest::WriteFile(tmp.Path() / "secret", "secret");
    UpdateServer server(tmp.Path() / "served");
    server.AnswerBody("info.json", "not json at all");
    struct Case {
        const char* name;
        long code;
        const char* body;
    };
    // The file secret does exist one folder above served, so its 404 shows that the encoded slash
    // does not lead out of the folder.
    for (auto c : {Case{"a", 200, "file a"}, Case{"info.json", 200, "not json at all"}, Case{"b", 404, "not found"},
                   Case{"..%2Fsecret", 404, "not found"}}) {
        auto request = HttpRequest::Get(server.Url(c.name));
        ASSERT_TRUE(contenttest::PumpUntil([&] { return request->IsDone(); })) << c.name;
        EXPECT_EQ(request->ResponseCode(), c.code) << c.name;
        EXPECT_EQ(request->Text(), c.body) << c.name;
    }
    MainThread::Reset();
}

}  // namespace
