/*
 * Collects one frame's sprites, interface items and labels in flat vectors for later drawing.
 * Interface items share one vector, in which each canvas is a half-open index range, and texts
 * share one string, referred to by offset and length. BeginCanvas comes before the items, and a
 * mask applies to items added while it is on the stack. Clear starts the next frame and ends the
 * use of spans and text views taken earlier.
 */
#include "platform/render/DrawList.h"

#include "platform/Log.h"
#include "platform/render/RectLayout.h"

namespace platform {

DrawList::DrawList(size_t spriteCapacity, size_t uiCapacity, size_t textBytes) {
    m_sprites.reserve(spriteCapacity);
    m_ui.reserve(uiCapacity);
    m_canvases.reserve(16);
    m_labels.reserve(8);
    m_clips.reserve(32);
    m_text.reserve(textBytes);
}

void DrawList::Clear() {
    m_sprites.clear();
    m_ui.clear();
    m_canvases.clear();
    m_labels.clear();
    // Masks left without a PopClip go too, so they cannot cut the next frame's items.
    m_clips.clear();
    m_text.clear();
}

void DrawList::AddSprite(const ST_SpriteDraw& sprite) { m_sprites.push_back(sprite); }

void DrawList::BeginCanvas(float referenceWidth, float referenceHeight) {
    const uint32_t at = static_cast<uint32_t>(m_ui.size());
    // The range starts empty and Add moves its end: with 5 items stored it is 5 to 5, then 5 to 7
    // after two more.
    m_canvases.push_back(Canvas{referenceWidth, referenceHeight, at, at});
}

bool DrawList::HasCanvas(const char* what) {
    if (!m_canvases.empty()) return true;
    Log::Line("Loi DrawList ", what, " without a canvas");
    return false;
}

// Returns an offset, not a view, because a later append may move the buffer.
uint32_t DrawList::StoreText(std::string_view text) {
    const uint32_t begin = static_cast<uint32_t>(m_text.size());
    m_text.append(text);
    return begin;
}

// Callers check HasCanvas first, since back() needs a canvas to exist.
void DrawList::Add(UiItem& item) {
    if (!m_clips.empty()) {
        item.clipped = true;
        item.clip = m_clips.back();
    }
    m_ui.push_back(item);
    m_canvases.back().endItem = static_cast<uint32_t>(m_ui.size());
}

void DrawList::PushClip(const RectF& canvasRect) {
    // Each mask is stored already cut by the one below, so Add needs only the last: x 0 to 100,
    // then 50 to 150, leaves 50 to 100.
    m_clips.push_back(m_clips.empty() ? canvasRect : RectLayout::Intersect(m_clips.back(), canvasRect));
}

void DrawList::PopClip() {
    if (m_clips.empty()) {
        Log::Line("Loi DrawList PopClip without a mask");
        return;
    }
    m_clips.pop_back();
}

void DrawList::AddImage(const ST_UiImageDraw& image) {
    if (!HasCanvas("AddImage")) return;
    UiItem item;
    item.kind = EN_UI_ITEM_KIND::Image;
    item.image = image;
    Add(item);
}

void DrawList::AddRawImage(const ST_UiRawImageDraw& image) {
    if (!HasCanvas("AddRawImage")) return;
    UiItem item;
    item.kind = EN_UI_ITEM_KIND::RawImage;
    item.raw = image;
    Add(item);
}

void DrawList::AddText(const ST_UiTextDraw& label, std::string_view text) {
    if (!HasCanvas("AddText")) return;
    UiItem item;
    item.kind = EN_UI_ITEM_KIND::Text;
    item.text = label;
    item.textBegin = StoreText(text);
    item.textLength = static_cast<uint32_t>(text.size());
    Add(item);
}

void DrawList::AddScreenLabel(const RectF& pixelRect, const ST_TextStyle& style, std::string_view text) {
    ScreenLabel label;
    label.pixelRect = pixelRect;
    label.style = style;
    label.textBegin = StoreText(text);
    label.textLength = static_cast<uint32_t>(text.size());
    m_labels.push_back(label);
}

std::string_view DrawList::Text(uint32_t begin, uint32_t length) const {
    // Testing begin first keeps the unsigned subtraction from wrapping. With 10 bytes stored,
    // begin 8 and length 3 exceed the 2 left and give an empty view.
    if (begin > m_text.size() || length > m_text.size() - begin) return {};
    return std::string_view(m_text).substr(begin, length);
}

}  // namespace platform
