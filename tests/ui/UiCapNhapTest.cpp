/*
 * Presses the update screen's retry and quit buttons after an update run that has failed. A local
 * server answers the info file with 404, so the first run ends with the first message box shown.
 * The tests then click real buttons and read the outcome from the client's running flag, the
 * server's request list and the application's quit flag.
 */
#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/Button.h"
#include "support/DataTestSupport.h"
#include "support/UpdateServer.h"
#include "ui/UiCapNhap.h"

using testsupport::UpdateServer;
namespace fs = std::filesystem;

namespace {

class UiCapNhapTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(m_tmp.Path() / "served");
        m_server = std::make_unique<UpdateServer>(m_tmp.Path() / "served");
    }
    // The client goes before the server whose address it holds, so it never outlives what it talks
    // to.
    void TearDown() override {
        m_client.reset();
        m_server.reset();
        platform::DataFolder::SetOverride("");
    }
    void StartFailing() {
        m_server->AnswerStatus(datatest::INFO_FILE, 404);
        m_client =
            std::make_unique<datatest::Client>(m_tmp.Path() / "data", datatest::CLIENT_VERSION, m_server->Address());
        // A failed ASSERT returns from this helper only; the calling test would carry on.
        ASSERT_TRUE(m_client->RunUpdate());
        ASSERT_TRUE(m_client->box1->ActiveSelf());
        // Drops the first run's requests, so a test counts just those its own clicks cause.
        m_server->ClearRequests();
    }
    platform::Button* Control(const char* path) {
        return m_client->update->Find(path)->GetComponent<platform::Button>();
    }

    contenttest::TempFolder m_tmp;
    std::unique_ptr<UpdateServer> m_server;
    std::unique_ptr<datatest::Client> m_client;
};

TEST_F(UiCapNhapTest, RetryPressedTwiceRunsTheUpdateOnce) {
    StartFailing();
    Control("ThongBao1/TaiLai")->Click();
    EXPECT_TRUE(m_client->data->IsUpdateDataRunning());
    // This click lands while the first run is still going, and the single request below shows that
    // it started no other.
    Control("ThongBao1/TaiLai")->Click();
    ASSERT_TRUE(m_client->RunUntil([&] { return !m_client->data->IsUpdateDataRunning(); }));
    EXPECT_EQ(m_server->Requests(), std::vector<std::string>{std::string(datatest::INFO_FILE)});
    // The retry does not hide the box; the run shows it again as it fails again.
    EXPECT_TRUE(m_client->box1->ActiveSelf());

    // Once that run has ended, the control starts the next one.
    m_server->ClearRequests();
    Control("ThongBao1/TaiLai")->Click();
    ASSERT_TRUE(m_client->RunUntil([&] { return !m_client->data->IsUpdateDataRunning(); }));
    EXPECT_EQ(m_server->Requests().size(), 1u);
}

TEST_F(UiCapNhapTest, QuitAsksTheApplicationToEnd) {
    StartFailing();
    EXPECT_FALSE(platform::Application::QuitRequested());
    Control("ThongBao0/Thoat")->Click();
    EXPECT_TRUE(platform::Application::QuitRequested());
    // Quitting starts no run.
    EXPECT_FALSE(m_client->data->IsUpdateDataRunning());
}

}  // namespace
