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

}  // namespace

void DataFolder::SetAppName(std::string appName) { State().appName = std::move(appName); }

void DataFolder::SetOverride(std::string folder) { State().override = std::move(folder); }

std::string DataFolder::Path() {
    const DataFolderState& s = State();
    std::string base;
    if (!s.override.empty()) {
        base = s.override;
    } else {
        base = Default(s.appName, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base;
}

std::string DataFolder::Default(const std::string& appName, const char* xdgDataHome, const char* home) {
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/" + appName;
    if (home && home[0] == '/') return std::string(home) + "/.local/share/" + appName;
    return appName;
}

}  // namespace platform
