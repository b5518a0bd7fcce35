#pragma once

// A fixture that runs the client's own first scene against a fake update server and scripted
// login and game servers, with the helpers the screen and end-to-end tests share.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/DataTestSupport.h"
#include "support/FirstScene.h"
#include "support/ScriptedServer.h"
#include "support/UpdateServer.h"

namespace loginrun {

// What the scene configures: the client's version and the update info file's name.
inline constexpr std::string_view kVersion = "1.0.0";
inline constexpr std::string_view kInfoFile = "InfoUpdateGameData.json";

inline const std::string kInterrupted =
    "Quá trình cập nhập đang <color=#ff0000ff>gián đoạn !</color> Lựa chọn <color=#ffff00ff>tiếp tục</color> tải cập "
    "nhập ?";

class LoginRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(Served());
        update = std::make_unique<testsupport::UpdateServer>(Served());
    }
    void TearDown() override {
        client.reset();
        update.reset();
    }

    std::filesystem::path Served() const { return m_tmp.Path() / "served"; }
    std::filesystem::path Data() const { return m_tmp.Path() / "data"; }
    std::filesystem::path Keys() const { return m_tmp.Path() / "keys"; }

    // The tables in a movable text bundle (one left out, when named, to fail the loader),
    // listed in an info file of the given version.
    void Publish(std::string_view version = kVersion, std::string_view leaveOut = {}) {
        datatest::PackBundle(Served() / "tables", {},
                             [&](const std::filesystem::path& src) { datatest::WriteTables(src, leaveOut); });
        std::array<std::vector<testsupport::UpdateServer::Bundle>, 12> lists{};
        lists[11] = {{"tables", 1, 2}};
        contenttest::WriteFile(Served() / std::string(kInfoFile), testsupport::UpdateServer::InfoFile(version, lists));
    }

    void Start(uint16_t loginPort = 1) {
        client.reset();
        client = std::make_unique<testsupport::FirstScene>(
            testsupport::FirstScene::ST_Config{update->Address(), loginPort, Data(), Keys()});
        ASSERT_TRUE(client->Loaded());
    }

    bool LoginShown() {
        return client->RunUntil([&] { return client->Shown("") == std::vector<std::string>{"UiLogin"}; });
    }

    // Pixels of a screen rectangle (top-left origin) that a test on the colour passes.
    template <class Test> size_t Count(int x0, int y0, int x1, int y1, Test test) const {
        size_t n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(client->Pixel(x, y)) ? 1u : 0u;
        return n;
    }

    contenttest::TempFolder m_tmp;
    std::unique_ptr<testsupport::UpdateServer> update;
    std::unique_ptr<testsupport::FirstScene> client;
};

}  // namespace loginrun
