#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/Vector.h"
#include "platform/render/DrawList.h"
#include "platform/render/OrthoCamera.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/view/TextureLibrary.h"

namespace platform {

class Animator;
class AudioSource;
class Camera;
class Canvas;
class Component;
class GameObject;
class RenderTarget;
class TextRenderer;
class TextureCache;
class World;

// What the player sees of the world each rendered frame: the sprites of the active objects
// through the main camera (tagged "MainCamera"), then each canvas by its sorting order with
// its anchored images, raw images, labels and input fields, then the immediate-mode labels.
// It keeps the tap targets of the frame it drew, so input taps what was on screen.
class SceneView {
public:
    SceneView(RenderTarget& target, TextureCache& textures, TextRenderer& text);

    // Fills the draw list from the world; Draw also clears the target and draws it.
    void Build(World& world);
    void Draw(World& world);
    // Shows the frame in a window. With capture on, the frame is read back first so a
    // screenshot can be written after the last frame (a shown window frame cannot be read).
    void Present();
    void SetCapture(bool on) { m_bCapture = on; }
    // Writes the last drawn frame as PNG; false with a "Loi" line when it cannot.
    bool SaveScreenshot(const std::filesystem::path& path) const;

    // The top-most tap target of the last drawn frame under a pointer (screen pixels,
    // lower-left origin): 0 over none. The component is a Button or an InputField, or none
    // for a picture that only covers what lies below it.
    uint32_t TopMostAt(Vec2 pointer) const { return m_renderer.TopMostAt(pointer); }
    Component* Target(uint32_t hitId) const;

    const DrawList& List() const { return m_list; }
    TextureLibrary& Textures() { return m_library; }
    std::span<AudioSource* const> AudioSources() const { return m_audio; }

private:
    struct CanvasEntry {
        Canvas* canvas = nullptr;
        GameObject* object = nullptr;
    };
    void WalkWorld(GameObject& object, Vec3 parentPosition, Vec3 parentScale, uint32_t group, int groupOrder);
    // Where an interface element's own units land on its canvas: canvas = local * scale +
    // offset, from its ancestors' local positions and scales.
    struct ST_UiPlacement {
        Vec2 scale{1.0f, 1.0f};
        Vec2 offset;
        RectF Apply(const RectF& r) const;
        int FontSize(int size) const;
    };
    void WalkInterface(GameObject& object, const RectF& parentRect, const ST_UiPlacement& parent);
    static ST_UiPlacement Place(const GameObject& object, const RectF& rect, Vec2 pivot, const ST_UiPlacement& parent);
    // The clip frame an animator shows now, resolved once per state; none without frames.
    const Sprite* AnimatorFrame(Animator* anim, Vec2 pivot);
    void AddSprite(Component& renderer, Animator* animator, Vec3 position, Vec3 scale, uint32_t group, int groupOrder);
    uint32_t AddTarget(Component* target);

    RenderTarget& m_target;
    FrameRenderer m_renderer;
    TextureLibrary m_library;
    DrawList m_list;
    OrthoCamera m_camera;
    Camera* m_mainCamera = nullptr;
    Color m_clear{0, 0, 0, 1};
    std::vector<CanvasEntry> m_canvases;
    std::vector<AudioSource*> m_audio;
    std::vector<Ref<Component>> m_targets;  // hit id - 1; none for a covering picture
    std::vector<Ref<Component>> m_drawnTargets;  // those of the frame last drawn
    std::string m_masked;
    uint32_t m_groupSerial = 0;
    float m_width = 0;
    float m_height = 0;
    bool m_bCapture = false;
    std::vector<uint8_t> m_captured;
    int m_capturedWidth = 0;
    int m_capturedHeight = 0;
};

}  // namespace platform
