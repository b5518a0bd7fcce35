#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace demo {

// The player's texts of the demo content are written here in UTF-8 and stored as the game
// stores them: TCVN3 bytes, one character a byte.
class DemoText {
public:
    DemoText() = delete;

    // None when a character has no TCVN3 byte, so that a text that would show wrong is
    // caught when the content is made, not when it is looked at.
    static std::optional<std::string> ToTcvn3(std::string_view utf8);
    // A character without a byte becomes '?' and is counted, so that a generator can refuse
    // content with such a text.
    static std::string Tcvn3(std::string_view utf8);
    static size_t Misses();
};

}  // namespace demo
