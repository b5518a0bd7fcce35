#include "platform/view/SceneView.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/RawImage.h"
#include "platform/RectMask.h"
#include "platform/RectTransform.h"
#include "platform/SortingGroup.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "platform/render/RectLayout.h"
#include "platform/sdl/RenderTarget.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/view/ImmediateUi.h"

namespace platform {

namespace {

// The platform's own component types are matched exactly: a frame looks at every component
// of every shown object, and a type compare is much cheaper than a failed cast.
template <class T> T* As(Component* c) { return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr; }

EN_TEXT_ALIGN Align(int32_t a) { return static_cast<EN_TEXT_ALIGN>(std::clamp<int32_t>(a, 0, 8)); }

// One path resolved into a sprite and remembered with the path it came from, so a path that
// code changes later is resolved again and an unchanged one costs a compare.
template <class T> void Refresh(TextureLibrary& library, T& c, const RectF& rect, Vec2 pivot) {
    if (c.resolvedPath == c.spritePath) return;
    c.resolvedPath = c.spritePath;
    c.sprite = library.ResolveSprite(c.spritePath, rect, pivot);
}

// A label's icons resolved like its images' pictures: once per set of paths, the set kept
// with the paths it came from. A missing picture is an icon without a texture (the library
// logged it once) and shows nothing.
void RefreshSprites(TextureLibrary& library, Text& text) {
    if (text.resolvedSpritePaths == text.spritePaths) return;
    text.resolvedSpritePaths = text.spritePaths;
    text.sprites.sprites.clear();
    for (const std::string& path : text.spritePaths) {
        const Sprite s = library.ResolveSprite(path, RectF{}, Vec2{0.5f, 0.5f});
        text.sprites.sprites.push_back(ST_TextSprite{TextureHandle{s.texture.id}, s.rect});
    }
}

}  // namespace

SceneView::SceneView(RenderTarget& target, TextureCache& textures, TextRenderer& text)
    : m_target(target), m_renderer(target, textures, text), m_library(textures) {
    m_canvases.reserve(16);
    m_audio.reserve(64);
    m_targets.reserve(512);
    m_drawnTargets.reserve(512);
    m_masked.reserve(256);
}

Component* SceneView::Target(uint32_t hitId) const {
    if (hitId == 0 || hitId > m_drawnTargets.size()) return nullptr;
    return m_drawnTargets[hitId - 1].Get();
}

uint32_t SceneView::AddTarget(Component* target) {
    m_targets.push_back(target);
    return static_cast<uint32_t>(m_targets.size());
}

void SceneView::Build(World& world) {
    m_width = static_cast<float>(m_target.PixelWidth());
    m_height = static_cast<float>(m_target.PixelHeight());
    m_list.Clear();
    m_canvases.clear();
    m_audio.clear();
    m_targets.clear();
    m_mainCamera = nullptr;
    m_groupSerial = 0;
    // Sheets the game let go of since the last frame leave the renderer's memory too.
    m_library.ReleaseUnheld();
    for (GameObject* root : world.Roots())
        if (root->ActiveInHierarchy()) WalkWorld(*root, Vec3{}, Vec3{1, 1, 1}, 0, 0);

    m_camera = m_mainCamera ? m_mainCamera->View() : OrthoCamera{};
    m_clear = m_mainCamera ? m_mainCamera->backgroundColor : Color{0, 0, 0, 1};

    // Canvases by their sorting order; equal orders keep the order of the tree. An insertion
    // sort: a handful of canvases, and unlike a stable sort it needs no buffer each frame.
    for (size_t i = 1; i < m_canvases.size(); ++i)
        for (size_t j = i; j > 0 && m_canvases[j].canvas->sortingOrder < m_canvases[j - 1].canvas->sortingOrder; --j)
            std::swap(m_canvases[j], m_canvases[j - 1]);
    for (const CanvasEntry& e : m_canvases) {
        const Vec2 ref = e.canvas->referenceResolution;
        if (!(ref.y > 0)) continue;
        m_list.BeginCanvas(ref.x, ref.y);
        const RectF screen = RectLayout::CanvasRect(m_width, m_height, ref.y);
        for (GameObject* child : e.object->Children()) WalkInterface(*child, screen, ST_UiPlacement{});
    }
    world.RunGui();
    ImmediateUi::MoveInto(m_list);
}

void SceneView::WalkWorld(GameObject& object, Vec3 parentPosition, Vec3 parentScale, uint32_t group, int groupOrder) {
    if (!object.ActiveInHierarchy()) return;
    const Vec3 local = object.LocalPosition();
    const Vec3 localScale = object.LocalScale();
    const Vec3 position{parentPosition.x + parentScale.x * local.x, parentPosition.y + parentScale.y * local.y,
                        parentPosition.z + parentScale.z * local.z};
    const Vec3 scale{parentScale.x * localScale.x, parentScale.y * localScale.y, parentScale.z * localScale.z};
    Component* renderer = nullptr;
    Animator* animator = nullptr;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        if (As<SpriteRenderer>(c)) {
            renderer = c;
        } else if (Animator* a = As<Animator>(c)) {
            animator = a;
        } else if (SortingGroup* g = As<SortingGroup>(c)) {
            group = ++m_groupSerial;
            groupOrder = g->sortingOrder;
        } else if (Canvas* canvas = As<Canvas>(c)) {
            // The interface is laid out in the canvas pass; its sounds play all the same.
            m_canvases.push_back(CanvasEntry{canvas, &object});
            object.GetComponentsInChildren<AudioSource>(m_audio);
            return;
        } else if (AudioSource* audio = As<AudioSource>(c)) {
            m_audio.push_back(audio);
        } else if (Camera* cam = As<Camera>(c)) {
            if (!m_mainCamera && object.CompareTag("MainCamera")) m_mainCamera = cam;
        }
    }
    if (renderer) AddSprite(*renderer, animator, position, scale, group, groupOrder);
    for (GameObject* child : object.Children()) WalkWorld(*child, position, scale, group, groupOrder);
}

void SceneView::AddSprite(Component& component, Animator* anim, Vec3 position, Vec3 scale, uint32_t group,
                          int groupOrder) {
    auto& sr = static_cast<SpriteRenderer&>(component);
    if (const std::shared_ptr<const TextureData>& pixels = sr.SourceTexture()) {
        // The shared pixels are cut again only when the game gave another frame.
        if (sr.cutSerial != sr.SourceSerial()) {
            sr.cutSerial = sr.SourceSerial();
            sr.sprite = m_library.CutShared(pixels, sr.SourceRect(), sr.SourcePivot());
        }
    } else {
        Refresh(m_library, sr, sr.spriteRect, sr.spritePivot);
    }
    // An animator on the same object shows its clip's frame in the renderer.
    if (const Sprite* frame = AnimatorFrame(anim, sr.spritePivot)) sr.sprite = *frame;
    if (sr.sprite.IsNone()) return;
    ST_SpriteDraw d;
    d.texture = TextureHandle{sr.sprite.texture.id};
    d.source = sr.sprite.rect;
    d.pivot = sr.sprite.pivot;
    const Vec2 moved = anim ? anim->Offset() : Vec2{};
    d.position = Vec2{position.x + moved.x, position.y + moved.y};
    d.scale = Vec2{sr.flipX ? -scale.x : scale.x, scale.y};
    d.tint = sr.color;
    if (anim) d.tint.a *= anim->Alpha();
    d.sortingGroup = group;
    d.sortingGroupOrder = groupOrder;
    d.sortingOrder = sr.sortingOrder;
    m_list.AddSprite(d);
}

void SceneView::WalkInterface(GameObject& object, const RectF& parentRect, const ST_UiPlacement& parent) {
    if (!object.ActiveInHierarchy()) return;
    RectF rect = parentRect;
    Vec2 pivot{0.5f, 0.5f};
    Image* image = nullptr;
    RawImage* raw = nullptr;
    Text* text = nullptr;
    Button* button = nullptr;
    InputField* field = nullptr;
    Animator* animator = nullptr;
    bool masks = false;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        if (RectTransform* rt = As<RectTransform>(c)) {
            rect = RectLayout::Resolve(parentRect, ST_RectAnchors{rt->anchorMin, rt->anchorMax, rt->pivot,
                                                                  rt->sizeDelta, rt->anchoredPosition});
            pivot = rt->pivot;
        } else if (Image* im = As<Image>(c)) image = im;
        else if (RawImage* r = As<RawImage>(c)) raw = r;
        else if (Text* t = As<Text>(c)) text = t;
        else if (Button* b = As<Button>(c)) button = b;
        else if (InputField* f = As<InputField>(c)) field = f;
        else if (Animator* an = As<Animator>(c)) animator = an;
        else if (AudioSource* a = As<AudioSource>(c)) m_audio.push_back(a);
        else if (As<RectMask>(c)) masks = true;
    }
    // An element made from a template is placed by its object's local position and scale, in
    // its parent's units: the position moves its rectangle, the scale grows it and everything
    // below it around its pivot.
    const ST_UiPlacement placement = Place(object, rect, pivot, parent);
    // An animator's tracks fade and move only this object's own graphic; its children keep
    // their places.
    const Vec2 moved = animator ? animator->Offset() : Vec2{};
    const float fade = animator ? animator->Alpha() : 1.0f;
    const RectF drawn = placement.Apply(RectF{rect.x + moved.x, rect.y + moved.y, rect.w, rect.h});
    // A control takes taps on its picture (or on its rectangle when it has none); a plain
    // picture covers what lies below it, so a tap on a panel never reaches a button behind it.
    Component* control = field ? static_cast<Component*>(field) : button;
    uint32_t hit = 0;
    if (control || (image && image->raycastTarget) || raw) hit = AddTarget(control);
    if (image) {
        Refresh(m_library, *image, image->spriteRect, Vec2{0.5f, 0.5f});
        // An animator beside the picture shows its clip's frame in it.
        const Sprite* shown = &image->sprite;
        if (const Sprite* frame = AnimatorFrame(animator, Vec2{0.5f, 0.5f})) shown = frame;
        ST_UiImageDraw d;
        d.rect = drawn;
        d.texture = TextureHandle{shown->texture.id};
        d.source = shown->rect;
        d.color = image->color;
        d.color.a *= fade;
        d.fillAmount = image->filled ? image->fillAmount : 1.0f;
        d.hitId = hit;
        m_list.AddImage(d);
        hit = 0;
    }
    if (raw) {
        if (raw->resolvedPath != raw->texturePath) {
            raw->resolvedPath = raw->texturePath;
            raw->texture = m_library.Resolve(raw->texturePath);
        }
        ST_UiRawImageDraw d;
        d.rect = drawn;
        d.texture = TextureHandle{raw->texture.id};
        d.uvRect = raw->uvRect;
        d.color = raw->color;
        d.color.a *= fade;
        d.hitId = hit;
        m_list.AddRawImage(d);
        hit = 0;
    }
    // A label faded out entirely is left out, so a spent line costs no layout.
    const bool faded = text && !field && !hit && !(fade > 0.0f);
    if ((field || text || hit) && !faded) {
        ST_UiTextDraw d;
        d.rect = drawn;
        d.hitId = hit;
        if (text) {
            d.style.fontSize = placement.FontSize(text->fontSize);
            d.style.color = text->color;
            d.style.color.a *= fade;
            d.style.align = Align(text->alignment);
        }
        if (field) {
            // A field shows what was typed (never the label's own text); a masked one only a
            // '*' for each character, so the text itself never reaches the drawing.
            d.style.encoding = EN_TEXT_ENCODING::Utf8;
            if (field->masked) {
                m_masked.assign(InputField::CountCharacters(field->text), '*');
                m_list.AddText(d, m_masked);
            } else {
                m_list.AddText(d, field->text);
            }
        } else if (text) {
            d.style.encoding = text->isTcvn3 ? EN_TEXT_ENCODING::Tcvn3 : EN_TEXT_ENCODING::Utf8;
            d.style.richText = text->richText;
            if (text->richText && !text->spritePaths.empty()) {
                RefreshSprites(m_library, *text);
                d.style.sprites = &text->sprites;
            }
            m_list.AddText(d, text->text);
        } else {
            m_list.AddText(d, {});
        }
    }
    if (masks) m_list.PushClip(drawn);
    for (GameObject* child : object.Children()) WalkInterface(*child, rect, placement);
    if (masks) m_list.PopClip();
}

SceneView::ST_UiPlacement SceneView::Place(const GameObject& object, const RectF& rect, Vec2 pivot,
                                           const ST_UiPlacement& parent) {
    const Vec3 local = object.LocalPosition();
    const Vec3 localScale = object.LocalScale();
    if (local.x == 0.0f && local.y == 0.0f && localScale.x == 1.0f && localScale.y == 1.0f) return parent;
    // The pivot, moved by the local position, in the parent's units; the object's own units
    // map to the parent's by q * s + pivot * (1 - s) once it has moved.
    const float px = rect.x + rect.w * pivot.x;
    const float py = rect.y + rect.h * pivot.y;
    ST_UiPlacement p;
    p.scale = Vec2{parent.scale.x * localScale.x, parent.scale.y * localScale.y};
    p.offset = Vec2{parent.offset.x + parent.scale.x * (local.x + px * (1.0f - localScale.x)),
                    parent.offset.y + parent.scale.y * (local.y + py * (1.0f - localScale.y))};
    return p;
}

RectF SceneView::ST_UiPlacement::Apply(const RectF& r) const {
    return RectF{r.x * scale.x + offset.x, r.y * scale.y + offset.y, r.w * scale.x, r.h * scale.y};
}

int SceneView::ST_UiPlacement::FontSize(int size) const {
    if (scale.y == 1.0f) return size;
    return static_cast<int>(std::lround(static_cast<float>(size) * scale.y));
}

const Sprite* SceneView::AnimatorFrame(Animator* anim, Vec2 pivot) {
    if (!anim) return nullptr;
    const int32_t frame = anim->CurrentFrame();
    if (frame < 0) return nullptr;
    ST_AnimatorState* state = anim->State();
    if (state->frameSprites.size() != state->frames.size()) {
        state->frameSprites.clear();
        for (const std::string& path : state->frames)
            state->frameSprites.push_back(m_library.ResolveSprite(path, RectF{}, pivot));
    }
    return &state->frameSprites[static_cast<size_t>(frame)];
}

void SceneView::Draw(World& world) {
    // The frame begins first: it takes up the window's new size after a resize, and the
    // interface is then laid out for the size it is drawn at.
    const Color cleared = m_clear;
    m_target.BeginFrame(cleared);
    Camera::SetScreenSize(m_target.PixelWidth(), m_target.PixelHeight());
    Build(world);
    if (!(m_clear == cleared)) m_target.BeginFrame(m_clear);  // the camera's colour changed
    m_renderer.Draw(m_list, m_camera);
    m_drawnTargets.swap(m_targets);
}

void SceneView::Present() {
    if (m_bCapture && !m_target.IsOffscreen()) {
        if (m_target.ReadPixels(m_captured)) {
            m_capturedWidth = m_target.PixelWidth();
            m_capturedHeight = m_target.PixelHeight();
        }
    }
    m_target.EndFrame();
}

bool SceneView::SaveScreenshot(const std::filesystem::path& path) const {
    if (m_target.IsOffscreen() || m_captured.empty()) return m_target.SavePng(path);
    return RenderTarget::WritePng(path, m_captured, m_capturedWidth, m_capturedHeight);
}

}  // namespace platform
