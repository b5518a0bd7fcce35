// Feeds arbitrary bytes to the scene-description reader, as a damaged or hostile scene or
// template inside a downloaded bundle would arrive. A file is refused whole or read whole;
// whatever is read is instantiated into a world and run for one frame, so reference
// resolution and the components' creation see it too. No crash, hang or sanitizer report.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/Log.h"
#include "platform/SceneDescription.h"
#include "platform/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        platform::Log::SetEcho(false);
        return true;
    }();
    (void)quiet;
    auto file = platform::SceneDescription::Parse("fuzz.json", std::span<const uint8_t>(data, size));
    if (!file) return 0;
    platform::World world;
    world.Instantiate(*file);
    world.RunFrame(platform::ST_FrameTime{});
    return 0;
}
