/*
 * Decodes a scene text code point by code point into single bytes, then marks the label as holding
 * TCVN3.
 */
#include "platform/Text.h"

#include "platform/text/Utf8.h"

namespace platform {

void Text::SetTcvn3Text(const std::string& sceneText) {
    text.clear();
    for (size_t pos = 0; pos < sceneText.size();) {
        const char32_t cp = Utf8::Next(sceneText, pos);
        text.push_back(cp <= 0xFF ? static_cast<char>(static_cast<uint8_t>(cp)) : '?');
    }
    isTcvn3 = true;
}

}  // namespace platform
