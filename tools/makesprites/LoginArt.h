#pragma once

#include <filesystem>

namespace paint {

// The login screens' pictures, painted under their resource paths below a folder
// ("Ui/Nut/Vang" becomes FOLDER/Ui/Nut/Vang.png).
class LoginArt {
public:
    LoginArt() = delete;
    static bool Paint(const std::filesystem::path& folder);
};

}  // namespace paint
