/*
 * Runs a local HTTP server for tests that serves a folder, and lets a test swap the answer for
 * single file names. The test thread stores cues in a map while the server asks that map, through
 * a callback, about each name, so both sides go through one mutex. A watchdog thread shares the
 * same state and stops the server once its lifetime is over. Apart from this, the update info text
 * is built by plain string joining, with names and version escaped first.
 */
#include "support/UpdateServer.h"

#include <map>
#include <mutex>
#include <thread>

#include "devlink/HttpFolderServer.h"

namespace testsupport {

using Answer = devlink::HttpFolderServer::ST_Answer;

namespace {

std::string JsonText(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", unsigned(static_cast<unsigned char>(c)));
            out += buffer;
            continue;
        }
        out += c;
    }
    return out + "\"";
}

}  // namespace

struct UpdateServer::State {
    std::filesystem::path folder;
    std::mutex mutex;  // guards the cues
    std::map<std::string, Answer, std::less<>> cues;
    std::unique_ptr<devlink::HttpFolderServer> http;
    std::thread watchdog;

    // Returns a copy, so the answer stays valid after the lock is released even if the cue is
    // replaced or cleared meanwhile. No value means no cue is set for that name.
    std::optional<Answer> Choose(std::string_view name) {
        std::lock_guard lock(mutex);
        if (auto it = cues.find(name); it != cues.end()) return it->second;
        return std::nullopt;
    }
    void Cue(std::string_view name, Answer answer) {
        std::lock_guard lock(mutex);
        cues[std::string(name)] = std::move(answer);
    }
};

UpdateServer::UpdateServer(std::filesystem::path folder, std::chrono::seconds lifetime)
    : m_state(std::make_unique<State>()) {
    State& s = *m_state;
    s.folder = folder;
    // The callback and the watchdog keep a reference to the state, which holds because it lives on
    // the heap behind m_state and the destructor joins the watchdog before freeing it.
    s.http = std::make_unique<devlink::HttpFolderServer>(std::move(folder), "/Android/", 0,
                                                         [&s](std::string_view name) { return s.Choose(name); });
    s.watchdog = std::thread([&s, lifetime] {
        s.http->WaitForStop(lifetime);
        s.http->Stop();
    });
}

UpdateServer::~UpdateServer() {
    // Stop comes before the join, so that the watchdog need not wait out its lifetime. If the
    // lifetime has already passed, this is the second Stop. Without the join, destroying a running
    // thread object would end the process.
    m_state->http->Stop();
    m_state->watchdog.join();
}

int UpdateServer::Port() const { return m_state->http->Port(); }

std::string UpdateServer::Address() const { return "http://127.0.0.1:" + std::to_string(Port()) + "/"; }

std::string UpdateServer::Url(std::string_view name) const { return Address() + "Android/" + std::string(name); }

void UpdateServer::AnswerStatus(std::string_view name, int status) {
    m_state->Cue(name, Answer{Answer::EN_KIND::Status, status, {}});
}

void UpdateServer::AnswerBody(std::string_view name, std::string body) {
    m_state->Cue(name, Answer{Answer::EN_KIND::Body, 200, std::move(body)});
}

void UpdateServer::CutMidBody(std::string_view name) {
    // Cutting a replaced body keeps that body; otherwise the file is cut.
    std::string body;
    // Choose and Cue each take the mutex themselves, and it is not recursive, so no lock may be
    // held around them here.
    if (std::optional<Answer> cued = m_state->Choose(name); cued && cued->kind == Answer::EN_KIND::Body)
        body = cued->body;
    m_state->Cue(name, Answer{Answer::EN_KIND::CutMidBody, 200, std::move(body)});
}

void UpdateServer::Stall(std::string_view name) { m_state->Cue(name, Answer{Answer::EN_KIND::Stall, 200, {}}); }

void UpdateServer::ClearCues() {
    std::lock_guard lock(m_state->mutex);
    m_state->cues.clear();
}

std::vector<std::string> UpdateServer::Requests() const { return m_state->http->Requests(); }

void UpdateServer::ClearRequests() { m_state->http->ClearRequests(); }

std::string UpdateServer::InfoFile(std::string_view version, const std::array<std::vector<Bundle>, 12>& lists) {
    auto list = [&](size_t i) {
        std::string out = "[";
        for (size_t k = 0; k < lists[i].size(); ++k) {
            const Bundle& b = lists[i][k];
            if (k) out += ",";
            out += "{\"strName\":" + JsonText(b.strName) + ",\"nVersion\":" + std::to_string(b.nVersion) +
                   ",\"nSize\":" + std::to_string(b.nSize) + "}";
        }
        return out + "]";
    };
    // Takes six lists in a row from `first`: half(0) reads lists 0 to 5 and half(6) reads 6 to 11,
    // so the movable scene list is 6 + 4 = 10. An empty list is written as [].
    auto half = [&](size_t first) {
        return "{\"stInfoUpdateGameDataPrefab\":{\"aStInfoUpdateGameDataPNRSpecial\":" + list(first) +
               ",\"aStInfoUpdateGameDataPNRNormal\":" + list(first + 1) +
               ",\"aStInfoUpdateGameDataPSkillAndMissleRes\":" + list(first + 2) +
               ",\"aStInfoUpdateGameDataPUi\":" + list(first + 3) +
               "},\"aStInfoUpdateGameDataScene\":" + list(first + 4) +
               ",\"aStInfoUpdateGameDataTextAsset\":" + list(first + 5) + "}";
    };
    return "{\"strVersion\":" + JsonText(version) + ",\"stInfoUpdateGameDataStatic\":" + half(0) +
           ",\"stInfoUpdateGameDataMovable\":" + half(6) + "}";
}

}  // namespace testsupport
