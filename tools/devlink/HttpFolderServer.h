#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devlink {

// Plain HTTP on 127.0.0.1 serving the files of one folder under a route prefix ("/Android/"),
// as an update server must for the client's content update. Names with ".." are never looked
// up: the server serves its folder and nothing else. A chooser may answer a name otherwise
// (a status, another body, a cut or a stall), which is how tests make an update fail.
class HttpFolderServer {
public:
    struct ST_Answer {
        enum class EN_KIND { File, Status, Body, CutMidBody, Stall };
        EN_KIND kind = EN_KIND::File;
        int status = 200;  // Status
        std::string body;  // Body; CutMidBody cuts this body when set, else the file
    };
    // None: the file as it lies.
    using Chooser = std::function<std::optional<ST_Answer>(std::string_view name)>;

    // `port` 0 lets the system pick one. Listening() tells whether the port could be had.
    HttpFolderServer(std::filesystem::path folder, std::string routePrefix, uint16_t port, Chooser chooser = {});
    ~HttpFolderServer();
    HttpFolderServer(const HttpFolderServer&) = delete;
    HttpFolderServer& operator=(const HttpFolderServer&) = delete;

    bool Listening() const;
    uint16_t Port() const;
    // Names asked for, in order (the path after the route prefix).
    std::vector<std::string> Requests() const;
    void ClearRequests();
    // Ends every answer in progress (a stall included) and the listening; idempotent.
    void Stop();
    // Waits until Stop, at most `limit`; false when the limit passed first.
    bool WaitForStop(std::chrono::milliseconds limit) const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace devlink
