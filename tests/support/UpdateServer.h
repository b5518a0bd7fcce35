#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// A fake update server for tests: plain HTTP on 127.0.0.1 with a port the system picks,
// serving the files of one folder under "/Android/" and, on cue per file name, a status
// answer, a connection cut in the middle of the body, a replaced body, or a stall. It stops by
// itself after `lifetime`, so a test that forgets it cannot hang the suite.
class UpdateServer {
public:
    explicit UpdateServer(std::filesystem::path folder, std::chrono::seconds lifetime = std::chrono::seconds(120));
    ~UpdateServer();
    UpdateServer(const UpdateServer&) = delete;
    UpdateServer& operator=(const UpdateServer&) = delete;

    int Port() const;
    // The configured update address: the client appends "Android/" itself.
    std::string Address() const;
    // Address() + "Android/" + name.
    std::string Url(std::string_view name) const;

    // Cues, by file name under "/Android/"; a later cue for a name replaces the earlier one.
    // An invalid or mismatched info file, or a body that is not a bundle, is AnswerBody with
    // that text; hostile bundle names are names in InfoFile's lists.
    void AnswerStatus(std::string_view name, int status);  // 404, 500, ...
    void AnswerBody(std::string_view name, std::string body);  // instead of the file
    void CutMidBody(std::string_view name);  // announce all, send half, close
    void Stall(std::string_view name);  // send nothing until the server stops (at most 30 s)
    void ClearCues();

    // Names asked for, in order (the path after "/Android/").
    std::vector<std::string> Requests() const;
    void ClearRequests();

    // One bundle record of the update info file.
    struct Bundle {
        std::string strName;
        int32_t nVersion = 1;
        int32_t nSize = 1;
    };
    // The update info file for twelve lists, in the client's walking order: static special,
    // normal, skill-and-missile, interface, scene, text, then the same six of the movable half.
    static std::string InfoFile(std::string_view version, const std::array<std::vector<Bundle>, 12>& lists);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace testsupport
