/*
 * Serves a folder over HTTP on the loopback address, and lets a chooser replace an answer with a
 * status, another body, a stall or a broken transfer. The constructor binds the port and starts a
 * listener thread; each matching request then goes through Handle, which records the name, asks
 * the chooser and answers. The mutex guards the request list and the stop flag, which handlers
 * share with the owner's calls. Stop raises the flag, wakes the waiters and ends the listening,
 * and the destructor joins the thread.
 */
#include "devlink/HttpFolderServer.h"

#include <httplib.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

namespace devlink {

struct HttpFolderServer::State {
    std::filesystem::path folder;
    Chooser chooser;
    httplib::Server server;
    int port = -1;
    std::thread listener;

    mutable std::mutex mutex;  // guards what follows
    mutable std::condition_variable wake;
    bool stopping = false;
    std::vector<std::string> requests;

    std::optional<std::string> ReadFile(const std::string& name) const {
        if (name.find("..") != std::string::npos) return std::nullopt;
        std::ifstream in(folder / name, std::ios::binary);
        if (!in.is_open()) return std::nullopt;
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }

    void Handle(const httplib::Request& request, httplib::Response& response) {
        const std::string name = request.matches[1];
        {
            std::lock_guard lock(mutex);
            requests.push_back(name);
        }
        // Called without the mutex, so a chooser may itself call Requests. The library runs
        // handlers on several threads, so calls to the chooser can overlap.
        const std::optional<ST_Answer> cue = chooser ? chooser(name) : std::nullopt;
        using K = ST_Answer::EN_KIND;
        const K kind = cue ? cue->kind : K::File;
        if (kind == K::Status) {
            response.status = cue->status;
            response.set_content("status " + std::to_string(cue->status), "text/plain");
            return;
        }
        if (kind == K::Stall) {
            // The answer is announced and never comes, until the server stops.
            response.set_content_provider(1 << 20, "application/octet-stream",
                                          [this](size_t, size_t, httplib::DataSink&) {
                                              std::unique_lock lock(mutex);
                                              // Waiting releases the mutex, so other requests and
                                              // Stop can go on. After Stop or 30 seconds,
                                              // returning false ends the transfer without a byte
                                              // sent.
                                              wake.wait_for(lock, std::chrono::seconds(30), [&] { return stopping; });
                                              return false;
                                          });
            return;
        }
        std::optional<std::string> body;
        // An empty Body is sent as it is, while CutMidBody with an empty body cuts the folder's
        // file instead.
        if (kind == K::Body || (kind == K::CutMidBody && !cue->body.empty())) body = cue->body;
        else body = ReadFile(name);
        if (!body) {
            response.status = 404;
            response.set_content("not found", "text/plain");
            return;
        }
        if (kind == K::CutMidBody) {
            // The whole length is announced and half is sent; then the connection closes.
            auto shared = std::make_shared<std::string>(std::move(*body));
            // The provider runs after Handle has returned, so the lambda shares ownership of the
            // bytes.
            response.set_content_provider(shared->size(), "application/octet-stream",
                                          [shared](size_t offset, size_t, httplib::DataSink& sink) {
                                              // With 1001 bytes, half is 500: the call at offset 0
                                              // sends 500 bytes, and the one at offset 500 returns
                                              // false.
                                              const size_t half = shared->size() / 2;
                                              if (offset >= half) return false;
                                              sink.write(shared->data() + offset, half - offset);
                                              return true;
                                          });
            return;
        }
        response.set_content(*body, "application/octet-stream");
    }
};

HttpFolderServer::HttpFolderServer(std::filesystem::path folder, std::string routePrefix, uint16_t port,
                                   Chooser chooser)
    : m_state(std::make_unique<State>()) {
    State& s = *m_state;
    s.folder = std::move(folder);
    s.chooser = std::move(chooser);
    // One request per connection: a connection kept alive by the client would hold the
    // server's stop for the whole keep-alive wait.
    s.server.set_keep_alive_max_count(1);
    s.server.set_read_timeout(5, 0);
    s.server.set_write_timeout(5, 0);
    std::string pattern;
    for (char c : routePrefix) {
        // The library reads the route as a regular expression, so special characters are escaped:
        // "/a.b/" becomes "/a\.b/" and its dot matches only a dot.
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) pattern += '\\';
        pattern += c;
    }
    s.server.Get(pattern + "(.*)", [&s](const httplib::Request& q, httplib::Response& r) { s.Handle(q, r); });
    // Port 0 lets the system pick a free port.
    if (port == 0) s.port = s.server.bind_to_any_port("127.0.0.1");
    else s.port = s.server.bind_to_port("127.0.0.1", port) ? port : -1;
    // After a failed bind no thread is started, Listening is false and Port gives 0.
    if (s.port <= 0) return;
    s.listener = std::thread([&s] { s.server.listen_after_bind(); });
    // Connections are accepted by the bound socket even before the loop runs, so a client
    // may start at once; waiting for the loop keeps Stop from racing its start.
    for (int i = 0; i < 2000 && !s.server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

HttpFolderServer::~HttpFolderServer() {
    Stop();
    // Needed even if Stop was called earlier, since the thread uses the State that is about to be
    // destroyed.
    if (m_state->listener.joinable()) m_state->listener.join();
}

bool HttpFolderServer::Listening() const { return m_state->port > 0; }

uint16_t HttpFolderServer::Port() const { return m_state->port > 0 ? static_cast<uint16_t>(m_state->port) : 0; }

std::vector<std::string> HttpFolderServer::Requests() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->requests;
}

void HttpFolderServer::ClearRequests() {
    std::lock_guard lock(m_state->mutex);
    m_state->requests.clear();
}

void HttpFolderServer::Stop() {
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->stopping) return;
        // Set under the mutex, so that a waiter cannot test the flag, miss the notification and
        // then sleep on. The lock ends before the wake-up because the waiters need it to go on.
        m_state->stopping = true;
    }
    m_state->wake.notify_all();
    m_state->server.stop();
}

bool HttpFolderServer::WaitForStop(std::chrono::milliseconds limit) const {
    std::unique_lock lock(m_state->mutex);
    // True at once if the server was already stopped, false when the limit passes first.
    return m_state->wake.wait_for(lock, limit, [&] { return m_state->stopping; });
}

}  // namespace devlink
