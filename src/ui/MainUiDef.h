#pragma once

#include <string_view>

// Constants of the interface root. Never instantiated.
class MainUiDef {
public:
    MainUiDef() = delete;

    // The interface's bundles packed with the application lie in this folder of the read-only
    // asset folder (the character list's, the mini-maps').
    static constexpr std::string_view STA_UI_FOLDER = "Ui/";
};
