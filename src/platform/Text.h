#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Vector.h"
#include "platform/text/TextStyle.h"

namespace platform {

// A text label. The game's texts for the player are 8-bit TCVN3 bytes; texts typed by the
// player or taken from the system are UTF-8. The flag tells the renderer which it holds.
class Text : public Component {
public:
    std::string text;
    bool isTcvn3 = true;
    Color color;
    int32_t fontSize = 14;
    bool richText = false;
    std::string fontPath;
    // Where the text sits in its rectangle: 0 upper left .. 8 lower right, row by row.
    int32_t alignment = 0;
    // The icons a rich text shows for <sprite=N>, by index: pictures named as images name
    // theirs, from the open bundles or the asset folder. An empty path leaves its index blank.
    std::vector<std::string> spritePaths;
    // What the view resolved spritePaths into, and the paths it resolved: they resolve again
    // only when the paths change, so a steady frame costs one compare.
    ST_SpriteSheet sprites;
    std::vector<std::string> resolvedSpritePaths;

    void SetText(std::string value, bool tcvn3 = true) {
        text = std::move(value);
        isTcvn3 = tcvn3;
    }
    // A TCVN3 text as a scene file writes it: scene files are UTF-8, so each byte of the text
    // is written as the character of that code (U+0000..U+00FF, "\u00b5" for 0xB5). A
    // character beyond U+00FF has no byte and becomes '?'.
    void SetTcvn3Text(const std::string& sceneText);
};

}  // namespace platform
