#pragma once

#include <filesystem>

namespace paint {

// The game screen's panels: the status panel with its bars, mode buttons and the ten
// portraits, the mini-map frame, the menu buttons, the revive box, the dialog, the chat box,
// the bag and chest with their grids, the item icon, the item popup's backdrop and the
// character sheet with its board, painted under their resource paths below a folder.
class PanelArt {
public:
    PanelArt() = delete;
    static bool Paint(const std::filesystem::path& folder);
};

}  // namespace paint
