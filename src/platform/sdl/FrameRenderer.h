#pragma once

#include <cstdint>
#include <vector>

#include "platform/input/HitTest.h"
#include "platform/render/DrawList.h"
#include "platform/render/OrthoCamera.h"

namespace platform {

class RenderTarget;
class TextureCache;
class TextRenderer;

// Draws one frame's DrawList: the world through the camera, then each canvas in the order
// begun, then the immediate-mode labels. It remembers where the tap targets landed so input
// can be matched against what the player actually saw.
class FrameRenderer {
public:
    FrameRenderer(RenderTarget& target, TextureCache& textures, TextRenderer& text);

    void Draw(const DrawList& list, const OrthoCamera& camera);
    // The pointer-over-interface test: the top-most target under a pointer in screen pixels
    // (lower-left origin), 0 over none.
    uint32_t TopMostAt(Vec2 pointer) const { return HitTest::TopMost(m_hits, pointer); }

private:
    void DrawSprites(const DrawList& list, const OrthoCamera& camera, float width, float height);
    void DrawCanvas(const DrawList& list, const DrawList::Canvas& canvas, float width, float height);
    void AddHit(uint32_t id, const RectF& drawRect, const RectF* clip, float height);

    RenderTarget& m_target;
    TextureCache& m_textures;
    TextRenderer& m_text;
    std::vector<uint32_t> m_order;
    std::vector<ST_HitRect> m_hits;
};

}  // namespace platform
