/*
 * Lays out and draws text with SDL_ttf, from glyph textures cached by size and code point. Measure
 * and Draw both go through Layout, which converts the text to UTF-8, splits it into runs and
 * groups the runs into lines with their widths. The text, run and line buffers are members that
 * each Layout call refills, so Draw has to finish with them before the next Layout. Fonts open on
 * demand, and one failure to open turns text off for the life of the object.
 */
#include "platform/sdl/TextRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/sdl/RenderTarget.h"
#include "platform/sdl/SdlRuntime.h"
#include "platform/sdl/TextureCache.h"
#include "platform/text/Tcvn3.h"
#include "platform/text/Utf8.h"

namespace platform {

namespace {

// Code points that take no room: controls and the soft hyphen, which fonts leave empty.
bool IsInvisible(char32_t cp) { return cp < 0x20 || cp == 0x7F || cp == 0xAD || cp == 0xFEFF || cp == 0x200B; }

// Cuts plain text at each newline into the same runs that rich text gives. "ab\n\nc" becomes text
// (0,2), break, break, text (4,1): an empty stretch adds no text run, but its break still counts
// as a line.
void SplitPlain(std::string_view text, Color color, std::vector<ST_TextRun>& out) {
    out.clear();
    size_t start = 0;
    // Runs one step past the last character, so the text after the final newline is also emitted.
    for (size_t pos = 0; pos <= text.size(); ++pos) {
        if (pos < text.size() && text[pos] != '\n') continue;
        if (pos > start) {
            ST_TextRun run;
            run.begin = static_cast<uint32_t>(start);
            run.length = static_cast<uint32_t>(pos - start);
            run.color = color;
            out.push_back(run);
        }
        if (pos < text.size()) {
            ST_TextRun br;
            br.kind = EN_TEXT_RUN_KIND::LineBreak;
            out.push_back(br);
        }
        start = pos + 1;
    }
}

// Without a set the label's icons are unknown: each keeps the square a glyph-sized icon most
// often takes, so a tooltip measured that way is not cut short.
float SpriteAdvance(const ST_TextRun& run, float lineHeight, const ST_SpriteSheet* sprites) {
    // Drawing takes its advance from here as well, so an unknown icon leaves the same gap that was
    // measured.
    return sprites ? sprites->Advance(run.sprite, lineHeight) : lineHeight;
}

}  // namespace

TextRenderer::TextRenderer(RenderTarget& target, TextureCache& textures, std::filesystem::path fontPath)
    : m_target(target), m_textures(textures), m_fontPath(std::move(fontPath)) {
    // The buffers keep their capacity between calls, so a steady screen does not allocate for
    // every label.
    m_utf8.reserve(1024);
    m_runs.reserve(64);
    m_lines.reserve(16);
}

// Textures belong to the target's renderer, so this object has to be destroyed while that renderer
// still exists.
TextRenderer::~TextRenderer() {
    for (auto& [key, glyph] : m_glyphs)
        if (glyph.texture) SDL_DestroyTexture(glyph.texture);
    for (auto& [size, font] : m_fonts)
        if (font) TTF_CloseFont(font);
}

// Measure and Draw both clamp before Layout, so an odd size such as 0 becomes 1 in both and they
// share the same cached glyphs.
int TextRenderer::ClampSize(int size) const { return std::clamp(size, kMinFontSize, kMaxFontSize); }

// Asks by really opening a font, which then stays cached; the const_cast is there because FontFor
// fills the cache.
bool TextRenderer::HasFont() const { return const_cast<TextRenderer*>(this)->FontFor(14) != nullptr; }

TTF_Font* TextRenderer::FontFor(int size) {
    // Set by the first failure at whatever size, and from then on fonts already open are not
    // returned either.
    if (m_fontMissing) return nullptr;
    if (auto it = m_fonts.find(size); it != m_fonts.end()) return it->second;
    // Fonts need TTF_Init first. If the runtime was started earlier, this just returns that first
    // result and the false argument has no effect.
    if (!SdlRuntime::Init(false)) {
        m_fontMissing = true;
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(m_fontPath.string().c_str(), size);
    if (!font) {
        // One line for the missing font, not one a frame: text then draws and measures as empty.
        Log::Line("Loi TextRenderer OpenFont ", m_fontPath.string(), " ", TTF_GetError());
        m_fontMissing = true;
        return nullptr;
    }
    m_fonts.emplace(size, font);
    return font;
}

const TextRenderer::Glyph* TextRenderer::GlyphFor(int size, char32_t cp) {
    // Size in the high half, code point in the low half: size 14 with 'A' (0x41) gives
    // 0x0000000E00000041, so no two pairs share a key.
    const uint64_t key = (static_cast<uint64_t>(size) << 32) | static_cast<uint64_t>(cp);
    if (auto it = m_glyphs.find(key); it != m_glyphs.end()) return &it->second;
    TTF_Font* font = FontFor(size);
    if (!font) return nullptr;
    // Text from other players and the server can name any code point at any size: past a
    // bound the cache starts again rather than grow without end. The game's own texts need
    // a few hundred glyphs, so a steady screen never reaches it.
    constexpr size_t kMaxGlyphs = 4096;
    // Clearing ends every Glyph pointer handed out before. RunWidth and Draw are written for this:
    // they finish with one glyph before asking for the next, and neither keeps a pointer.
    if (m_glyphs.size() >= kMaxGlyphs) {
        for (auto& [oldKey, oldGlyph] : m_glyphs)
            if (oldGlyph.texture) SDL_DestroyTexture(oldGlyph.texture);
        m_glyphs.clear();
    }
    Glyph glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    // If the metrics fail the advance stays 0, so the glyph takes no room in measuring or drawing.
    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), &minX, &maxX, &minY, &maxY, &advance) == 0)
        glyph.advance = advance;
    // A space has nothing to draw, so it is cached with its advance and no texture.
    if (cp != ' ') {
        const SDL_Color white{255, 255, 255, 255};
        // Rendered in white so that one texture serves all colours: the colour mod in Draw
        // multiplies white by the run's colour.
        if (SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(cp), white)) {
            glyph.texture = SDL_CreateTextureFromSurface(m_target.NativeRenderer(), surface);
            glyph.width = surface->w;
            glyph.height = surface->h;
            SDL_FreeSurface(surface);
            if (glyph.texture) SDL_SetTextureBlendMode(glyph.texture, SDL_BLENDMODE_BLEND);
        }
    }
    // A glyph that could not be rendered is stored too, so it is not tried again on each frame.
    // The pointer survives later inserts, because unordered_map does not move its elements when it
    // grows.
    return &m_glyphs.emplace(key, glyph).first->second;
}

// Adds up plain advances without kerning, exactly as Draw moves its pen; change one and the other
// has to follow, or aligned text shifts. A line break has no width.
float TextRenderer::RunWidth(const ST_TextRun& run, int size, float lineHeight, const ST_SpriteSheet* sprites) {
    if (run.kind == EN_TEXT_RUN_KIND::Sprite) return SpriteAdvance(run, lineHeight, sprites);
    if (run.kind != EN_TEXT_RUN_KIND::Text) return 0.0f;
    const std::string_view text = std::string_view(m_utf8).substr(run.begin, run.length);
    float width = 0.0f;
    for (size_t pos = 0; pos < text.size();) {
        const char32_t cp = Utf8::Next(text, pos);
        if (IsInvisible(cp)) continue;
        if (const Glyph* g = GlyphFor(size, cp)) width += static_cast<float>(g->advance);
    }
    return width;
}

// For "a\nb" the runs are text, break, text and the lines are [0,1) and [2,3): endRun is exclusive
// and the break belongs to neither line. Runs hold offsets into m_utf8, not pointers, so m_utf8
// must stay as it is while they are in use.
float TextRenderer::Layout(std::string_view text, EN_TEXT_ENCODING encoding, int size, bool richText, Color base,
                           const ST_SpriteSheet* sprites) {
    m_utf8.clear();
    m_lines.clear();
    if (encoding == EN_TEXT_ENCODING::Tcvn3) Tcvn3::AppendUtf8(text, m_utf8);
    else m_utf8.append(text);
    if (richText) RichText::Parse(m_utf8, base, m_runs);
    else SplitPlain(m_utf8, base, m_runs);
    TTF_Font* font = FontFor(size);
    // Without a font the result is 0 with no lines, which makes Measure return an empty size and
    // Draw return early.
    if (!font) return 0.0f;
    const float lineHeight = static_cast<float>(TTF_FontLineSkip(font));
    Line line;
    for (uint32_t i = 0; i < m_runs.size(); ++i) {
        if (m_runs[i].kind == EN_TEXT_RUN_KIND::LineBreak) {
            line.endRun = i;
            m_lines.push_back(line);
            line = Line{i + 1, i + 1, 0.0f};
            continue;
        }
        line.width += RunWidth(m_runs[i], size, lineHeight, sprites);
    }
    line.endRun = static_cast<uint32_t>(m_runs.size());
    // Empty text has no lines and so no height, while a lone "\n" has two: one closed by the break
    // and the empty one after it.
    if (!m_utf8.empty()) m_lines.push_back(line);
    return lineHeight;
}

ST_TextSize TextRenderer::Measure(std::string_view text, EN_TEXT_ENCODING encoding, int fontSize, bool richText,
                                  const ST_SpriteSheet* sprites) {
    const float lineHeight = Layout(text, encoding, ClampSize(fontSize), richText, Color{}, sprites);
    ST_TextSize size;
    for (const Line& line : m_lines) size.width = std::max(size.width, line.width);
    size.height = lineHeight * static_cast<float>(m_lines.size());
    return size;
}

void TextRenderer::DrawSprite(const ST_TextSprite& sprite, const ST_TextStyle& style, float x, float y, float width,
                              float lineHeight) {
    SDL_Texture* texture = m_textures.Native(sprite.texture);
    int texW = 0, texH = 0;
    if (!texture || !m_textures.Size(sprite.texture, texW, texH)) return;
    // The set's rectangles come from the scene: only the part inside the texture is cut.
    const RectI& r = sprite.rect;
    // Worked out in 64 bits because x + w from the scene can pass the int range. Each far edge is
    // clamped from its near edge upward, so a negative size comes out empty and is skipped.
    const int64_t x0 = std::clamp<int64_t>(r.x, 0, texW), y0 = std::clamp<int64_t>(r.y, 0, texH);
    const int64_t x1 = std::clamp<int64_t>(static_cast<int64_t>(r.x) + r.w, x0, texW);
    const int64_t y1 = std::clamp<int64_t>(static_cast<int64_t>(r.y) + r.h, y0, texH);
    if (x1 <= x0 || y1 <= y0) return;
    // The rectangle counts y from the bottom of the texture and SDL from the top. With a 64 pixel
    // high texture, y = 0 and h = 16 give y1 = 16 and a source top of 48, the lowest 16 rows.
    const SDL_Rect src{static_cast<int>(x0), static_cast<int>(texH - y1), static_cast<int>(x1 - x0),
                       static_cast<int>(y1 - y0)};
    const SDL_FRect dst{x, y, width, lineHeight};
    // Colour and alpha mods stay on a texture between draws, so both are set each time. The icon
    // keeps its own colours and takes just the style's alpha.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, ColorChannelToByte(style.color.a));
    SDL_RenderCopyF(m_target.NativeRenderer(), texture, &src, &dst);
}

void TextRenderer::Draw(std::string_view text, const ST_TextStyle& style, const RectF& rect) {
    const int size = ClampSize(style.fontSize);
    const float lineHeight = Layout(text, style.encoding, size, style.richText, style.color, style.sprites);
    if (lineHeight == 0.0f || m_lines.empty()) return;
    const int align = static_cast<int>(style.align);
    // Alignment is a 3 by 3 grid counted row by row: 5 gives column 2 and row 1, right aligned and
    // vertically centred.
    const int column = align % 3;
    const int row = align / 3;
    const float blockHeight = lineHeight * static_cast<float>(m_lines.size());
    float y = rect.y;
    if (row == 1) y = rect.y + (rect.h - blockHeight) * 0.5f;
    if (row == 2) y = rect.y + rect.h - blockHeight;
    SDL_Renderer* renderer = m_target.NativeRenderer();
    for (const Line& line : m_lines) {
        float x = rect.x;
        // Each line is aligned by its own width: a 40 pixel line in a 100 pixel rectangle starts
        // 30 pixels in. A line wider than the rectangle sticks out equally on both sides.
        if (column == 1) x = rect.x + (rect.w - line.width) * 0.5f;
        if (column == 2) x = rect.x + rect.w - line.width;
        // Starts on a whole pixel, so glyph textures are copied one to one rather than smeared
        // over two pixels.
        x = std::round(x);
        const float lineY = std::round(y);
        for (uint32_t i = line.firstRun; i < line.endRun; ++i) {
            const ST_TextRun& run = m_runs[i];
            if (run.kind == EN_TEXT_RUN_KIND::Sprite) {
                const float width = SpriteAdvance(run, lineHeight, style.sprites);
                // Without a sprite set nothing is drawn, but the pen still moves by the width that
                // Layout counted.
                if (width > 0.0f && style.sprites)
                    DrawSprite(style.sprites->sprites[static_cast<size_t>(run.sprite)], style, x, lineY, width,
                               lineHeight);
                x += width;
                continue;
            }
            if (run.kind != EN_TEXT_RUN_KIND::Text) continue;
            const Uint8 r = ColorChannelToByte(run.color.r);
            const Uint8 g = ColorChannelToByte(run.color.g);
            const Uint8 b = ColorChannelToByte(run.color.b);
            const Uint8 a = ColorChannelToByte(run.color.a);
            const std::string_view part = std::string_view(m_utf8).substr(run.begin, run.length);
            for (size_t pos = 0; pos < part.size();) {
                const char32_t cp = Utf8::Next(part, pos);
                if (IsInvisible(cp)) continue;
                const Glyph* glyph = GlyphFor(size, cp);
                if (!glyph) continue;
                if (glyph->texture) {
                    // The texture is shared by all text of this size, so the run's colour has to
                    // be set again before each copy.
                    SDL_SetTextureColorMod(glyph->texture, r, g, b);
                    SDL_SetTextureAlphaMod(glyph->texture, a);
                    const SDL_FRect dst{x, lineY, static_cast<float>(glyph->width), static_cast<float>(glyph->height)};
                    SDL_RenderCopyF(renderer, glyph->texture, nullptr, &dst);
                }
                // Moves on even when there is no texture, which is how spaces and glyphs that
                // failed to render keep their measured room.
                x += static_cast<float>(glyph->advance);
            }
        }
        y += lineHeight;
    }
}

}  // namespace platform
