#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/RenderTypes.h"
#include "platform/text/TextStyle.h"

namespace platform {

// One world sprite. source is in texture pixels with the origin at the texture's lower-left
// corner and pivot a fraction of it from its lower-left corner, as the sprite frame tables
// give them; the sprite is source / 100 world units large times scale (a negative scale
// mirrors it). Sprites draw by sorting-group order, then group, then their own sorting order,
// and in the order they were added where all of these are equal.
struct ST_SpriteDraw {
    TextureHandle texture;
    RectI source;  // w or h 0: the whole texture
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position;
    Vec2 scale{1.0f, 1.0f};
    Color tint;
    uint32_t sortingGroup = 0;  // 0: not in a group; the sprite's own order places it
    int sortingGroupOrder = 0;
    int sortingOrder = 0;
};

// Interface items: rect in canvas units of the current canvas (lower-left origin, y up), as
// RectLayout::Resolve gives it. hitId other than 0 makes the item a target of taps, in the
// order drawn (a later item lies over an earlier one).
struct ST_UiImageDraw {
    RectF rect;
    TextureHandle texture;  // none: a flat rectangle of color
    RectI source;  // as for sprites; w or h 0: the whole texture
    Color color;
    float fillAmount = 1.0f;  // horizontal fill from the left edge, 0..1
    uint32_t hitId = 0;
};

struct ST_UiRawImageDraw {
    RectF rect;
    TextureHandle texture;
    RectF uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // texture fractions, origin at the lower-left corner
    Color color;
    uint32_t hitId = 0;
};

struct ST_UiTextDraw {
    RectF rect;
    ST_TextStyle style;  // fontSize in canvas units; the canvas scale turns it into pixels
    uint32_t hitId = 0;
};

enum class EN_UI_ITEM_KIND : uint8_t { Image, RawImage, Text };

// Everything one frame shows, filled by the scene and interface each rendered frame and
// drawn by FrameRenderer. Texts are copied into one buffer; every container keeps its
// capacity across Clear, so a steady frame allocates nothing.
class DrawList {
public:
    struct UiItem {
        EN_UI_ITEM_KIND kind = EN_UI_ITEM_KIND::Image;
        ST_UiImageDraw image;
        ST_UiRawImageDraw raw;
        ST_UiTextDraw text;
        uint32_t textBegin = 0;
        uint32_t textLength = 0;
        bool clipped = false;
        RectF clip;  // canvas units, as the item's rect; only where clipped
    };
    struct Canvas {
        float referenceWidth = 0.0f;
        float referenceHeight = 0.0f;
        uint32_t firstItem = 0;
        uint32_t endItem = 0;
    };
    struct ScreenLabel {
        RectF pixelRect;  // screen pixels, top-left origin, as immediate-mode interfaces lay out
        ST_TextStyle style;
        uint32_t textBegin = 0;
        uint32_t textLength = 0;
    };

    explicit DrawList(size_t spriteCapacity = 4096, size_t uiCapacity = 512, size_t textBytes = 16384);

    void Clear();
    void AddSprite(const ST_SpriteDraw& sprite);
    // Starts an interface canvas; later items belong to it until the next BeginCanvas. Items
    // added before any canvas are dropped with one "Loi ..." line.
    void BeginCanvas(float referenceWidth, float referenceHeight);
    void AddImage(const ST_UiImageDraw& image);
    void AddRawImage(const ST_UiRawImageDraw& image);
    void AddText(const ST_UiTextDraw& label, std::string_view text);
    // Masks: items added until the matching PopClip are cut to the rectangle (canvas units),
    // and to every mask pushed before it.
    void PushClip(const RectF& canvasRect);
    void PopClip();
    // The immediate-mode label, drawn over everything else.
    void AddScreenLabel(const RectF& pixelRect, const ST_TextStyle& style, std::string_view text);

    std::span<const ST_SpriteDraw> Sprites() const { return m_sprites; }
    std::span<const UiItem> UiItems() const { return m_ui; }
    std::span<const Canvas> Canvases() const { return m_canvases; }
    std::span<const ScreenLabel> ScreenLabels() const { return m_labels; }
    std::string_view Text(uint32_t begin, uint32_t length) const;
    // Every text byte this frame holds, for checks that a text never reached the drawing.
    std::string_view AllText() const { return m_text; }

private:
    bool HasCanvas(const char* what);
    uint32_t StoreText(std::string_view text);
    void Add(UiItem& item);

    std::vector<ST_SpriteDraw> m_sprites;
    std::vector<UiItem> m_ui;
    std::vector<Canvas> m_canvases;
    std::vector<ScreenLabel> m_labels;
    std::vector<RectF> m_clips;  // intersected so far, innermost last
    std::string m_text;
};

}  // namespace platform
