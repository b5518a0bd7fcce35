/*
 * Chooses the persistent data folder: a non-empty override kept in a function-local static wins,
 * otherwise the rule over the environment applies, evaluated anew on each call.
 */
#include "platform/content/DataFolder.h"

#include <cstdlib>

#include "platform/Application.h"

namespace platform {

namespace {

std::string& Override() {
    static std::string folder;
    return folder;
}

}  // namespace

void DataFolder::SetOverride(std::string folder) { Override() = std::move(folder); }

// Trailing slashes are cut, but a lone "/" stays: "/srv/data//" gives "/srv/data".
std::string DataFolder::Path() {
    std::string base = Override();
    if (base.empty()) base = Default(Application::Name(), std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base;
}

std::string DataFolder::Default(const std::string& appName, const char* xdgDataHome, const char* home) {
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/" + appName;
    if (home && home[0] == '/') return std::string(home) + "/.local/share/" + appName;
    return appName.empty() ? "." : appName;
}

}  // namespace platform
