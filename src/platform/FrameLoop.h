#pragma once

namespace platform {

class Clock;
class World;

// One frame of the world on a clock: the frame's fixed steps, its update, the staged
// routines and the end of frame, then the main-thread pump (posted tasks and service polls),
// so completions seen by the pump are visible to the next frame's routines. Who runs frames
// (the client shell, a test) decides when to stop.
class FrameLoop {
public:
    FrameLoop(World& world, Clock& clock) : m_world(world), m_clock(clock) {}

    void RunFrame();

private:
    World& m_world;
    Clock& m_clock;
};

}  // namespace platform
