#pragma once

#include <memory>
#include <string_view>

#include "core/TextGenerator.h"
#include "platform/text/ITextMeasure.h"

// The record pool's text generator over the platform's text measurement: the game's 8-bit
// TCVN3 texts measured in the label's font size. Sizes are canvas units, as the head displays
// and description panels lay out in.
class PlatformTextGenerator final : public TextGenerator {
public:
    // The generator the pool is made with: this adapter while the client's renderer measures
    // text, none otherwise (tests and runs without a renderer keep the pool's zero-width one).
    static std::unique_ptr<TextGenerator> Make();

    // measure null: whichever measurer the client has installed at the time of each call, so
    // a generator that outlives the renderer measures 0 rather than reading a freed one.
    explicit PlatformTextGenerator(platform::ITextMeasure* measure = nullptr) : m_pMeasure(measure) {}

    float GetPreferredWidth(std::string_view strText, const ST_TextGenerationSettings& settings) override;
    float GetPreferredHeight(std::string_view strText, const ST_TextGenerationSettings& settings) override;

private:
    platform::ST_TextSize Measure(std::string_view strText, const ST_TextGenerationSettings& settings, float& fScale);

    platform::ITextMeasure* m_pMeasure;
};
