// demotables SCENE UPDATE_FOLDER WORK_FOLDER: makes the demo's update folder: the 27 game
// tables packed into their movable text bundles, and the update info file that lists them,
// named and versioned as the client's first scene SCENE expects. A bundle whose bytes did not
// change keeps its file and so its version; a changed one gets a version above every earlier
// one, so that a client's content cache never keeps stale tables.
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/MainDataDef.h"
#include "data/RecordJsonWriter.h"
#include "democontent/DemoScene.h"
#include "democontent/DemoTables.h"
#include "democontent/DemoText.h"
#include "platform/content/BundlePacker.h"

namespace {

namespace fs = std::filesystem;

bool Write(const fs::path& file, const std::string& text) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Packs into a scratch file and replaces the bundle only when the bytes differ.
bool PackKeepingUnchanged(const fs::path& source, const fs::path& bundle) {
    const fs::path fresh = bundle.string() + ".new";
    if (!platform::BundlePacker::Pack(source, fresh)) return false;
    std::error_code ec;
    if (fs::exists(bundle, ec) && ReadAll(bundle) == ReadAll(fresh)) return fs::remove(fresh, ec);
    fs::rename(fresh, bundle, ec);
    return !ec;
}

// Seconds since 2024 of the bundle's last change: later changes give larger versions.
int32_t VersionOf(const fs::path& bundle) {
    struct stat st {};
    if (::stat(bundle.c_str(), &st) != 0) return 1;
    const int64_t seconds = static_cast<int64_t>(st.st_mtime) - 1704067200;
    return static_cast<int32_t>(std::clamp<int64_t>(seconds, 1, INT32_MAX));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: demotables SCENE UPDATE_FOLDER WORK_FOLDER\n");
        return 2;
    }
    std::string error;
    const std::optional<demo::DemoScene> scene = demo::DemoScene::Read(argv[1], error);
    if (!scene) {
        std::fprintf(stderr, "Loi demotables %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    const fs::path update = argv[2], work = argv[3];
    std::error_code ec;
    fs::remove_all(work, ec);
    const std::vector<demo::DemoTables::ST_Table> tables = demo::DemoTables::Tables();
    if (demo::DemoText::Misses() != 0) {
        std::fprintf(stderr, "Loi demotables: a text has a character that TCVN3 cannot hold\n");
        return 1;
    }
    constexpr std::string_view prefix = "Assets/AssetBundles/";
    for (const auto& t : tables)
        if (!Write(work / std::string(t.strBundle) / std::string(t.strAssetPath.substr(prefix.size())), t.strJson))
            return 1;

    MainDataDef::ST_InfoUpdateGameData info;
    info.strVersion = scene->strVersion;
    fs::create_directories(update, ec);
    for (std::string_view name : demo::DemoTables::Bundles()) {
        const fs::path bundle = update / std::string(name);
        if (!PackKeepingUnchanged(work / std::string(name), bundle)) return 1;
        MainDataDef::ST_InfoUpdateGameDataAB record;
        record.strName = std::string(name);
        record.nVersion = VersionOf(bundle);
        record.nSize = static_cast<int32_t>(std::max<uintmax_t>(fs::file_size(bundle, ec) / 1024, 1));
        info.stInfoUpdateGameDataMovable.aStInfoUpdateGameDataTextAsset.push_back(record);
    }
    return Write(update / scene->strInfoFile, RecordJsonWriter::Write(info)) ? 0 : 1;
}
