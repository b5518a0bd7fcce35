#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderTypes.h"
#include "platform/text/ITextMeasure.h"
#include "platform/text/RichText.h"
#include "platform/text/TextStyle.h"

struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace platform {

class RenderTarget;
class TextureCache;

// Text through SDL_ttf with a font that holds the Vietnamese letters. Glyphs are rendered once
// per size and code point and then copied, so a label drawn every frame costs copies only and
// measuring and drawing agree to the pixel.
class TextRenderer final : public ITextMeasure {
public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr int kMinFontSize = 1;
    static constexpr int kMaxFontSize = 256;

    TextRenderer(RenderTarget& target, TextureCache& textures, std::filesystem::path fontPath = kDefaultFont);
    ~TextRenderer() override;
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool HasFont() const;
    using ITextMeasure::Measure;
    ST_TextSize Measure(std::string_view text, EN_TEXT_ENCODING encoding, int fontSize, bool richText,
                        const ST_SpriteSheet* sprites) override;
    // Draws into a rectangle in pixels (top-left origin); text beyond it is not clipped.
    void Draw(std::string_view text, const ST_TextStyle& style, const RectF& pixelRect);

private:
    struct Glyph {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int advance = 0;
    };
    struct Line {
        uint32_t firstRun = 0;
        uint32_t endRun = 0;
        float width = 0.0f;
    };

    TTF_Font* FontFor(int size);
    const Glyph* GlyphFor(int size, char32_t cp);
    int ClampSize(int size) const;
    // Fills m_runs and m_lines for the text (converted into m_utf8); returns the line height.
    float Layout(std::string_view text, EN_TEXT_ENCODING encoding, int size, bool richText, Color base,
                 const ST_SpriteSheet* sprites);
    float RunWidth(const ST_TextRun& run, int size, float lineHeight, const ST_SpriteSheet* sprites);
    void DrawSprite(const ST_TextSprite& sprite, const ST_TextStyle& style, float x, float y, float width,
                    float lineHeight);

    RenderTarget& m_target;
    TextureCache& m_textures;
    std::filesystem::path m_fontPath;
    bool m_fontMissing = false;
    std::unordered_map<int, TTF_Font*> m_fonts;
    std::unordered_map<uint64_t, Glyph> m_glyphs;
    std::string m_utf8;
    std::vector<ST_TextRun> m_runs;
    std::vector<Line> m_lines;
};

}  // namespace platform
