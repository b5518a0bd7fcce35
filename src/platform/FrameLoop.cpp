#include "platform/FrameLoop.h"

#include "platform/Clock.h"
#include "platform/MainThread.h"
#include "platform/World.h"

namespace platform {

void FrameLoop::RunFrame() {
    m_world.RunFrame(m_clock.NextFrame());
    MainThread::Pump();
}

void FrameLoop::RunFrames(uint64_t count) {
    for (uint64_t i = 0; i < count; ++i) RunFrame();
}

uint64_t FrameLoop::Run(uint64_t maxFrames) {
    uint64_t n = 0;
    while (!m_bQuit && (maxFrames == 0 || n < maxFrames)) {
        if (m_hook && !m_hook(m_hookContext)) break;
        RunFrame();
        ++n;
    }
    return n;
}

}  // namespace platform
