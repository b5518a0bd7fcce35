/*
 * Turns a DrawList into SDL calls in three passes, sprites, canvases and screen labels, so a later
 * pass paints over an earlier one. Pictures take their source texels through SourceRect and their
 * destination through SnapRect before SDL sees them. The canvas pass also records tap rectangles
 * in paint order, and these answer TopMostAt until the next Draw clears them. Frame sizes come
 * from the target, which refreshes them in BeginFrame, so BeginFrame has to run before Draw.
 */
#include "platform/sdl/FrameRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/RectLayout.h"
#include "platform/sdl/RenderTarget.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/TextureCache.h"

namespace platform {

namespace {

// A texture rectangle with the lower-left origin of the frame tables, turned into SDL's
// top-left origin and kept inside the texture so a bad table cannot read past it.
bool SourceRect(const RectI& source, int texW, int texH, SDL_Rect& out) {
    // A size of zero or less selects the whole texture, so a caller whose computed size may round
    // to zero has to test it first.
    if (source.w <= 0 || source.h <= 0) {
        out = SDL_Rect{0, 0, texW, texH};
        return texW > 0 && texH > 0;
    }
    // The width is capped at the texture's before the addition, which keeps a huge width out of
    // the sum.
    const int x0 = std::clamp(source.x, 0, texW);
    const int x1 = std::clamp(source.x + std::min(source.w, texW), 0, texW);
    // With texH 100, y 10 and h 30, top is 100 - 40 = 60 and bottom is 100 - 10 = 90, so 30 rows
    // are read from row 60.
    const int top = texH - std::clamp(source.y + std::min(source.h, texH), 0, texH);
    const int bottom = texH - std::clamp(source.y, 0, texH);
    out = SDL_Rect{x0, top, x1 - x0, bottom - top};
    // A source lying wholly outside the texture collapses to zero width or height here and is
    // refused.
    return out.w > 0 && out.h > 0;
}

// Edges rounded, not sizes truncated: neighbouring layers and panels then meet without a gap
// or an overlap whatever the scale.
SDL_Rect SnapRect(float x, float y, float w, float h) {
    // A rectangle at x 10.4 with w 10.4 runs from 10 to lround(20.8) = 21, and a neighbour
    // starting at 20.8 also begins at 21.
    const int left = static_cast<int>(std::lround(x));
    const int top = static_cast<int>(std::lround(y));
    return SDL_Rect{left, top, static_cast<int>(std::lround(x + w)) - left, static_cast<int>(std::lround(y + h)) - top};
}

// SDL keeps these modulations on the texture itself, so they are set before each copy; otherwise
// the tint of the previous draw sharing the texture would stick.
void ApplyColor(SDL_Texture* texture, const Color& c) {
    SDL_SetTextureColorMod(texture, ColorChannelToByte(c.r), ColorChannelToByte(c.g), ColorChannelToByte(c.b));
    SDL_SetTextureAlphaMod(texture, ColorChannelToByte(c.a));
}

}  // namespace

FrameRenderer::FrameRenderer(RenderTarget& target, TextureCache& textures, TextRenderer& text)
    : m_target(target), m_textures(textures), m_text(text) {
    m_order.reserve(4096);
    m_hits.reserve(512);
}

void FrameRenderer::Draw(const DrawList& list, const OrthoCamera& camera) {
    const float width = static_cast<float>(m_target.PixelWidth());
    const float height = static_cast<float>(m_target.PixelHeight());
    // Cleared once per frame, because all canvases add to the same list. Sprites and screen labels
    // add no tap targets.
    m_hits.clear();
    DrawSprites(list, camera, width, height);
    for (const DrawList::Canvas& canvas : list.Canvases()) DrawCanvas(list, canvas, width, height);
    for (const DrawList::ScreenLabel& label : list.ScreenLabels())
        m_text.Draw(list.Text(label.textBegin, label.textLength), label.style, label.pixelRect);
}

void FrameRenderer::DrawSprites(const DrawList& list, const OrthoCamera& camera, float width, float height) {
    const std::span<const ST_SpriteDraw> sprites = list.Sprites();
    // Indices are sorted instead of the sprites, which stay untouched in the list.
    m_order.resize(sprites.size());
    for (uint32_t i = 0; i < m_order.size(); ++i) m_order[i] = i;
    // The index is the last key, which makes the sort stable without a stable sort's buffer.
    std::sort(m_order.begin(), m_order.end(), [&](uint32_t l, uint32_t r) {
        const ST_SpriteDraw& a = sprites[l];
        const ST_SpriteDraw& b = sprites[r];
        // A grouped sprite competes by its group's order. In a group of order 5, members with
        // sortingOrder 1 and 9 both land after an ungrouped sprite of order 3 and before one of
        // order 6.
        const int aTop = a.sortingGroup ? a.sortingGroupOrder : a.sortingOrder;
        const int bTop = b.sortingGroup ? b.sortingGroupOrder : b.sortingOrder;
        if (aTop != bTop) return aTop < bTop;
        // Groups of equal order stay in separate runs; without this key their members would
        // interleave by sortingOrder.
        if (a.sortingGroup != b.sortingGroup) return a.sortingGroup < b.sortingGroup;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return l < r;
    });
    const float ppu = camera.ScreenPixelsPerUnit(height);
    // At a scale of zero each destination would be empty, so nothing is left to draw.
    if (ppu == 0.0f) return;
    SDL_Renderer* renderer = m_target.NativeRenderer();
    for (uint32_t index : m_order) {
        const ST_SpriteDraw& s = sprites[index];
        SDL_Texture* texture = m_textures.Native(s.texture);
        int texW = 0, texH = 0;
        SDL_Rect src;
        if (!texture || !m_textures.Size(s.texture, texW, texH) || !SourceRect(s.source, texW, texH, src)) continue;
        // A negative scale makes the size negative here, and the code below relies on that sign.
        const float unitsW = static_cast<float>(src.w) / OrthoCamera::kPixelsPerUnit * s.scale.x;
        const float unitsH = static_cast<float>(src.h) / OrthoCamera::kPixelsPerUnit * s.scale.y;
        // With position 5, pivot 0.25 and unitsW -2, xa is 5.5 and xb is 3.5: the sprite mirrors
        // about its position, and min picks 3.5 as the left edge.
        const float xa = s.position.x - s.pivot.x * unitsW;
        const float xb = xa + unitsW;
        const float ya = s.position.y - s.pivot.y * unitsH;
        const float yb = ya + unitsH;
        const Vec2 topLeft = camera.WorldToDrawPixels(Vec2{std::min(xa, xb), std::max(ya, yb)}, width, height);
        const SDL_Rect dst = SnapRect(topLeft.x, topLeft.y, std::fabs(unitsW) * ppu, std::fabs(unitsH) * ppu);
        // Skips sprites that round to nothing or lie entirely outside the frame.
        if (dst.w <= 0 || dst.h <= 0 || dst.x >= static_cast<int>(width) || dst.y >= static_cast<int>(height) ||
            dst.x + dst.w <= 0 || dst.y + dst.h <= 0)
            continue;
        // The destination is built from absolute sizes, so mirroring has to be passed as flags.
        int flip = SDL_FLIP_NONE;
        if (s.scale.x < 0.0f) flip |= SDL_FLIP_HORIZONTAL;
        if (s.scale.y < 0.0f) flip |= SDL_FLIP_VERTICAL;
        ApplyColor(texture, s.tint);
        SDL_RenderCopyEx(renderer, texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
}

void FrameRenderer::AddHit(uint32_t id, const RectF& drawRect, const RectF* clip, float height) {
    if (id == 0) return;
    // A masked target takes taps only where it can be seen.
    const RectF r = clip ? RectLayout::Intersect(drawRect, *clip) : drawRect;
    // Draw rectangles count y from the top, pointers from the bottom: at height 600, a target with
    // y 100 and h 50 is stored at y 450.
    m_hits.push_back(ST_HitRect{id, RectF{r.x, height - r.y - r.h, r.w, r.h}});
}

void FrameRenderer::DrawCanvas(const DrawList& list, const DrawList::Canvas& canvas, float width, float height) {
    (void)width;
    // Used for the font size; rectangles are converted by CanvasToDrawPixels from the same two
    // heights.
    const float scale = RectLayout::CanvasScale(height, canvas.referenceHeight);
    if (scale == 0.0f) return;
    SDL_Renderer* renderer = m_target.NativeRenderer();
    const std::span<const DrawList::UiItem> items = list.UiItems();
    // Items under one mask follow each other, so the renderer's clip changes only at a mask's
    // edges in the list.
    bool clipOn = false;
    SDL_Rect clipRect{0, 0, 0, 0};
    RectF clipPixels;
    for (uint32_t i = canvas.firstItem; i < canvas.endItem && i < items.size(); ++i) {
        const DrawList::UiItem& item = items[i];
        const RectF* clip = nullptr;
        if (item.clipped) {
            clipPixels = RectLayout::CanvasToDrawPixels(item.clip, height, canvas.referenceHeight);
            const SDL_Rect want = SnapRect(clipPixels.x, clipPixels.y, clipPixels.w, clipPixels.h);
            // An empty clip would switch SDL's clipping off: nothing of the item shows, nor
            // can it be tapped.
            if (want.w <= 0 || want.h <= 0) continue;
            if (!clipOn || want.x != clipRect.x || want.y != clipRect.y || want.w != clipRect.w ||
                want.h != clipRect.h) {
                clipRect = want;
                clipOn = true;
                SDL_RenderSetClipRect(renderer, &clipRect);
            }
            // Taps are cut by the unrounded mask and drawing by the snapped one, so their edges
            // may differ by up to half a pixel.
            clip = &clipPixels;
        } else if (clipOn) {
            clipOn = false;
            SDL_RenderSetClipRect(renderer, nullptr);
        }
        if (item.kind == EN_UI_ITEM_KIND::Image) {
            const ST_UiImageDraw& img = item.image;
            RectF r = RectLayout::CanvasToDrawPixels(img.rect, height, canvas.referenceHeight);
            // Recorded before the fill and texture checks, so an empty bar still takes taps over
            // its full rectangle.
            AddHit(img.hitId, r, clip, height);
            // NaN would pass through clamp and the test below, so a non-finite amount counts as
            // empty.
            const float fill = std::clamp(std::isfinite(img.fillAmount) ? img.fillAmount : 0.0f, 0.0f, 1.0f);
            if (fill <= 0.0f) continue;
            // The bar fills from the left: 200 pixels at 0.25 give a width of 50.
            const SDL_Rect dst = SnapRect(r.x, r.y, r.w * fill, r.h);
            SDL_Texture* texture = m_textures.Native(img.texture);
            int texW = 0, texH = 0;
            SDL_Rect src;
            // Without a usable picture the item becomes a plain box in its own colour.
            if (!texture || !m_textures.Size(img.texture, texW, texH) || !SourceRect(img.source, texW, texH, src)) {
                SDL_SetRenderDrawColor(renderer, ColorChannelToByte(img.color.r), ColorChannelToByte(img.color.g),
                                       ColorChannelToByte(img.color.b), ColorChannelToByte(img.color.a));
                SDL_RenderFillRect(renderer, &dst);
                continue;
            }
            // The filled part shows the matching part of the picture, not a squeezed whole.
            src.w = std::max(1, static_cast<int>(std::lround(static_cast<float>(src.w) * fill)));
            ApplyColor(texture, img.color);
            SDL_RenderCopy(renderer, texture, &src, &dst);
        } else if (item.kind == EN_UI_ITEM_KIND::RawImage) {
            const ST_UiRawImageDraw& raw = item.raw;
            RectF r = RectLayout::CanvasToDrawPixels(raw.rect, height, canvas.referenceHeight);
            AddHit(raw.hitId, r, clip, height);
            SDL_Texture* texture = m_textures.Native(raw.texture);
            int texW = 0, texH = 0;
            if (!texture || !m_textures.Size(raw.texture, texW, texH)) continue;
            // Coordinates are clamped, not wrapped: x 0.5 with w 1.0 gives 0.5 to 1.0, the right
            // half of the texture.
            const float u0 = std::clamp(raw.uvRect.x, 0.0f, 1.0f);
            const float u1 = std::clamp(raw.uvRect.x + raw.uvRect.w, 0.0f, 1.0f);
            const float v0 = std::clamp(raw.uvRect.y, 0.0f, 1.0f);
            const float v1 = std::clamp(raw.uvRect.y + raw.uvRect.h, 0.0f, 1.0f);
            const RectI texels{static_cast<int>(std::lround(std::min(u0, u1) * static_cast<float>(texW))),
                               static_cast<int>(std::lround(std::min(v0, v1) * static_cast<float>(texH))),
                               static_cast<int>(std::lround(std::fabs(u1 - u0) * static_cast<float>(texW))),
                               static_cast<int>(std::lround(std::fabs(v1 - v0) * static_cast<float>(texH)))};
            // Needed before SourceRect, which would take a zero size as the whole texture and show
            // the full picture for a vanishing sliver.
            if (texels.w <= 0 || texels.h <= 0) continue;
            SDL_Rect src;
            if (!SourceRect(texels, texW, texH, src)) continue;
            const SDL_Rect dst = SnapRect(r.x, r.y, r.w, r.h);
            ApplyColor(texture, raw.color);
            SDL_RenderCopy(renderer, texture, &src, &dst);
        } else {
            const ST_UiTextDraw& label = item.text;
            RectF r = RectLayout::CanvasToDrawPixels(label.rect, height, canvas.referenceHeight);
            AddHit(label.hitId, r, clip, height);
            ST_TextStyle style = label.style;
            // The list is const, so a copy of the style is scaled: size 20 at scale 1.5 becomes
            // 30.
            style.fontSize = static_cast<int>(std::lround(static_cast<float>(label.style.fontSize) * scale));
            m_text.Draw(list.Text(item.textBegin, item.textLength), style, r);
        }
    }
    // The clip stays set in the renderer, so a mask on the last item would otherwise cut the next
    // canvas and the labels.
    if (clipOn) SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace platform
