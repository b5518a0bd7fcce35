// devserver: the client's servers on one machine, for development. See Help() below.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "data/MainDataDef.h"
#include "democontent/DemoScene.h"
#include "devlink/HttpFolderServer.h"
#include "devserver/DevServer.h"

namespace {

// The signal handler does nothing but set this flag; Run is given it and the shutdown happens in
// main.
std::atomic<bool> g_bStop{false};

void OnSignal(int) { g_bStop.store(true); }

void Help() {
    std::puts(
        "usage: devserver --scene FIRST_SCENE.json --update UPDATE_FOLDER\n"
        "\n"
        "A development tool, not a game server: it runs the update server, the login servers\n"
        "and two game servers of the demo world in one process so that the client can be\n"
        "played on one machine. It listens on 127.0.0.1 only, keeps nothing on disk (accounts\n"
        "and characters last as long as the process), and checks no rule beyond what the demo\n"
        "needs: any well-formed account is let in, with no password stored or checked.\n"
        "\n"
        "The ports are those the first scene names: its server buttons give the login servers,\n"
        "its update address the update server, which serves UPDATE_FOLDER (the build's\n"
        "update folder). The game servers take ports the system picks; the login server\n"
        "tells the client where they are.\n"
        "\n"
        "Exit status: 0 after SIGINT or SIGTERM, 2 for wrong arguments or scene, 3 when a\n"
        "port is already taken.");
}

}  // namespace

int main(int argc, char** argv) {
    std::string scenePath, updatePath;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") return Help(), 0;
        // An option without a value, as the last argument, falls through to the unknown-argument
        // error. If an option is repeated, the last value counts.
        if (arg == "--scene" && i + 1 < argc) {
            scenePath = argv[++i];
        } else if (arg == "--update" && i + 1 < argc) {
            updatePath = argv[++i];
        } else {
            std::fprintf(stderr, "devserver: unknown argument %s (see --help)\n", arg.c_str());
            return 2;
        }
    }
    if (scenePath.empty() || updatePath.empty()) return Help(), 2;
    std::string error;
    const std::optional<demo::DemoScene> scene = demo::DemoScene::Read(scenePath, error);
    if (!scene) {
        std::fprintf(stderr, "devserver: %s: %s\n", scenePath.c_str(), error.c_str());
        return 2;
    }
    devserver::DevServer::ST_Config config;
    for (const demo::DemoScene::ST_LoginServer& s : scene->aLoginServers) {
        if (s.strIp != "127.0.0.1") {
            std::fprintf(stderr, "devserver: the scene names the login server %s; this tool serves 127.0.0.1 only\n",
                         s.strIp.c_str());
            return 2;
        }
        config.aLoginPorts.push_back(s.nPort);
    }
    if (scene->strUpdateHost != "127.0.0.1" && scene->strUpdateHost != "localhost") {
        std::fprintf(stderr, "devserver: the scene's update address %s is not on this machine\n",
                     scene->strUpdateAddress.c_str());
        return 2;
    }
    // Checked before a port is opened, so an update folder that was not built ends with status 2
    // and a hint, not with a client that fails to update.
    if (!std::filesystem::is_regular_file(std::filesystem::path(updatePath) / scene->strInfoFile)) {
        std::fprintf(stderr, "devserver: %s holds no %s; build the update_folder target first\n", updatePath.c_str(),
                     scene->strInfoFile.c_str());
        return 2;
    }

    devlink::HttpFolderServer update(updatePath, scene->strUpdatePath + std::string(MainDataDef::GAME_DATA_FOLDER),
                                     scene->nUpdatePort);
    // A constructor returns no result, so a port it could not take shows only here.
    if (!update.Listening()) {
        std::fprintf(stderr, "devserver: the update server's port %u is already taken\n", scene->nUpdatePort);
        return 3;
    }
    devserver::DevServer server;
    if (!server.Start(config, error)) {
        std::fprintf(stderr, "devserver: %s\n", error.c_str());
        return 3;
    }
    // Installed once both servers have started; until then a signal ends the process in the
    // default way.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // By default, writing to a connection the client has closed would raise SIGPIPE and end the
    // whole process; ignored, the write just fails with an error.
    std::signal(SIGPIPE, SIG_IGN);
    std::printf("devserver: update %s, login", scene->strUpdateAddress.c_str());
    for (size_t i = 0; i < config.aLoginPorts.size(); ++i) std::printf(" 127.0.0.1:%u", server.LoginPort(i));
    // The system picks these ports, so they can be printed only after Start.
    std::printf(", game 127.0.0.1:%u and 127.0.0.1:%u\n", server.GamePort(0), server.GamePort(1));
    // Output to a pipe or file is buffered in blocks, so without the flush a script waiting for
    // this line might not see it while Run is busy.
    std::fflush(stdout);
    // The main thread stays in this call while the servers work; the update server is stopped only
    // after it returns.
    server.Run(g_bStop);
    update.Stop();
    return 0;
}
