/*
 * Runs HttpRequest against a fake server on the local machine, fetching into memory and into
 * files. A request makes progress when the main thread is pumped, so a test starts one, waits
 * through the fixture's Wait and then reads status, error text and data. The failure tests
 * separate network errors from HTTP errors and check that a file download leaves neither a
 * ".download" file nor, after a failure, a changed target.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include "platform/Log.h"
#include "platform/content/HttpRequest.h"
#include "support/ContentTestSupport.h"
#include "support/UpdateServer.h"

using namespace platform;
using contenttest::TempFolder;
using contenttest::WriteFile;
using testsupport::UpdateServer;

namespace {

// A loopback port with nothing listening: bound, then closed.
int UnusedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroing the address leaves the port at 0, which asks the system to choose a free one;
    // getsockname then tells which it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// Serves a short JSON file and a 200000-byte body, the latter long enough to be cut midway and to
// exceed the small size limit used below.
class HttpRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainThread::Reset();
        WriteFile(m_tmp.Path() / "server/info.json", R"({"strVersion":"1.0"})");
        m_bundle.assign(200000, 'b');
        WriteFile(m_tmp.Path() / "server/bundle_a", m_bundle);
    }
    void TearDown() override { MainThread::Reset(); }

    // Pumps until the request is done and passes on PumpUntil's answer, so callers assert on it
    // before they read any result.
    bool Wait(const std::shared_ptr<HttpRequest>& request) {
        return contenttest::PumpUntil([&] { return request->IsDone(); });
    }

    TempFolder m_tmp;
    std::string m_bundle;
    // Must stay below m_tmp: its initialiser uses that folder, and because members are destroyed
    // in reverse order the server goes before the folder does. It is constructed before SetUp
    // runs, so the served files are written after it exists.
    UpdateServer m_server{m_tmp.Path() / "server"};
};

TEST_F(HttpRequestTest, GetIntoMemory) {
    auto request = HttpRequest::Get(m_server.Url("info.json"));
    // No pump has run yet, so the request cannot have completed.
    EXPECT_FALSE(request->IsDone());
    ASSERT_TRUE(Wait(request));
    EXPECT_FALSE(request->IsNetworkError());
    EXPECT_FALSE(request->IsHttpError());
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Text(), R"({"strVersion":"1.0"})");
    EXPECT_EQ(request->Error(), "");
    EXPECT_FLOAT_EQ(request->DownloadProgress(), 1.0f);
    EXPECT_EQ(m_server.Requests(), std::vector<std::string>{"info.json"});
}

TEST_F(HttpRequestTest, GetIntoFileReplacesTheOldFile) {
    const std::string target = m_tmp / "cache/bundle_a";
    // Also creates the cache folder, which GetToFile needs to find in place.
    WriteFile(target, "old copy");
    auto request = HttpRequest::GetToFile(m_server.Url("bundle_a"), target);
    ASSERT_TRUE(Wait(request));
    EXPECT_FALSE(request->IsNetworkError() || request->IsHttpError()) << request->Error();
    EXPECT_EQ(request->DownloadedBytes(), m_bundle.size());
    auto bytes = contenttest::ReadFile(target);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), m_bundle);
    EXPECT_FALSE(std::filesystem::exists(target + ".download"));
}

// Each failure is one kind, with a text, and a file download leaves the old copy in place.
TEST_F(HttpRequestTest, FailuresAreNetworkOrHttpErrorsAndKeepTheOldFile) {
    m_server.AnswerStatus("missing", 404);
    m_server.AnswerStatus("broken", 500);
    m_server.CutMidBody("bundle_a");
    m_server.Stall("stalled");
    // The limit of 1000 bytes lets the 20-byte info.json through and stops bundle_a.
    ST_HttpOptions small;
    small.maxBytes = 1000;
    ST_HttpOptions quick;
    quick.totalTimeoutMs = 500;
    struct Case {
        const char* name;
        std::string url;
        ST_HttpOptions options;
        bool network, http;
        long code;
        std::string error;  // a fragment of the text
    };
    const std::string refused = "http://127.0.0.1:" + std::to_string(UnusedPort()) + "/Android/x";
    // The two error flags exclude each other: a complete answer with status 404 or 500 is an HTTP
    // error, a transfer that breaks is a network error. The code can still be 200 for the latter,
    // because the status arrives before the body fails; it is 0 when no connection was made. The
    // empty fragment in the size limit row matches any text.
    const Case cases[] = {
        {"404", m_server.Url("missing"), {}, false, true, 404, "HTTP/1.1 404 Not Found"},
        {"500", m_server.Url("broken"), {}, false, true, 500, "HTTP/1.1 500 Internal Server Error"},
        {"connection refused", refused, {}, true, false, 0, "Couldn't connect to server"},
        {"cut mid-body", m_server.Url("bundle_a"), {}, true, false, 200, "Transferred a partial file"},
        {"size limit", m_server.Url("info.json"), small, false, false, 200, ""},
        {"size limit exceeded", m_server.Url("bundle_a"), small, true, false, 200,
         "larger than the limit of 1000 bytes"},
        {"timeout", m_server.Url("stalled"), quick, true, false, 200, "Timeout was reached"},
    };
    for (const auto& c : cases) {
        for (bool toFile : {false, true}) {
            const std::string target = m_tmp / "cache/target";
            // Puts the old copy back for each run, since the row that succeeds overwrites it.
            WriteFile(target, "old copy");
            auto request =
                toFile ? HttpRequest::GetToFile(c.url, target, c.options) : HttpRequest::Get(c.url, c.options);
            ASSERT_TRUE(Wait(request)) << c.name;
            EXPECT_EQ(request->IsNetworkError(), c.network) << c.name;
            EXPECT_EQ(request->IsHttpError(), c.http) << c.name;
            EXPECT_EQ(request->ResponseCode(), c.code) << c.name;
            EXPECT_NE(request->Error().find(c.error), std::string::npos) << c.name << ": " << request->Error();
            if (toFile && (c.network || c.http)) {
                auto bytes = contenttest::ReadFile(target);
                EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "old copy") << c.name;
            }
            EXPECT_FALSE(std::filesystem::exists(target + ".download")) << c.name;
        }
    }
}

// An address with another scheme, or none, is turned down at once: the request is done without a
// pump, counts as a network error and logs the address.
TEST_F(HttpRequestTest, OnlyHttpAndHttpsAreFetched) {
    for (const char* url :
         {"ftp://127.0.0.1/Android/info.json", "file:///etc/passwd", "gopher://x", "127.0.0.1/x", ""}) {
        LogCapture log;
        auto request = HttpRequest::Get(url);
        EXPECT_TRUE(request->IsDone()) << url;
        EXPECT_TRUE(request->IsNetworkError()) << url;
        EXPECT_EQ(request->Error(), "Unsupported protocol") << url;
        EXPECT_TRUE(log.Contains(std::string("Loi HttpRequest address refused ") + url)) << url;
    }
    EXPECT_TRUE(m_server.Requests().empty());
    // The scheme's letter case does not matter.
    auto upper = HttpRequest::Get("HTTP" + m_server.Url("info.json").substr(4));
    // The address above swaps the first four characters, "http", for capitals and keeps the rest.
    ASSERT_TRUE(Wait(upper));
    EXPECT_FALSE(upper->IsNetworkError()) << upper->Error();
}

// The missing folder is noticed when the request is made, so it is done before any pump. The error
// names the target itself, not the ".download" file.
TEST_F(HttpRequestTest, AFileThatCannotBeWrittenIsANetworkError) {
    auto request = HttpRequest::GetToFile(m_server.Url("bundle_a"), m_tmp / "no-folder/bundle_a");
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_EQ(request->Error(), "Cannot write file " + (m_tmp / "no-folder/bundle_a"));
}

TEST_F(HttpRequestTest, AnAbandonedRequestStopsAndLeavesNoPartialFile) {
    m_server.Stall("stalled");
    const std::string target = m_tmp / "cache/stalled";
    std::filesystem::create_directories(m_tmp.Path() / "cache");
    {
        auto request = HttpRequest::GetToFile(m_server.Url("stalled"), target);
        // Gives the transfer some turns before the block ends and drops this test's reference,
        // which is what abandons it. The server stalls, so it cannot have finished by then.
        for (int i = 0; i < 20; ++i) MainThread::Pump();
    }
    EXPECT_FALSE(std::filesystem::exists(target + ".download"));
    // An ordinary request afterwards shows that dropping one transfer does not disturb those that
    // follow.
    auto next = HttpRequest::Get(m_server.Url("info.json"));
    ASSERT_TRUE(Wait(next)) << "the poll goes on after an abandoned transfer";
    EXPECT_EQ(next->ResponseCode(), 200);
}

}  // namespace
