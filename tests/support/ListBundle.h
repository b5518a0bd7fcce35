#pragma once

// A character-list bundle for tests: the ten model templates and the info card, at the
// paths the list and the creation screen load them by, each model with two tappable parts and
// an animator that takes "AT" and "ST". Models are named after their template, so a test sees
// which one a character got.

#include <filesystem>
#include <string>

#include "platform/content/BundlePacker.h"
#include "support/ContentTestSupport.h"

namespace testsupport {

inline std::string ListModelTemplate(const std::string& strName) {
    std::string part = R"({"name": "@", "components": [{"type": "RectTransform", "sizeDelta": [40, 40]},
        {"type": "Image"}, {"type": "Button"}]})";
    auto named = [&](const char* n) {
        std::string p = part;
        p.replace(p.find('@'), 1, n);
        return p;
    };
    return R"({"objects": [{"name": ")" + strName +
           R"(", "components": [{"type": "RectTransform", "sizeDelta": [80, 160]},
        {"type": "Animator", "states": ["Idle", "Selected"], "transitions": ["*>Selected:AT", "*>Idle:ST"]}],
        "children": [)" +
           named("Dau") + ", " + named("Than") + "]}]}";
}

// Writes <assets>/Ui/prefab_ui_login_thanhcong; false when the bundle cannot be packed.
inline bool WriteListBundle(const std::filesystem::path& assets) {
    const std::filesystem::path source = assets / "list-bundle-source";
    const std::filesystem::path folder = source / "Prefab/Ui/Login/ThanhCong";
    for (const char* sex : {"Man", "Woman"})
        for (const char* series : {"Kim", "Moc", "Thuy", "Hoa", "Tho"}) {
            const std::string name = std::string("UiTC") + sex + series;
            contenttest::WriteFile(folder / sex / (name + ".prefab"), ListModelTemplate(name));
        }
    contenttest::WriteFile(folder / "UiTCTin.prefab", R"({"objects": [{"name": "UiTCTin",
        "components": [{"type": "RectTransform", "sizeDelta": [120, 60]}, {"type": "Image"}],
        "children": [{"name": "UiTCTTen", "components": [{"type": "Text"}]},
                     {"name": "UiTCTCap", "components": [{"type": "Text"}]},
                     {"name": "Khung", "components": [{"type": "Image"}]}]}]})");
    std::filesystem::create_directories(assets / "Ui");
    const bool ok = platform::BundlePacker::Pack(source, assets / "Ui/prefab_ui_login_thanhcong");
    std::filesystem::remove_all(source);
    return ok;
}

}  // namespace testsupport
