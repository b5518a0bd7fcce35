#include "core/PlatformTextGenerator.h"

#include <cmath>

#include "platform/view/TextMeasurement.h"

namespace {

// Fonts above this are not drawn either; a wild setting must not ask the font for more.
constexpr float MAX_FONT_PIXELS = 256.0f;

}  // namespace

std::unique_ptr<TextGenerator> PlatformTextGenerator::Make() {
    if (!platform::TextMeasurement::Current()) return nullptr;
    return std::make_unique<PlatformTextGenerator>();
}

platform::ST_TextSize PlatformTextGenerator::Measure(std::string_view strText,
                                                     const ST_TextGenerationSettings& settings, float& fScale) {
    platform::ITextMeasure* measure = m_pMeasure ? m_pMeasure : platform::TextMeasurement::Current();
    fScale = settings.fScaleFactor > 0 && std::isfinite(settings.fScaleFactor) ? settings.fScaleFactor : 1.0f;
    if (!measure || settings.nFontSize <= 0 || strText.empty()) return {};
    // Measured at the pixel size the label is drawn at, then brought back to canvas units.
    const float px = std::min(std::round(static_cast<float>(settings.nFontSize) * fScale), MAX_FONT_PIXELS);
    if (px < 1.0f) return {};
    return measure->Measure(strText, platform::EN_TEXT_ENCODING::Tcvn3, static_cast<int>(px), settings.bRichText);
}

float PlatformTextGenerator::GetPreferredWidth(std::string_view strText, const ST_TextGenerationSettings& settings) {
    float scale = 1.0f;
    return Measure(strText, settings, scale).width / scale;
}

float PlatformTextGenerator::GetPreferredHeight(std::string_view strText, const ST_TextGenerationSettings& settings) {
    float scale = 1.0f;
    const platform::ST_TextSize size = Measure(strText, settings, scale);
    float height = size.height / scale;
    if (settings.fLineSpacing > 0 && std::isfinite(settings.fLineSpacing)) height *= settings.fLineSpacing;
    // A wrapped label is as many lines tall as its one-line width fills its wrap width.
    const float width = size.width / scale;
    if (settings.fWrapWidth > 0 && width > settings.fWrapWidth) height *= std::ceil(width / settings.fWrapWidth);
    return height;
}
