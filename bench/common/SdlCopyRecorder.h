#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <vector>

namespace benchsupport {

// One texture copy as a frame made it, with the texture's colour and alpha at that moment.
struct Copy {
    SDL_Texture* texture;
    bool whole;
    SDL_Rect src;
    SDL_FRect dst;
    Uint8 r, g, b, a;
    // The renderer's clip at that moment (interface masks clip what they hold).
    bool clipped;
    SDL_Rect clip;
};

// While set, the program's SDL copy calls are recorded here, on their way to the library's own;
// draw calls of any other kind are counted in g_others. Lets a benchmark replay exactly the
// copies of one frame as its bare baseline.
extern std::vector<Copy>* g_recording;
extern size_t g_others;

// Draws the recorded copies again as they were made, their colours and clips included, and
// nothing else: the bare baseline of a frame.
void Replay(SDL_Renderer* renderer, const std::vector<Copy>& copies);

}  // namespace benchsupport
