#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace demo {

// The deployment values of the client's first scene: the login servers its server buttons
// name, its update address, its version string and the name of its update info file. The
// demo server listens where the scene says and the demo content is made for the scene's
// version, so the two cannot drift apart.
class DemoScene {
public:
    struct ST_LoginServer {
        std::string strIp;
        uint16_t nPort = 0;
        bool operator==(const ST_LoginServer&) const = default;
    };

    std::vector<ST_LoginServer> aLoginServers;  // in button order, each once
    std::string strUpdateAddress;  // as the scene holds it
    std::string strUpdateHost;
    uint16_t nUpdatePort = 0;
    std::string strUpdatePath;  // starts and ends with "/"
    std::string strVersion;
    std::string strInfoFile;

    // None, with the reason, for a text that is not a scene, a scene without the data hub or
    // without a server button, or an update address that is not plain http://host:port/path/.
    static std::optional<DemoScene> Parse(std::string_view json, std::string& error);
    static std::optional<DemoScene> Read(const std::filesystem::path& file, std::string& error);
};

}  // namespace demo
