// Arbitrary bytes as a scene or template description, as a damaged or hostile one inside a
// downloaded bundle would arrive. The game's component types are registered beside the
// platform's (every type RegisterGameTypes knows is reachable from here), so the scene's
// components are the game's own: what the reader accepts is instantiated into a world, whose
// components are created with the scene's references, and runs for a few frames with time
// passing and fixed steps, of a frame's length, of none, of a stall. Between frames every
// animator gets its triggers and floats, so its transitions are taken.
// Checked by the sanitizers; no crash, hang, leak or report. No frame reaches the network:
// an update address is emptied before the first frame, and any transfer still started goes to
// a closed proxy.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "FuzzSupport.h"
#include "app/GameTypes.h"
#include "data/MainData.h"
#include "platform/Animator.h"
#include "platform/FrameLoop.h"
#include "platform/MainThread.h"
#include "platform/ManualClock.h"
#include "platform/SceneDescription.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "platform/content/Resources.h"

namespace {

// Microseconds of each frame: a rendered frame, an empty one, a fixed step's length, a stall
// that the clock cuts to its most steps, and two odd lengths.
constexpr std::array<uint64_t, 6> kFrameMicros = {16667, 0, 55556, 400000, 33333, 5000};

template <class T> void Collect(platform::World& world, std::vector<T*>& out) {
    out.clear();
    for (platform::GameObject* root : world.Roots()) root->GetComponentsInChildren(out, true);
}

void Nudge(std::vector<platform::Animator*>& animators, size_t frame) {
    for (platform::Animator* animator : animators) {
        for (const platform::ST_AnimatorTransition& t : animator->controller.transitions) {
            switch (t.condition) {
                case platform::EN_ANIM_CONDITION::Trigger:
                    if (frame % 2 == 0) animator->SetTrigger(t.parameter);
                    else animator->ResetTrigger(t.parameter);
                    break;
                case platform::EN_ANIM_CONDITION::FloatGreater:
                case platform::EN_ANIM_CONDITION::FloatLess:
                    animator->SetFloat(t.parameter, t.threshold + (frame % 2 == 0 ? 1.0f : -1.0f));
                    break;
                case platform::EN_ANIM_CONDITION::ExitTime:
                    break;
            }
        }
        if (frame == 3 && !animator->controller.defaultState.empty()) animator->Play(animator->controller.defaultState);
    }
}

std::vector<platform::Animator*> g_animators;
std::vector<MainData*> g_data;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::QuietSetUp();
    RegisterGameTypes(platform::TypeRegistry::Instance());
    platform::Resources::SetRoot(FUZZ_ASSETS_DIR);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto file = platform::SceneDescription::Parse("fuzz.json", std::span<const uint8_t>(data, size));
    if (!file) return 0;
    {
        platform::World world;
        world.Instantiate(*file);
        Collect(world, g_data);
        for (MainData* hub : g_data) {
            hub->m_strUpdateFloderURL.clear();
            hub->m_strInfoUpdateGameDataFileName.clear();
        }
        Collect(world, g_animators);
        platform::ManualClock clock(18);
        platform::FrameLoop loop(world, clock);
        for (size_t frame = 0; frame < kFrameMicros.size(); ++frame) {
            Nudge(g_animators, frame);
            clock.SetNextFrameMicros(kFrameMicros[frame]);
            loop.RunFrame();
            // Objects made or destroyed by the frame: the next one nudges what is there.
            Collect(world, g_animators);
        }
    }
    // What the world's end left for the main thread (completions of loads it started).
    platform::MainThread::Pump();
    g_animators.clear();
    g_data.clear();
    return 0;
}
