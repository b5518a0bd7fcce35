#pragma once

#include <cstdint>

namespace platform {

class Clock;
class World;

// Runs the world frame by frame on a clock: the frame's fixed steps, its update, the staged
// routines and the end of frame, then the main-thread pump (posted tasks and service polls),
// so completions seen by the pump are visible to the next frame's routines.
class FrameLoop {
public:
    FrameLoop(World& world, Clock& clock) : m_world(world), m_clock(clock) {}

    void RunFrame();
    void RunFrames(uint64_t count);
    // Runs until Quit() (or `maxFrames` frames when not 0); returns the frames run.
    uint64_t Run(uint64_t maxFrames = 0);
    void Quit() { m_bQuit = true; }
    bool QuitRequested() const { return m_bQuit; }

    // Called before each frame, e.g. to read window events; returning false ends Run.
    using FrameHook = bool (*)(void* context);
    void SetBeforeFrame(FrameHook hook, void* context) {
        m_hook = hook;
        m_hookContext = context;
    }

private:
    World& m_world;
    Clock& m_clock;
    bool m_bQuit = false;
    FrameHook m_hook = nullptr;
    void* m_hookContext = nullptr;
};

}  // namespace platform
