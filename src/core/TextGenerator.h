#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// How a label lays out its text; the interface toolkit fills it from the label it measures for.
struct ST_TextGenerationSettings {
    std::string strFont;
    int32_t nFontSize = 0;
    float fLineSpacing = 1.0f;
    float fScaleFactor = 1.0f;
    bool bRichText = false;
    float fWrapWidth = 0.0f;  // 0: one line, no wrapping
};

// Measures label text for the head displays and the description panels. The game holds one,
// shared through the record pool; the interface toolkit supplies the real measurement. An
// implementation keeps nothing a caller relies on between calls.
class TextGenerator {
public:
    virtual ~TextGenerator() = default;
    // Preferred size of an 8-bit text under the settings, in canvas units.
    virtual float GetPreferredWidth(std::string_view strText, const ST_TextGenerationSettings& settings) = 0;
    virtual float GetPreferredHeight(std::string_view strText, const ST_TextGenerationSettings& settings) = 0;
};
