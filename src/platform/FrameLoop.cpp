/*
 * Takes one time step from the clock per frame and pumps only after the world's frame has
 * returned.
 */
#include "platform/FrameLoop.h"

#include "platform/Clock.h"
#include "platform/MainThread.h"
#include "platform/World.h"

namespace platform {

void FrameLoop::RunFrame() {
    m_world.RunFrame(m_clock.NextFrame());
    MainThread::Pump();
}

}  // namespace platform
