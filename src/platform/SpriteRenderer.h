#pragma once

#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Sprite.h"
#include "platform/content/TextureData.h"

namespace platform {

// What a world sprite shows; the renderer draws it in sorting order at the object's place.
// The picture comes from one of two sources: a resource path from the scene, or decoded
// pixels that the game already holds and shares (an equipment sheet every character draws
// from, a sheet a character loaded for itself), cut by a rectangle and a pivot. The second
// wins while it is set.
class SpriteRenderer : public Component {
public:
    SpriteRenderer() { m_bTakesNoCalls = true; }

    std::string spritePath;  // resource path from the scene; resolved into `sprite`
    // The part of the texture the path names, in texels from its lower-left corner (width 0:
    // the whole texture), and the pivot as a fraction of it.
    RectF spriteRect;
    Vec2 spritePivot{0.5f, 0.5f};
    Sprite sprite;
    std::string resolvedPath;  // the path the view resolved last; it resolves again when they differ
    int32_t sortingOrder = 0;
    Color color;
    bool flipX = false;

    // Shows `rect` (texels from the texture's lower-left corner) of the shared pixels with
    // the pivot as a fraction of it. The renderer holds the pixels while it shows them; the
    // view uploads them once, however many renderers show them, and cuts again when the
    // rectangle or the pivot change. Copies a handle only: a new frame allocates nothing.
    void SetSource(const std::shared_ptr<const TextureData>& texture, const RectI& rect, Vec2 pivot) {
        if (!texture) return ClearSource();
        if (m_source == texture && m_sourceRect == rect && m_sourcePivot == pivot) return;
        m_source = texture;
        m_sourceRect = rect;
        m_sourcePivot = pivot;
        ++m_uSourceSerial;
    }
    // Lets the shared pixels go and shows nothing (or the scene's path again, if it has one).
    void ClearSource() {
        if (!m_source) return;
        m_source.reset();
        sprite = {};
        resolvedPath.clear();
        ++m_uSourceSerial;
    }
    const std::shared_ptr<const TextureData>& SourceTexture() const { return m_source; }
    const RectI& SourceRect() const { return m_sourceRect; }
    Vec2 SourcePivot() const { return m_sourcePivot; }
    bool HasSource() const { return m_source != nullptr; }
    // Counts the changes of the source, so that the view cuts only after one.
    uint32_t SourceSerial() const { return m_uSourceSerial; }
    uint32_t cutSerial = 0;  // the serial the view cut `sprite` at last

private:
    std::shared_ptr<const TextureData> m_source;
    RectI m_sourceRect;
    Vec2 m_sourcePivot{0.5f, 0.5f};
    uint32_t m_uSourceSerial = 0;
};

}  // namespace platform
