#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

#include "platform/SceneFile.h"

namespace platform {

// Reads scene and template descriptions (JSON). The format:
//   { "objects": [ { "name": "MainUi", "tag": "MainUi", "active": true,
//                    "position": [x, y, z], "scale": [x, y, z],
//                    "components": [ { "type": "MainUi", "m_goUiLogin": "MainUi/UiLogin" } ],
//                    "children": [ ... ] } ] }
// Component keys other than "type" are fields by their registered names. References are
// paths of object names from the file's roots ("MainUi/UiLogin"), null for none; a component
// reference names the object that carries the component. Bindings are lists of
//   { "target": "path", "component": "Type", "method": "Name", "arg": 1 | 1.5 | "text" }.
// A file with anything unknown or mistyped is refused whole with one "Loi Scene ..." line
// naming the file and the place; nothing of it is made. `refusal`, when given, receives that
// line's text after "Loi Scene ", so a caller can say why a scene it was asked for is missing.
class SceneDescription {
public:
    static std::shared_ptr<const SceneFile> Parse(std::string_view fileName, std::span<const uint8_t> bytes,
                                                  std::string* refusal = nullptr);
    static std::shared_ptr<const SceneFile> Parse(std::string_view fileName, std::string_view text,
                                                  std::string* refusal = nullptr);
    static std::shared_ptr<const SceneFile> ReadFile(const std::filesystem::path& path, std::string* refusal = nullptr);

    static constexpr size_t MAX_FILE_BYTES = 16u << 20;
    static constexpr size_t MAX_OBJECTS = 65536;
    static constexpr int32_t MAX_DEPTH = 64;
};

}  // namespace platform
