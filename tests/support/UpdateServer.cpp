#include "support/UpdateServer.h"

#include <httplib.h>

#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

namespace testsupport {

// Named outside the anonymous namespace: the server's state holds them.
enum class EN_CUE { Status, Body, Cut, Stall };

struct Cue {
    EN_CUE kind = EN_CUE::Status;
    int status = 200;
    std::string body;
};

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
    httplib::Server server;
    int port = 0;
    std::thread listener;
    std::thread watchdog;

    mutable std::mutex mutex;  // guards everything below
    std::condition_variable wake;
    bool stopping = false;
    std::map<std::string, Cue, std::less<>> cues;
    std::vector<std::string> requests;

    void Stop() {
        {
            std::lock_guard lock(mutex);
            if (stopping) return;
            stopping = true;
        }
        wake.notify_all();
        server.stop();
    }

    // Waits until the server stops or `limit` passes; what a stalled answer does.
    void WaitForStop(std::chrono::seconds limit) {
        std::unique_lock lock(mutex);
        wake.wait_for(lock, limit, [&] { return stopping; });
    }

    void Handle(const httplib::Request& request, httplib::Response& response) {
        std::string name = request.matches[1];
        Cue cue;
        bool cued = false;
        {
            std::lock_guard lock(mutex);
            requests.push_back(name);
            if (auto it = cues.find(name); it != cues.end()) {
                cue = it->second;
                cued = true;
            }
        }
        if (cued && cue.kind == EN_CUE::Status) {
            response.status = cue.status;
            response.set_content("status " + std::to_string(cue.status), "text/plain");
            return;
        }
        if (cued && cue.kind == EN_CUE::Stall) {
            response.set_content_provider(1 << 20, "application/octet-stream",
                                          [this](size_t, size_t, httplib::DataSink&) {
                                              WaitForStop(std::chrono::seconds(30));
                                              return false;
                                          });
            return;
        }

        std::string body;
        if (cued && cue.kind == EN_CUE::Body) {
            body = cue.body;
        } else {
            // Names with ".." are never looked up: the test peer serves its folder only.
            std::ifstream in;
            if (name.find("..") == std::string::npos) in.open(folder / name, std::ios::binary);
            if (!in.is_open()) {
                response.status = 404;
                response.set_content("not found", "text/plain");
                return;
            }
            std::ostringstream all;
            all << in.rdbuf();
            body = all.str();
        }
        if (cued && cue.kind == EN_CUE::Cut) {
            // The whole length is announced and half is sent; then the connection closes.
            auto shared = std::make_shared<std::string>(std::move(body));
            response.set_content_provider(shared->size(), "application/octet-stream",
                                          [shared](size_t offset, size_t, httplib::DataSink& sink) {
                                              size_t half = shared->size() / 2;
                                              if (offset >= half) return false;
                                              sink.write(shared->data() + offset, half - offset);
                                              return true;
                                          });
            return;
        }
        response.set_content(body, "application/octet-stream");
    }
};

UpdateServer::UpdateServer(std::filesystem::path folder, std::chrono::seconds lifetime)
    : m_state(std::make_unique<State>()) {
    State& s = *m_state;
    s.folder = std::move(folder);
    // One request per connection: a connection kept alive by the client would hold the
    // server's stop for the whole keep-alive wait.
    s.server.set_keep_alive_max_count(1);
    s.server.set_read_timeout(5, 0);
    s.server.set_write_timeout(5, 0);
    s.server.Get(R"(/Android/(.*))", [&s](const httplib::Request& q, httplib::Response& r) { s.Handle(q, r); });
    s.port = s.server.bind_to_any_port("127.0.0.1");
    s.listener = std::thread([&s] { s.server.listen_after_bind(); });
    s.watchdog = std::thread([&s, lifetime] {
        s.WaitForStop(lifetime);
        s.Stop();
    });
    // Connections are accepted by the bound socket even before the loop runs, so a client
    // may start at once; waiting for the loop keeps stop() from racing its start.
    for (int i = 0; i < 2000 && !s.server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

UpdateServer::~UpdateServer() {
    m_state->Stop();
    m_state->listener.join();
    m_state->watchdog.join();
}

int UpdateServer::Port() const { return m_state->port; }

std::string UpdateServer::Address() const { return "http://127.0.0.1:" + std::to_string(Port()) + "/"; }

std::string UpdateServer::Url(std::string_view name) const { return Address() + "Android/" + std::string(name); }

void UpdateServer::AnswerStatus(std::string_view name, int status) {
    std::lock_guard lock(m_state->mutex);
    m_state->cues[std::string(name)] = Cue{EN_CUE::Status, status, {}};
}

void UpdateServer::AnswerBody(std::string_view name, std::string body) {
    std::lock_guard lock(m_state->mutex);
    m_state->cues[std::string(name)] = Cue{EN_CUE::Body, 200, std::move(body)};
}

void UpdateServer::CutMidBody(std::string_view name) {
    std::lock_guard lock(m_state->mutex);
    std::string body;
    if (auto it = m_state->cues.find(name); it != m_state->cues.end() && it->second.kind == EN_CUE::Body)
        body = it->second.body;  // cutting a replaced body keeps that body
    else {
        std::ifstream in(m_state->folder / std::string(name), std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        body = all.str();
    }
    m_state->cues[std::string(name)] = Cue{EN_CUE::Cut, 200, std::move(body)};
}

void UpdateServer::Stall(std::string_view name) {
    std::lock_guard lock(m_state->mutex);
    m_state->cues[std::string(name)] = Cue{EN_CUE::Stall, 200, {}};
}

void UpdateServer::ClearCues() {
    std::lock_guard lock(m_state->mutex);
    m_state->cues.clear();
}

std::vector<std::string> UpdateServer::Requests() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->requests;
}

void UpdateServer::ClearRequests() {
    std::lock_guard lock(m_state->mutex);
    m_state->requests.clear();
}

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
