#include "platform/content/DataFolder.h"

#include <cstdlib>

namespace platform {

namespace {

struct DataFolderState {
    std::string appName = "client";
    std::string override;
};

DataFolderState& State() {
    static DataFolderState state;
    return state;
}

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

void DataFolder::SetAppName(std::string appName) { State().appName = std::move(appName); }

void DataFolder::SetOverride(std::string folder) { State().override = std::move(folder); }

std::string DataFolder::Path() {
    const DataFolderState& s = State();
    std::string base;
    if (!s.override.empty()) {
        base = s.override;
    } else {
        // The XDG rule: a relative value is invalid and is ignored.
        std::string xdg = Env("XDG_DATA_HOME");
        base = !xdg.empty() && xdg.front() == '/' ? xdg + "/" + s.appName
                                                   : Env("HOME") + "/.local/share/" + s.appName;
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base;
}

}  // namespace platform
