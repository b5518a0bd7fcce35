/*
 * Puts wrappers in front of four SDL draw calls, so that a frame's texture copies can be captured
 * and drawn again. While g_recording is set, a wrapper stores or counts the call; either way it
 * forwards the arguments unchanged and returns SDL's result. Replay needs g_recording to be null,
 * because its own copies pass through the SDL_RenderCopyF wrapper and would be appended to the
 * recording.
 */
#include "common/SdlCopyRecorder.h"

#include <dlfcn.h>

namespace benchsupport {

std::vector<Copy>* g_recording = nullptr;
size_t g_others = 0;

void Replay(SDL_Renderer* renderer, const std::vector<Copy>& copies) {
    bool clipped = false;
    SDL_Rect clip{};
    for (const Copy& c : copies) {
        // Sets the clip only where it changes: copies clipped to A, A, then unclipped make two
        // calls, A and null. The renderer must start unclipped for this to hold.
        if (c.clipped != clipped || (c.clipped && !SDL_RectEquals(&c.clip, &clip))) {
            SDL_RenderSetClipRect(renderer, c.clipped ? &c.clip : nullptr);
            clipped = c.clipped;
            clip = c.clip;
        }
        SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(c.texture, c.a);
        SDL_RenderCopyF(renderer, c.texture, c.whole ? nullptr : &c.src, &c.dst);
    }
    if (clipped) SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace benchsupport

namespace {

using benchsupport::g_others;
using benchsupport::g_recording;

// RTLD_NEXT searches the objects after this one, so it finds SDL's function; calling the name
// directly would enter the wrapper again.
template <class F> F Next(const char* name) { return reinterpret_cast<F>(dlsym(RTLD_NEXT, name)); }

void Record(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src, SDL_FRect dst) {
    benchsupport::Copy c{texture, src == nullptr, src ? *src : SDL_Rect{}, dst, 255, 255, 255, 255, false, SDL_Rect{}};
    // Read at once, since the same texture may be drawn later in the frame with other values.
    SDL_GetTextureColorMod(texture, &c.r, &c.g, &c.b);
    SDL_GetTextureAlphaMod(texture, &c.a);
    c.clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
    if (c.clipped) SDL_RenderGetClipRect(renderer, &c.clip);
    g_recording->push_back(c);
}

}  // namespace

// SDL's copy calls, standing in for the library's own, which they pass on to.
extern "C" int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect* dst) {
    static auto real = Next<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*)>("SDL_RenderCopy");
    // A null dst means the whole target and gives no rectangle to store, so it is counted instead.
    if (g_recording && dst)
        Record(renderer, texture, src,
               SDL_FRect{static_cast<float>(dst->x), static_cast<float>(dst->y), static_cast<float>(dst->w),
                         static_cast<float>(dst->h)});
    else if (g_recording) ++g_others;
    return real(renderer, texture, src, dst);
}
extern "C" int SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src,
                               const SDL_FRect* dst) {
    static auto real = Next<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*)>("SDL_RenderCopyF");
    if (g_recording && dst) Record(renderer, texture, src, *dst);
    else if (g_recording) ++g_others;
    return real(renderer, texture, src, dst);
}
extern "C" int SDL_RenderCopyEx(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect* dst,
                                double angle, const SDL_Point* center, SDL_RendererFlip flip) {
    static auto real = Next<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*, double,
                                    const SDL_Point*, SDL_RendererFlip)>("SDL_RenderCopyEx");
    // Copy has no fields for angle, centre or flip, so even an unrotated call is only counted.
    if (g_recording) ++g_others;
    return real(renderer, texture, src, dst, angle, center, flip);
}
extern "C" int SDL_RenderFillRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    static auto real = Next<int (*)(SDL_Renderer*, const SDL_Rect*)>("SDL_RenderFillRect");
    if (g_recording) ++g_others;
    return real(renderer, rect);
}
