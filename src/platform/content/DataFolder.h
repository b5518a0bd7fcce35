#pragma once

#include <string>

namespace platform {

// The persistent data folder: what the client keeps between runs (content cache, remembered
// login). $XDG_DATA_HOME/<app name> by default, ~/.local/share/<app name> when that is unset
// or not absolute, the app name being Application::Name(); a platform option of the client
// may set another folder.
class DataFolder {
public:
    static void SetOverride(std::string folder);  // empty: back to the default
    // Without a trailing separator; callers add "/" + their names.
    static std::string Path();
    // The default rule on given environment values: $XDG_DATA_HOME/<app> when it is absolute
    // (a relative value is invalid and ignored), else $HOME/.local/share/<app>, else <app>
    // beside the working folder; without a name, the folder itself (the working folder for
    // the last).
    static std::string Default(const std::string& appName, const char* xdgDataHome, const char* home);
};

}  // namespace platform
